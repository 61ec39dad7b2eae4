// Each facility's interface, laid out on the screen and kept on the facility's
// place in the strip so that it slides in and out with it: the title banner, the
// character's speech bubble and the group of action buttons. The storehouse holds
// the inventory and equipment buttons with the achievements and the way back to
// the title; the guide holds the mine panels and the map of the open mines.
#include <string>

#include "engine/Engine.h"
#include "art/GameArt.h"
#include "audio/SettingsPanel.h"
#include "debug/DebugTool.h"
#include "engine/Ui.h"
#include "player/UserData.h"
#include "town/BubbleFade.h"
#include "town/MainController.h"
#include "town/workshop/ScrollWorkshopScene.h"
#include "town/guide/GuidePart.h"
#include "town/guide/MapButtonPrefab.h"
#include "town/storehouse/StorehousePart.h"
#include "town/guide/MapLock.h"
#include "town/StripAnchor.h"
#include "town/TownSceneParts.h"
#include "ui/FitWidth.h"
#include "ui/PictureNames.h"
#include "ui/Prefabs.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace town_screen {

namespace {

constexpr int kMines = GuidePart::kMines;

// A facility's part beside the controller, where what it starts goes on while
// the player is elsewhere; it joins the town's table of facilities.
template <class Part>
Part& AddFacilityPart(MainController& town, const char* name)
{
    eng::SceneObject& home = town.Object().Parent() ? *town.Object().Parent() : town.Object();
    auto& part = home.AddChild(name).Add<Part>();
    part.town = &town;
    town.AddFacility(part, part.Object());
    return part;
}

// The guide's corner: his words over him on the left, the map (a tall sheet) on
// the right, the chosen mine's panel along the bottom.
constexpr eng::Rect kGuideBubble{20, 372, 448, 216};
constexpr eng::Rect kMapArea{484, 372, 576, 1024};
constexpr eng::Rect kMinePanel{20, 1410, 1040, 282};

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

// A button of the storehouse's menu, with a picture beside its caption.
eng::SceneObject& MenuButton(eng::SceneObject& parent, const std::string& op, const std::string& caption,
                             const std::string& picture, eng::Rect at, std::function<void()> fn,
                             ui::ButtonStyle style = ui::ButtonStyle::Main)
{
    auto& b = ui::MakeButton(parent, "", op, caption, std::move(fn), style, 44);
    ui::At(b, {at.x, at.y}, {at.w, at.h});
    if (!picture.empty()) {
        const float side = at.h - 40;
        ui::Picture(ui::At(b.AddChild("Picture"), {20, 20}, {side, side}), picture);
        if (auto* label = b.FindChild("Caption")) label->Stretch(side + 24, 0, 10, 0);
    }
    return b;
}

// The storehouse is the player's home in the town: belongings and equipment on
// top, the records, the volume and the way back to the title below.
void BuildStorehouseButtons(eng::SceneObject& buttons, MainController& town, StorehousePart& storehouse)
{
    eng::Scene& scene = buttons.GetScene();
    MenuButton(buttons, eng::Op("OpneItemBox"), "持ち物", pic::Item(1), {40, 1356, 490, 140},
               Tapped(scene, [&town] { town.OpneItemBox(); }));
    MenuButton(buttons, eng::Op("OpneEquipment"), "装備", pic::Pickaxe(0), {550, 1356, 490, 140},
               Tapped(scene, [&storehouse] { storehouse.OpneEquipment(); }));
    MenuButton(buttons, eng::Op("AchievementSet"), "実績", "", {40, 1520, 320, 120},
               Tapped(scene, [&town] {
                   if (eng::SceneObject* list = town.GetScene().FindObject("AchievementList")) list->SetActive(true);
                   town.AchievementSet();
               }),
               ui::ButtonStyle::Quiet);
    AddSettingButton(buttons, {380, 1520}, {320, 120});
    MenuButton(buttons, eng::Op("BackAwake"), "タイトルへ", "", {720, 1520, 320, 120},
               Tapped(scene, [&town] { town.BackAwake(); }), ui::ButtonStyle::Quiet);
}

// One mine's panel: its picture, number and name, the cost in lanterns and the
// depart button.
void BuildMinePanel(eng::SceneObject& buttons, GuidePart& guide, int mine, int cost)
{
    eng::Scene& scene = buttons.GetScene();
    auto& panel = ui::At(buttons.AddChild(Indexed("MapInfo", mine - 1)), {kMinePanel.x, kMinePanel.y},
                         {kMinePanel.w, kMinePanel.h});
    ui::Frame(panel, eng::Color::Rgb255(40, 30, 24, 248), 30, ui::kEdge, 3);
    auto& view = ui::At(panel.AddChild("PictureFrame"), {18, 18}, {436, 246});
    ui::Frame(view, ui::kPanelDeep, 20, ui::kEdge, 2).blocksPointer = false;
    auto& picture = view.AddChild("Picture").Stretch(4, 4, 4, 4);
    auto& image = picture.Add<eng::Image>();
    image.picture = pic::Mine(mine);
    image.preserveAspect = true;
    image.blocksPointer = false;

    ui::Text(ui::At(panel.AddChild("Number"), {480, 14}, {300, 40}), "第" + std::to_string(mine) + "鉱山", 30,
             ui::kMuted);
    ui::Text(ui::At(panel.AddChild("Name"), {480, 50}, {540, 66}), MineName(mine), 54, ui::kInk, eng::Align::Left,
             true);
    auto& costRow = ui::At(panel.AddChild("Cost"), {774, 14}, {248, 56});
    ui::Frame(costRow, ui::kPanelDeep, 28, eng::kClear, 0).blocksPointer = false;
    ui::Picture(ui::At(costRow.AddChild("LanternIcon"), {14, 6}, {44, 44}), pic::kIconLantern);
    ui::Text(ui::At(costRow.AddChild("NeedTicket"), {64, 0}, {164, 56}), "× " + std::to_string(cost), 38, ui::kGold,
             eng::Align::Right, true);

    auto& depart = ui::MakeButton(panel, "", eng::Op("StartDig", mine), "出発する",
                                  Tapped(scene, [&guide, mine] { guide.StartDig(mine); }), ui::ButtonStyle::Main, 50);
    ui::At(depart, {480, 136}, {542, 124});
    panel.SetActive(mine == 1);
    guide.MapInfo[static_cast<std::size_t>(mine - 1)] = &panel;
}

// A grey plate with a padlock over each mine that is not open yet, in the place
// of its button.
void AddMapLocks(eng::SceneObject& map, UserData* user)
{
    auto& locks = map.AddChild("MapLocks").Stretch(4, 4, 4, 4);
    for (int k = 0; k < kMines; ++k) {
        const eng::Vec2 place = MapButtonPosition(k);
        auto& holder = locks.AddChild(Indexed("MapLock", k));
        holder.GetLayout() = {.anchorMin = place, .anchorMax = place, .pivot = {0.5f, 0.5f}, .size = {112, 112}};
        auto& plate = holder.AddChild("Plate").Stretch();
        ui::Frame(plate, eng::Color::Rgb255(40, 36, 34, 190), 56, eng::Color::Rgb255(120, 110, 100), 4).blocksPointer =
            false;
        ui::Picture(ui::Centre(plate.AddChild("Lock"), {64, 64}), pic::kIconLock);
        auto& caption = ui::At(plate.AddChild("Caption"), {-54, 102}, {220, 34});
        auto& label = ui::Text(caption, "未開放", 24, eng::Color::Rgb255(220, 210, 200), eng::Align::Center, true);
        label.outlineWidth = 4;
        label.outlineColor = eng::Color::Rgb255(40, 30, 24);
        auto& lock = holder.Add<MapLock>();
        lock.mapIndex = k;
        lock.user = user;
        lock.plate = &plate;
    }
}

void BuildGuideButtons(eng::SceneObject& buttons, GuidePart& guide)
{
    DB costs;
    costs.DicSetUp();
    auto& map = ui::At(buttons.AddChild("Map"), {kMapArea.x, kMapArea.y}, {kMapArea.w, kMapArea.h});
    ui::Frame(map, eng::Color::Rgb255(60, 46, 30, 240), 18, eng::kClear, 0).blocksPointer = false;
    auto& paper = map.AddChild("MapPicture").Stretch(4, 4, 4, 4);
    auto& image = paper.Add<eng::Image>();
    image.picture = pic::kMap;
    image.blocksPointer = false;
    AddMapLocks(map, guide.town->userData.Get());
    auto& parent = map.AddChild("MapButtonParent").Stretch(4, 4, 4, 4);
    guide.MapButtonParent = &parent;
    guide.MapButton.assign(kMines, {});

    guide.MapInfo.assign(kMines, {});
    for (int mine = 1; mine <= kMines; ++mine) BuildMinePanel(buttons, guide, mine, costs.StageNeedTicket[mine]);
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
    if (n == 3) {
        auto& storehouse = AddFacilityPart<StorehousePart>(town, "StorehousePart");
        BuildStorehouseButtons(buttons, town, storehouse);
        if (UserData* user = town.userData.Get()) AddDebugPanel(buttons, *user, {40, 860});  // with --debug only
        BuildInventory(plant, town);
        BuildEquipment(plant, storehouse);
    }
    if (n == 5) BuildGuideButtons(buttons, AddFacilityPart<GuidePart>(town, "GuidePart"));
    // The guild's, the blacksmith's and the workshop's buttons come with their own counters.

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

void BuildFacilities(eng::SceneObject& ui, MainController& town)
{
    town.Plant.assign(MainController::kFacilityCount, {});
    town.PlantButton.assign(MainController::kFacilityCount, {});
    town.Title.assign(MainController::kFacilityCount, {});
    for (int n = 1; n <= MainController::kFacilityCount; ++n) BuildFacility(ui, town, n);
}

// Each map button lies over its mine's picture on the map, with the mine's
// number beside it and its name below.
void AddMapTemplates(Prefabs& prefabs)
{
    prefabs.MapButton.clear();
    for (int k = 0; k < kMines; ++k) {
        const int mine = k + 1;
        const eng::Vec2 place = MapButtonPosition(k);
        prefabs.MapButton.push_back([k, mine, place](eng::SceneObject& parent) -> eng::SceneObject& {
            auto& b = parent.AddChild(Indexed("MapButton", k));
            b.GetLayout() = {.anchorMin = place, .anchorMax = place, .pivot = {0.5f, 0.5f}, .size = {112, 112}};
            auto& ring = b.AddChild("Ring").Stretch();
            ui::Frame(ring, eng::kClear, 56, eng::Color::Rgb255(255, 226, 150, 230), 5).blocksPointer = false;
            auto& badge = ui::At(b.AddChild("Number"), {-14, -10}, {50, 50});
            auto& face = ui::Frame(badge, ui::kButton, 25, eng::Color::Rgb255(255, 236, 190), 3);
            face.fillBottom = ui::kButtonBottom;
            face.blocksPointer = false;
            ui::TextChild(badge, "Text", std::to_string(mine), 30, eng::Color::Rgb255(48, 26, 8), eng::Align::Center,
                          true);
            auto& caption = ui::At(b.AddChild("Caption"), {-54, 102}, {220, 34});
            auto& label = ui::Text(caption, MineName(mine), 26, ui::kInk, eng::Align::Center, true);
            label.outlineWidth = 4;
            label.outlineColor = eng::Color::Rgb255(60, 34, 16);
            auto& opener = b.Add<MapButtonPrefab>();
            b.Add<eng::Button>().Bind(eng::Op("OpneInfo", mine), [&opener, mine] { opener.OpneInfo(mine); });
            return b;
        });
    }
}

}  // namespace town_screen
