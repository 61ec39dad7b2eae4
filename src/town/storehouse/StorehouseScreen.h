// The storehouse on the screen: its menu (belongings, equipment, the records, the
// volume, the way back to the title), the inventory and the equipment panel inside
// facility 3's panel.
#pragma once

namespace eng {
class SceneObject;
}
class MainController;
class StorehousePart;

// Lays the storehouse's menu out in `buttons` (PlantButton[2]) and its inventory
// and equipment panels in `facility` (Plant[2]), and returns the storehouse's
// part, which joins the town's table.
StorehousePart& BuildStorehousePart(MainController& town, eng::SceneObject& facility, eng::SceneObject& buttons);
