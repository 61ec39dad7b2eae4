// The town's scene ("Main"): a strip of five facilities in the world that the
// camera slides between, and over it the top bar with the player's holdings and
// level, each facility's title, character lines and buttons, the bottom bar that
// switches facilities, and the overlays (banner, achievement bar and list,
// narration box, update notice, the ending's cover).
#pragma once

#include "ui/DebugPanelSlot.h"

namespace eng {
class Scene;
}

// Builds the town into a scene that already holds its MainCamera; `debugPanel`
// puts the testers' panel among the storehouse's buttons.
void BuildTownScene(eng::Scene& scene, const DebugPanelSlot& debugPanel = {});
