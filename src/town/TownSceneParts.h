// The parts of the town's screen, each built by one function, in the order they
// are drawn (later parts lie on top):
//   TownStrip.cpp       the world: the street, the five facilities with their
//                       characters, the ground beneath and the village by the sea
//   TownScene.cpp       the top bar, the bottom bar and the overlays
//   TownFacilities.cpp  each facility's frame: its title, speech bubble and
//                       group of action buttons
//   storehouse/StorehouseScreen.cpp
//                       the storehouse's menu, the inventory, the equipment panel,
//                       the pickaxe card and the achievement list
// Each facility's own screen is built in its folder (GuildScreen, BlacksmithScreen,
// StorehouseScreen, ScrollWorkshopScene, GuideScreen, MiniGameScreen), into the
// frame laid out for it, which becomes its part's view.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/SceneObject.h"
#include "town/TownFacility.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

class DB;
class MainController;

namespace town_screen {

// What a facility is on screen: the town's one table of them.
using Facility = FacilityInfo;
using ::FacilityOf;

// The part of the screen between the top bar and the bottom bar.
inline constexpr float kTop = 256;     // below the top bar
inline constexpr float kBottom = 1700;  // above the bottom bar
// Where cards open in the storehouse (and at the counters that share the pickaxe card).
inline constexpr eng::Rect kInfoArea{20, 372, 1040, 380};
// Where a facility's character stands, in canvas units of the screen.
inline constexpr eng::Vec2 kCharacterCentre{540, 880};
inline constexpr eng::Vec2 kCharacterSize{576, 650};
// The guide stands on the left, beside the map.
inline constexpr eng::Vec2 kGuideCentre{244, 920};
inline constexpr eng::Vec2 kGuideSize{420, 525};

// What the strip and the frames lay out for each facility before its own builder
// runs: its view (pictures from the strip; title, panel, bubble and button group
// from the frames), and the blacksmith's corner, which holds his pictures.
struct FacilityFrames {
    std::array<FacilityView, kFacilityCount> views;
    eng::ObjectRef smithCorner;

    // Facility `number`'s view (1-5).
    FacilityView& Of(int number) { return views[static_cast<std::size_t>(IsFacility(number) ? number - 1 : 0)]; }
};

// Wraps a control's operation so that the tap is heard.
std::function<void()> Tapped(eng::Scene& scene, std::function<void()> op);
// A mine's name on the map, 1-12.
std::string MineName(int stage);
// "Field[index]", the way array entries are named, as the list boxes are.
using ::Indexed;

// The world: the street, the facilities' interiors with the characters' pictures.
void BuildStrip(eng::Scene& scene, FacilityFrames& frames);
// Every facility's title, panel, speech bubble and button group, in the bar's order.
void LayFacilities(eng::SceneObject& ui, MainController& town, FacilityFrames& frames);
void BuildTopBar(eng::SceneObject& ui, MainController& town);
void BuildUnderBar(eng::SceneObject& ui, MainController& town);
void BuildPickaxeCard(eng::SceneObject& ui, MainController& town);
void BuildAchievementList(eng::SceneObject& ui, MainController& town, const DB& tables);
void BuildOverlays(eng::SceneObject& ui, eng::SceneObject& screen, MainController& town);

// A button of a facility's menu, with a picture (when named) beside its caption.
eng::SceneObject& MenuButton(eng::SceneObject& parent, const std::string& name, const std::string& op,
                             const std::string& caption, const std::string& picture, eng::Rect at,
                             std::function<void()> fn, ui::ButtonStyle style = ui::ButtonStyle::Main);
// Where a facility's part lives beside the controller, so that what it starts goes
// on while the player is elsewhere.
eng::SceneObject& PartsHome(MainController& town);

}  // namespace town_screen
