// DebugPanelSlot: how a scene takes the testers' panel without knowing it. The
// panel is the debug folder's; the game hands its builder to the title and the
// town as they are built, and each calls it once, at the place in its layout
// where the panel lies (it adds nothing unless the game runs with --debug).
#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace eng {
class SceneObject;
}
class UserData;

// Adds the panel under `parent` at `at` (top-left, canvas units), working on `user`;
// empty in a scene built without one (the tests' scenes).
using DebugPanelSlot = std::function<void(eng::SceneObject& parent, UserData& user, eng::Vec2 at)>;
