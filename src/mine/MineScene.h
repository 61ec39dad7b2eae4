// The mine scene ("Dig"): the controller with its player record and template
// registry, the status panel, the 7 x 8 field, the equipment tabs, the scroll
// list, the tutorial, the result panel and the banner.
#pragma once

namespace eng {
class Scene;
}

void BuildMineScene(eng::Scene& scene);
