// The blacksmith's panels inside facility 2: the forge and repair buttons, the
// attention mark and the book's hand-over button, the forge (kind choice,
// material slots with the preview, the material chooser above them) and the
// repair counter with its pickaxe list.
#pragma once

namespace eng {
class Scene;
class SceneObject;
}
class MainController;
class BlacksmithPart;

// Lays the blacksmith's panels out in `facility` (the facility's interface panel,
// Plant[1]), binds the pickaxe card's repair button, and returns the part. The
// town's facility panels and its pickaxe card must be built first.
BlacksmithPart& BuildBlacksmithPart(eng::Scene& scene, MainController& town, eng::SceneObject& facility);
