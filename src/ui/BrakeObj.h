// BrakeObj: the burst of rubble shown at every accepted strike. It fades within
// half a second and removes its object 5 seconds after its first frame.
#pragma once

#include "engine/Component.h"

class BrakeObj : public eng::Component {
public:
    static constexpr double kLifeSeconds = 5.0;

    void Start() override;
    // Removes the effect's object.
    void InvokeDestroy();
};
