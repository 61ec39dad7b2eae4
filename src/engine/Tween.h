// Tweens: an object's position moved over time, run as routines owned by the
// object, so that they end when it is removed.
#pragma once

#include "engine/SceneObject.h"

namespace eng {

enum class Ease { Linear, InOutQuad, OutQuad };

// Moves the object's local position to target over duration seconds.
void MoveTo(SceneObject& object, Vec2 target, double duration, Ease ease = Ease::InOutQuad);

// Shakes the object's local position by up to amplitude on each axis (world units;
// on the canvas they are converted to canvas units) for duration seconds, then puts
// it back exactly where it started.
void Shake(SceneObject& object, Vec2 amplitude, double duration);

}  // namespace eng
