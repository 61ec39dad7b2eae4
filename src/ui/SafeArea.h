// SafeArea: fits the interface panel it sits on to the screen's safe area (the
// part a notch or a rounded corner does not cover), once, when it is created.
// Later changes of orientation or safe area are not followed.
#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"

class SafeArea : public eng::Component {
public:
    void Awake() override;

    // The anchors (top-left, bottom-right fractions of the canvas) for a safe area
    // given in pixels with its origin at the lower left, on a screen of W x H pixels.
    static void Anchors(const eng::Rect& safe, float W, float H, eng::Vec2& anchorMin, eng::Vec2& anchorMax);
};
