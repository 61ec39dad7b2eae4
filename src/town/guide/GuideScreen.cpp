#include "town/guide/GuideScreen.h"

#include <string>

#include "art/GameArt.h"
#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "town/TownSceneParts.h"
#include "town/guide/GuidePart.h"
#include "town/guide/MapButtonPrefab.h"
#include "town/guide/MapLock.h"
#include "ui/PictureNames.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

namespace {

using town_screen::Indexed;
using town_screen::MineName;
using town_screen::Tapped;

constexpr int kMines = GuidePart::kMines;

// The guide's corner: the map (a tall sheet) on the right of him, the chosen
// mine's panel along the bottom.
constexpr eng::Rect kMapArea{484, 372, 576, 1024};
// The panel ends at x 1060, where the map's right edge also lies (484 + 576), and starts 14 below
// the map's lower edge at 1396 (372 + 1024).
constexpr eng::Rect kMinePanel{20, 1410, 1040, 282};

// One mine's panel: its picture, number and name, the cost in lanterns and the
// depart button.
void BuildMinePanel(eng::SceneObject& buttons, GuidePart& guide, int mine, int cost)
{
    eng::Scene& scene = buttons.GetScene();
    auto& panel = ui::At(buttons.AddChild(Indexed("MapInfo", mine - 1)), {kMinePanel.x, kMinePanel.y},
                         {kMinePanel.w, kMinePanel.h});
    ui::Frame(panel, eng::Color::Rgb255(40, 30, 24), 30, ui::kEdge, 3);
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
    // The inset of 4 equals that of MapPicture and MapButtonParent, so one anchor from
    // MapButtonPosition means the same point in all three.
    auto& locks = map.AddChild("MapLocks").Stretch(4, 4, 4, 4);
    for (int k = 0; k < kMines; ++k) {
        const eng::Vec2 place = MapButtonPosition(k);
        auto& holder = locks.AddChild(Indexed("MapLock", k));
        // Equal anchors make a single point and the middle pivot centres the 112 square on it; the
        // corner radius of 56 below is half of that, which rounds the plate into a disc.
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
        // MapLock hides this child and not the holder it sits on, so its own object stays active
        // and can show the plate again.
        lock.plate = &plate;
    }
}

void BuildMapAndPanels(eng::SceneObject& buttons, GuidePart& guide)
{
    DB costs;
    costs.DicSetUp();
    auto& map = ui::At(buttons.AddChild("Map"), {kMapArea.x, kMapArea.y}, {kMapArea.w, kMapArea.h});
    ui::Frame(map, eng::Color::Rgb255(60, 46, 30, 240), 18, eng::kClear, 0).blocksPointer = false;
    auto& paper = map.AddChild("MapPicture").Stretch(4, 4, 4, 4);
    auto& image = paper.Add<eng::Image>();
    image.picture = pic::kMap;
    image.blocksPointer = false;
    // Needs guide.town, which BuildGuidePart sets beforehand; without a user, MapLock::Refresh
    // keeps the plates shown.
    AddMapLocks(map, guide.town ? &guide.town.User() : nullptr);
    auto& parent = map.AddChild("MapButtonParent").Stretch(4, 4, 4, 4);
    guide.MapButtonParent = &parent;
    guide.MapButton.assign(kMines, {});

    // Sized before the loop because BuildMinePanel writes by index; MapInfoInstant also takes this
    // size as its upper limit for a mine number.
    guide.MapInfo.assign(kMines, {});
    for (int mine = 1; mine <= kMines; ++mine) BuildMinePanel(buttons, guide, mine, costs.StageNeedTicket[mine]);
}

}  // namespace

GuidePart& BuildGuidePart(MainController& town, const FacilityView& view)
{
    auto& guide = town_screen::PartsHome(town).AddChild("GuidePart").Add<GuidePart>();
    guide.town = &town;
    guide.view = view;
    town.AddFacility(guide, guide.Object());
    BuildMapAndPanels(*view.buttons, guide);
    return guide;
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
            ui::TextChild(badge, "Text", std::to_string(mine), 34, eng::Color::Rgb255(48, 26, 8), eng::Align::Center,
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
