// The title scene ("Awake", scene index 0): the dusk over the sea, the title, the
// wall of blocks in the mine's mouth that breaks at the first tap, the menu behind
// it, and the panels the menu opens.
#pragma once

#include "ui/DebugPanelSlot.h"

namespace eng {
class Scene;
}

// Builds the title into a scene that already holds its camera; `debugPanel` puts
// the testers' panel beside the menu.
void BuildTitleScene(eng::Scene& scene, const DebugPanelSlot& debugPanel = {});
