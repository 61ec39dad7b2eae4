// FitWidth: fits a bar laid out for the full canvas width (1080) into the width
// its parent really has, the safe area of a screen with side insets. Every place
// and width inside the bar is scaled along x by the same share, once, when the
// bar wakes (after SafeArea has fitted the panel above it); heights, text sizes
// and places from the top stay. A sliding Panel inside slides between its scaled
// places. A parent as wide as the design changes nothing.
#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"

class FitWidth : public eng::Component {
public:
    float designWidth = eng::kCanvasWidth;  // the parent's width the bar was laid out for

    void Awake() override;
    // Scales the places and widths of o and everything under it along x by k.
    static void Squeeze(eng::SceneObject& o, float k);
};
