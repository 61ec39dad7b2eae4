// The title scene ("Awake", scene index 0): the dusk over the sea, the title, the
// wall of blocks in the mine's mouth that breaks at the first tap, the menu behind
// it, and the panels the menu opens.
#pragma once

namespace eng {
class Scene;
}

void BuildTitleScene(eng::Scene& scene);
