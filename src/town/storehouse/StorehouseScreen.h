// The storehouse on the screen: its menu (belongings, equipment, the records, the
// volume, the way back to the title), the inventory and the equipment panel inside
// facility 3's panel.
#pragma once

#include "ui/DebugPanelSlot.h"

class MainController;
class StorehousePart;
struct FacilityView;

// Lays the storehouse's menu out in its view's button group and its inventory and
// equipment panels in its view's panel, binds the pickaxe card's equip and discard
// buttons, and returns the storehouse's part, which joins the town's table. The
// town's pickaxe card must be built first. `debugPanel` puts the testers' panel
// among the menu's buttons.
StorehousePart& BuildStorehousePart(MainController& town, const FacilityView& view,
                                    const DebugPanelSlot& debugPanel = {});
