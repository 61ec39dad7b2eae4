// A sample of every interface element on one screen: Japanese text of several sizes
// that wraps, pictures of the three kinds, a rounded panel, a button, a slider, a bar
// and a scroll list, with a turning gem in the world behind. It stands in as the
// first scene until the title exists, and shows at a glance that drawing works.
#pragma once

namespace eng {
class Scene;
class Pictures;
}  // namespace eng

void BuildSampleScene(eng::Scene& scene);
// The three pictures the sample shows ("sample/gem", "sample/lantern", "sample/pickaxe").
void RegisterSamplePictures(eng::Pictures& pictures);
