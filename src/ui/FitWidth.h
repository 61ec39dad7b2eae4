// FitWidth: fits a bar laid out for the full canvas width (1080) into the width
// its parent really has, the safe area of a screen with side insets. Every place
// and width inside the bar is scaled along x by the same share, once, when the
// bar wakes (after SafeArea has fitted the panel above it); text sizes stay. A
// sliding Panel inside slides between its scaled places. A parent as wide as the
// design changes nothing.
// A screen laid out for the full canvas height as well (the town, whose bars and
// panels are placed from the top down to the bottom bar) sets designHeight: a
// parent shorter than that, under a notch, squeezes places and heights along y
// in the same way, so that nothing falls off the bottom of the screen.
#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"

class FitWidth : public eng::Component {
public:
    float designWidth = eng::kCanvasWidth;  // the parent's width the bar was laid out for
    float designHeight = 0;                 // the parent's height it was laid out for; 0 keeps heights

    void Awake() override;
    // Scales the places and sizes of o and everything under it by k.
    static void Squeeze(eng::SceneObject& o, eng::Vec2 k);
};
