/*
 * Re-places the panel every update, offsetting its remembered home by its world distance from the
 * camera.
 */
#include "town/StripAnchor.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

void StripAnchor::Start()
{
    camera_ = GetScene().Find<eng::Camera>();
    Follow();
}

void StripAnchor::Update() { Follow(); }

void StripAnchor::Follow()
{
    // Home is read once, because later positions already include the offset and would accumulate
    // it.
    if (!homeKnown_) {
        home_ = Object().LocalPosition();
        homeKnown_ = true;
    }
    const eng::Camera* camera = camera_.Get();
    const float cameraX = camera ? camera->Object().WorldPosition().x : 0.f;
    Object().SetLocalPosition({home_.x + (worldX - cameraX) * eng::kCanvasUnitsPerWorldUnit, home_.y});
}
