// ScrollCue: what tells the player a scrolling list holds more than it shows. A
// list whose rows run past its edge gets a thin bar along its right side, as long
// as the share of the list in view and standing where the view is, and a shadow
// fading in over the edge beyond which rows follow; a list that fits shows neither.
#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/SceneObject.h"

namespace ui {

class ScrollCue : public eng::Component {
public:
    eng::Color shade = eng::Color::Rgb255(26, 19, 15);  // the list's own ground, which the fades melt into

    void Update() override;

    eng::ObjectRef bar, above, below;
};

// Adds the cue to a scrolling view, over its content; `shade` is the view's fill.
ScrollCue& AddScrollCue(eng::SceneObject& view, eng::Color shade);

}  // namespace ui
