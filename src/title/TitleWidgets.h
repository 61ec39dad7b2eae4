// Small moving parts of the title screen.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace title {

// Breathes its object's label (and images) in and out, to ask for a tap.
class Pulse : public eng::Component {
public:
    double period = 1.6;  // seconds of one breath
    void Update() override;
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
