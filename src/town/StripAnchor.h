// StripAnchor: keeps an interface panel on its place in the town's strip. The
// facilities stand side by side in the world and the camera slides between them;
// a facility's title and panel are laid out on the canvas, and this moves them
// sideways with the facility, so that they slide in and out with it and stay out
// of sight while the camera looks elsewhere.
#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

class StripAnchor : public eng::Component {
public:
    float worldX = 0;  // the facility's place in the strip, world units

    void Start() override;
    void Update() override;
    // Moves the panel to where the camera now sees worldX.
    void Follow();

private:
    eng::Ref<eng::Camera> camera_;
    eng::Vec2 home_{};
    bool homeKnown_ = false;
};
