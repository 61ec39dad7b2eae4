// Small moving parts of the title screen.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace title {

// Breathes its object's label in and out, to ask for a tap. Once the screen has sat
// untouched a while the breath slows and grows shallow, drawn in fewer steps: a
// title left open costs the machine next to nothing and still shows it is alive.
// A touch or a move of the pointer brings the lively breath back.
class Pulse : public eng::Component {
public:
    double period = 1.6;      // seconds of one lively breath
    double restPeriod = 4;    // seconds of one resting breath
    double restAfter = 10;    // seconds untouched before the breath rests
    void Start() override;
    void Update() override;
    // Whether the breath is resting now.
    bool Resting() const { return resting_; }

private:
    double last_ = 0;         // the time of the last update
    double touched_ = 0;      // the time the pointer last moved or pressed
    double nextStep_ = 0;     // when the shown breath may next move on
    double phase_ = 0;        // how far into a breath, 0 to 1
    eng::Vec2 pointer_{};
    bool resting_ = false;
};

// Chips of stone that fly out of a breaking block, fall and fade, then are removed.
class Shards : public eng::Component {
public:
    int count = 6;
    void Start() override;
};

// Keeps a button disabled while the cover over it stands.
class CoveredButton : public eng::Component {
public:
    eng::ObjectRef cover;
    void Update() override;
};

}  // namespace title
