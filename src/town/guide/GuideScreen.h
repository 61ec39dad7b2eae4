// The guide's office on the screen: the map of the twelve mines (a tall sheet
// beside him) with a padlock over each mine not yet open, and one panel per mine
// along the bottom with its picture, name, cost in lanterns and the depart button.
#pragma once

namespace eng {
class SceneObject;
}
class GuidePart;
class MainController;
class Prefabs;
struct FacilityView;

// Lays the map and the mine panels out in the guide's button group and returns
// the guide's part, which keeps the view and joins the town's table.
GuidePart& BuildGuidePart(MainController& town, const FacilityView& view);

// The map buttons of the twelve mines, spawned on the map as mines open.
void AddMapTemplates(Prefabs& prefabs);
