// The scroll workshop's screen, built into the facility's panel of the town.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneObject.h"

class MainController;
class ScrollWorkshopPart;
struct FacilityView;

// Adds the workshop's buttons (into the facility's button group), the keeper's
// attention mark and the workshop panel with its recipe list, material slots and
// chooser under the facility's panel, and returns the part that runs them, which
// keeps the view.
ScrollWorkshopPart& BuildScrollWorkshopPart(eng::Scene& scene, MainController& town, const FacilityView& view);
