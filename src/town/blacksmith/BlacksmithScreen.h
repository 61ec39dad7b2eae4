// The blacksmith's panels inside facility 2: the forge and repair buttons, the
// attention mark and the book's hand-over button, the forge (kind choice,
// material slots with the preview, the material chooser above them) and the
// repair counter with its pickaxe list.
#pragma once

#include "engine/SceneObject.h"

namespace eng {
class Scene;
class SceneObject;
}
class MainController;
class BlacksmithPart;
struct FacilityView;

// Lays the blacksmith's panels out in his view (the facility's panel and button
// group), binds the pickaxe card's repair button, and returns the part, which
// keeps the view and `corner`, his corner of the strip that holds his pictures.
// The town's pickaxe card must be built first.
BlacksmithPart& BuildBlacksmithPart(eng::Scene& scene, MainController& town, const FacilityView& view,
                                    eng::ObjectRef corner);
