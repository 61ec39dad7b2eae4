// Panel: slides the object it sits on between two local positions along a curve
// (the equipment tabs of the mine, the town's camera in the opening and the
// ending, the achievement bar). A new slide does not stop one already running;
// both move the object each frame until each ends, so with equal durations the
// object finishes where the slide started last was going.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Routine.h"

class Panel : public eng::Component {
public:
    // Maps the elapsed fraction of a slide (0 to 1) to the fraction of the way travelled.
    std::function<float(float)> animCurve = [](float t) { return t; };
    eng::Vec2 inPosition{};
    eng::Vec2 outPosition{};
    double duration = 1;  // seconds a slide takes

    // Slides towards inPosition.
    void SlideIn();
    // Slides towards outPosition.
    void SlideOut();
    // The slide routine itself.
    eng::Routine StartSlidePanel(bool isSlideIn);
};
