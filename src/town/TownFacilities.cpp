// Each facility's interface, laid out on the screen and kept on the facility's
// place in the strip so that it slides in and out with it: the title banner, the
// character's speech bubble and the group of action buttons. What goes into the
// group is built in the facility's own folder (the storehouse's menu and panels in
// storehouse/StorehouseScreen.cpp, the guide's map and mine panels in
// guide/GuideScreen.cpp, the workshop's in workshop/ScrollWorkshopScene.cpp).
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "town/BubbleFade.h"
#include "town/MainController.h"
#include "town/StripAnchor.h"
#include "town/TownSceneParts.h"
#include "town/guide/GuideScreen.h"
#include "town/storehouse/StorehouseScreen.h"
#include "town/workshop/ScrollWorkshopScene.h"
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
    auto& back = ui::Frame(bubble, eng::Color::Rgb255(252, 244, 226, 242), 34, eng::Color::Rgb255(120, 88, 56), 4);
    back.blocksPointer = false;
    auto& text = ui::At(bubble.AddChild(labelName), {36, 16}, {where.w - 72, where.h - 32});
    auto& label = ui::Text(text, "", 42, eng::Color::Rgb255(52, 34, 20), eng::Align::Left, true);
    label.lineSpacing = 1.3f;
    bubble.Add<BubbleFade>().words = &label;
    return label;
}

void BuildFacility(eng::SceneObject& ui, MainController& town, int n)
{
    const Facility& f = FacilityOf(n);
    const std::size_t i = static_cast<std::size_t>(n - 1);

    auto& plant = ui.AddChild(Indexed("Plant", n - 1)).Stretch();
    KeepOnStrip(plant, n);
    plant.Add<FitWidth>();  // laid out for the full width; a narrower safe area squeezes it
    plant.SetActive(n == 3);  // the town opens on the storehouse
    // The facility shown is the current one, so leaving it closes what it opened.
    if (n == 3) town.NowPlant = n;
    town.Plant[i] = &plant;

    // The character's words: beside the guide, over the others.
    const eng::Rect bubble = n == 5 ? kGuideBubble : eng::Rect{40, 372, 1000, 172};
    eng::Ref<eng::Label> speech;
    if (f.who) speech = &SpeechBubble(plant, "Plant" + std::to_string(n) + "Text", bubble);
    switch (n) {
    case 1: town.Plant1Text = speech; break;
    case 2: town.Plant2Text = speech; break;
    case 4: town.Plant4Text = speech; break;
    case 5: town.Plant5Text = speech; break;
    default: break;
    }

    auto& buttons = plant.AddChild(Indexed("PlantButton", n - 1)).Stretch();
    town.PlantButton[i] = &buttons;
    if (n == 4) BuildScrollWorkshopPart(plant.GetScene(), town, plant);
    if (n == 3) BuildStorehousePart(town, plant, buttons);
    if (n == 5) BuildGuidePart(town, buttons);
    // The guild's and the blacksmith's buttons come with their counters, built after the strip.

    auto& title = ui::At(ui.AddChild(Indexed("Title", n - 1)), {260, kTop + 8}, {560, 96});
    auto& pill = ui::Frame(title, eng::Color::Rgb255(34, 24, 18, 230), 48, ui::kGold, 3);
    pill.blocksPointer = false;
    auto& name = ui::TextChild(title, "Text", f.title, 50, ui::kGold, eng::Align::Center, true);
    name.shadow = true;
    KeepOnStrip(title, n);
    title.Add<FitWidth>();
    title.SetActive(n == 3);
    town.Title[i] = &title;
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

void BuildFacilities(eng::SceneObject& ui, MainController& town)
{
    town.Plant.assign(MainController::kFacilityCount, {});
    town.PlantButton.assign(MainController::kFacilityCount, {});
    town.Title.assign(MainController::kFacilityCount, {});
    for (int n = 1; n <= MainController::kFacilityCount; ++n) BuildFacility(ui, town, n);
}

}  // namespace town_screen
