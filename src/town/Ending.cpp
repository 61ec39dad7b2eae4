// The ending after the clear event: the player's records typed one after another
// while the camera drifts over the town and down into the ground, the credits,
// "-THANK YOU FOR PLAYING-" and a fade to black, after which only the button back
// to the title remains. Every step waits after starting its line.
#include <initializer_list>
#include <string>

#include "engine/Ui.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "ui/Panel.h"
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
    // 1. "-GAME CLEAR-".
    ui::Show(OpningTextBox, true);
    if (eng::SceneObject* box = OpningTextBox.Get())
        if (auto* label = box->GetInChildren<eng::Label>()) label->text.clear();
    Run(OpningTextNovel(4), "MainController.OpningTextNovel");
    SE().CallMessageSound();
    co_await eng::Wait(4.0);

    // 2.-9. The records, while the camera drifts away over the town.
    type(RecordLine(5, std::to_string(userData->a_DigCount)));
    if (Panel* drift = MainCamera ? MainCamera->Get<Panel>() : nullptr) {
        drift->duration = kDriftSeconds;
        drift->SlideOut();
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
    int i = 0;
    while (true) {
        if (eng::SceneObject* cover = ClearPanel.Get()) {
            cover->SetActive(true);
            if (auto* image = cover->Get<eng::Image>()) image->color = eng::Color{0, 0, 0, static_cast<float>(i) / 255.f};
        }
        co_await eng::Wait(0.05);
        i += 3;
        if (i > 254) break;
    }
    co_await eng::Wait(4.0);

    // 17. Only the way back to the title remains.
    ui::Show(BackMenuButton, true);
}
