// RatioFit: keeps its object as large as its parent's rectangle allows at a
// fixed width-to-height ratio, centred, whatever size the safe area leaves. Only
// the size is set, so the object can still be moved (shaken) about its centre.
#pragma once

#include "engine/Component.h"

class RatioFit : public eng::Component {
public:
    float aspect = 1;  // width / height

    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};
