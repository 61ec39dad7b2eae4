// The ending after the clear event: the player's records typed one after another
// while the camera drifts over the town and down into the ground, the credits,
// "-THANK YOU FOR PLAYING-" and a fade to black, after which only the button back
// to the title remains. Every step waits after starting its line.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Ui.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "ui/Panel.h"
#include "ui/PictureNames.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace {

// The camera's drift over the town during the records.
constexpr double kDriftSeconds = 30;

// One credit: a heading (ending with a space) and each name on its own line,
// indented by one space, one space between a name and the next line.
std::string Credit(const std::string& heading, std::initializer_list<const char*> names)
{
    std::string text = heading;
    bool first = true;
    for (const char* name : names) {
        if (!first) text += " ";
        text += "\n ";
        text += name;
        first = false;
    }
    return text;
}

// How long the rooms take to fade as the camera leaves the guild.
constexpr double kRoomFadeSeconds = 1.5;

// The rooms of the town are painted for the camera standing square in front of
// each; passed at an angle, their straight edges would cut the street and the sky
// like walls. As the camera drifts off they fade away, rooms and people alike, and
// the drift goes on over the open street to the village and down into its cavern.
eng::Routine FadeRooms(std::vector<eng::ObjectRef> rooms)
{
    std::vector<std::pair<eng::Ref<eng::Image>, float>> images;
    std::function<void(eng::SceneObject&)> gather = [&](eng::SceneObject& o) {
        if (auto* image = o.Get<eng::Image>()) images.emplace_back(image, image->color.a);
        for (const auto& child : o.Children()) gather(*child);
    };
    for (const eng::ObjectRef& room : rooms)
        if (eng::SceneObject* r = room.Get()) gather(*r);
    constexpr int kSteps = 45;
    for (int step = 1; step <= kSteps; ++step) {
        co_await eng::Wait(kRoomFadeSeconds / kSteps);
        const float left = 1.f - static_cast<float>(step) / kSteps;
        for (auto& [image, alpha] : images)
            if (eng::Image* i = image.Get()) i->color.a = alpha * left;
    }
    for (const eng::ObjectRef& room : rooms)
        if (eng::SceneObject* r = room.Get()) r->SetActive(false);
}

}  // namespace

std::string MainController::RecordLine(int label, const std::string& value) const
{
    return OpningText[label] + " : " + value;
}

eng::Routine MainController::Ending()
{
    auto type = [this](std::string line) {
        Run(EndingTextNovel(std::move(line)), "MainController.EndingTextNovel");
        SE().CallMessageSound();
    };
    // 1. "-GAME CLEAR-", on its painted card. The bars go: the ending has the whole screen.
    ui::Show(TopBar, false);
    ui::Show(UnderUI, false);
    for (int n = 1; n <= kFacilityCount; ++n)  // the facilities' name plates would ride past with the street
        if (eng::SceneObject* plate = GetScene().Canvas().FindChild("Screen/MainUI/Title[" + std::to_string(n - 1) + "]"))
            plate->SetActive(false);
    ui::Show(OpningTextBox, true);
    ShowNarrationCard(pic::kCardGameClear);
    if (eng::SceneObject* box = OpningTextBox.Get())
        if (auto* label = box->GetInChildren<eng::Label>()) label->text.clear();
    Run(OpningTextNovel(4), "MainController.OpningTextNovel");
    SE().CallMessageSound();
    co_await eng::Wait(4.0);

    // 2.-9. The records, while the camera drifts away over the town.
    ShowNarrationCard("");
    type(RecordLine(5, std::to_string(userData->a_DigCount)));
    if (Panel* drift = MainCamera ? MainCamera->Get<Panel>() : nullptr) {
        drift->duration = kDriftSeconds;
        drift->SlideOut();
    }
    {
        std::vector<eng::ObjectRef> rooms;
        if (eng::SceneObject* strip = GetScene().World().FindChild("Town"))
            for (const auto& child : strip->Children())
                if (child->Name().rfind("Facility[", 0) == 0) rooms.emplace_back(child.get());
        Run(FadeRooms(std::move(rooms)), "MainController.FadeRooms");
    }
    co_await eng::Wait(2.0);
    type(RecordLine(6, std::to_string(userData->a_PlantCount)));
    co_await eng::Wait(2.0);
    type(RecordLine(7, std::to_string(userData->a_RipairCount)));
    co_await eng::Wait(2.0);
    type(RecordLine(8, std::to_string(userData->a_BrackSmithCount)));
    co_await eng::Wait(2.0);
    type(RecordLine(9, std::to_string(userData->a_ScrollCount)));
    co_await eng::Wait(2.0);
    {
        const UserData& u = *userData;
        // Summed in 64 bits: each count may be as large as an int holds.
        const long long departures = 0LL + u.a_Map0Count + u.a_Map1Count + u.a_Map2Count + u.a_Map3Count +
                                     u.a_Map4Count + u.a_Map5Count + u.a_Map6Count + u.a_Map7Count +
                                     u.a_Map8Count + u.a_Map9Count + u.a_Map10Count + u.a_Map11Count;
        type(RecordLine(10, std::to_string(departures)));
    }
    co_await eng::Wait(2.0);
    type(RecordLine(11, timeData ? timeData->StartTimeLoad() : std::string("0:0:0:0:0")));
    co_await eng::Wait(2.0);
    type(RecordLine(12, timeData ? timeData->ClearTimeLoad() : std::string("0:0:0:0:0")));
    co_await eng::Wait(2.0);

    // 10.-14. The credits: who made the pictures and the sounds. Every picture is
    // painted and every sound synthesised by the game's own code, so the painters
    // and the synthesiser are credited, each for what it makes; the libraries and
    // fonts are credited on the title's credits page.
    type("- CREDIT - ");
    co_await eng::Wait(2.0);
    type(Credit("- Illustration - ", {"DELVERDOM Painter: townsfolk", "DELVERDOM Painter: town, mines",
                                      "DELVERDOM Painter: tools, finds", "DELVERDOM Painter: blocks, icons"}));
    co_await eng::Wait(4.0);
    type(Credit("- BGM - ", {"DELVERDOM Synth: town, mine", "DELVERDOM Synth: sea"}));
    co_await eng::Wait(3.0);
    type(Credit("- SE - ", {"DELVERDOM Synth: effects"}));
    co_await eng::Wait(2.0);
    type(Credit("- Produce - ", {"The DELVERDOM developers"}));
    co_await eng::Wait(2.0);

    // 15.-16. Thanks, and the screen fades to black in 85 steps.
    type("-THANK YOU FOR PLAYING-");
    ShowNarrationCard(pic::kCardThanks);
    // The cover's opacity, out of 255, rises by kFadeStep every kFadeStepSeconds,
    // from clear to its last step short of full black (252).
    constexpr int kFadeStep = 3;
    constexpr double kFadeStepSeconds = 0.05;
    constexpr int kOpaque = 255;
    for (int alpha = 0; alpha < kOpaque; alpha += kFadeStep) {
        if (eng::SceneObject* cover = ClearPanel.Get()) {
            cover->SetActive(true);
            if (auto* image = cover->Get<eng::Image>())
                image->color = eng::Color{0, 0, 0, static_cast<float>(alpha) / static_cast<float>(kOpaque)};
        }
        co_await eng::Wait(kFadeStepSeconds);
    }
    co_await eng::Wait(4.0);

    // 17. Only the way back to the title remains.
    ui::Show(BackMenuButton, true);
}
