// Each facility's frame, laid out on the screen and kept on the facility's place
// in the strip so that it slides in and out with it: the title banner, the panel
// with the character's speech bubble and the group of action buttons. The frame
// becomes the facility's view; what goes into it is built in the facility's own
// folder (its …Screen.cpp), all five from BuildTownScene.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "town/BubbleFade.h"
#include "town/MainController.h"
#include "town/StripAnchor.h"
#include "town/TownSceneParts.h"
#include "ui/FitWidth.h"
#include "ui/UiKit.h"

namespace town_screen {

namespace {

// The guide's words stand over him on the left, beside his map.
constexpr eng::Rect kGuideBubble{20, 372, 448, 216};

StripAnchor& KeepOnStrip(eng::SceneObject& o, int facility)
{
    auto& anchor = o.Add<StripAnchor>();
    anchor.worldX = MainController::CameraX(facility);
    return anchor;
}

eng::Label& SpeechBubble(eng::SceneObject& plant, const std::string& labelName, eng::Rect where)
{
    auto& bubble = ui::At(plant.AddChild("SpeechBubble"), {where.x, where.y}, {where.w, where.h});
    auto& back = ui::Frame(bubble, eng::Color::Rgb255(252, 244, 226), 34, eng::Color::Rgb255(120, 88, 56), 4);
    back.blocksPointer = false;
    auto& text = ui::At(bubble.AddChild(labelName), {36, 16}, {where.w - 72, where.h - 32});
    auto& label = ui::Text(text, "", 42, eng::Color::Rgb255(52, 34, 20), eng::Align::Left, true);
    label.lineSpacing = 1.3f;
    bubble.Add<BubbleFade>().words = &label;
    return label;
}

void LayFacility(eng::SceneObject& ui, MainController& town, FacilityView& view, int n)
{
    const Facility& f = FacilityOf(n);

    auto& plant = ui.AddChild(Indexed("Plant", n - 1)).Stretch();
    KeepOnStrip(plant, n);
    plant.Add<FitWidth>();  // laid out for the full width; a narrower safe area squeezes it
    plant.SetActive(n == facility::kStorehouse);  // the town opens on the storehouse
    // The facility shown is the current one, so leaving it closes what it opened.
    if (n == facility::kStorehouse) town.NowPlant = n;
    view.panel = &plant;

    // The character's words: beside the guide, over the others.
    const eng::Rect bubble = n == facility::kGuide ? kGuideBubble : eng::Rect{40, 372, 1000, 172};
    if (f.who) view.speech = &SpeechBubble(plant, "Plant" + std::to_string(n) + "Text", bubble);

    view.buttons = &plant.AddChild(Indexed("PlantButton", n - 1)).Stretch();

    auto& title = ui::At(ui.AddChild(Indexed("Title", n - 1)), {260, kTop + 8}, {560, 96});
    auto& pill = ui::Frame(title, eng::Color::Rgb255(34, 24, 18), 48, ui::kGold, 3);
    pill.blocksPointer = false;
    auto& name = ui::TextChild(title, "Text", f.title, 50, ui::kGold, eng::Align::Center, true);
    name.shadow = true;
    KeepOnStrip(title, n);
    title.Add<FitWidth>();
    title.SetActive(n == facility::kStorehouse);
    view.title = &title;
}

}  // namespace

eng::SceneObject& MenuButton(eng::SceneObject& parent, const std::string& name, const std::string& op,
                             const std::string& caption, const std::string& picture, eng::Rect at,
                             std::function<void()> fn, ui::ButtonStyle style)
{
    auto& b = ui::MakeButton(parent, name, op, caption, std::move(fn), style, 44);
    ui::At(b, {at.x, at.y}, {at.w, at.h});
    if (!picture.empty()) {
        const float side = at.h - 40;
        ui::Picture(ui::At(b.AddChild("Picture"), {20, 20}, {side, side}), picture);
        if (auto* label = b.FindChild("Caption")) label->Stretch(side + 24, 0, 10, 0);
    }
    return b;
}

eng::SceneObject& PartsHome(MainController& town)
{
    return town.Object().Parent() ? *town.Object().Parent() : town.Object();
}

void LayFacilities(eng::SceneObject& ui, MainController& town, FacilityFrames& frames)
{
    for (int n = 1; n <= kFacilityCount; ++n) {
        FacilityView& view = frames.Of(n);
        const Facility& f = FacilityOf(n);
        view.lines = f.lines ? &(town.Tables().*f.lines) : nullptr;
        LayFacility(ui, town, view, n);
    }
}

}  // namespace town_screen
