// A 2D affine map of canvas points, for the rotation and scale an object passes
// on to everything drawn under it. Rotations are in degrees, counter-clockwise as
// seen on screen (the canvas's y grows down).
#pragma once

#include <cmath>
#include <numbers>

#include "engine/Geometry.h"

namespace eng::render {

struct Affine {
    // x' = a x + b y + tx, y' = c x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // This map after `inner`: p -> this(inner(p)).
    Affine Then(const Affine& inner) const
    {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
    float ScaleX() const { return std::sqrt(a * a + c * c); }
    float ScaleY() const { return std::sqrt(b * b + d * d); }
    float Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // The on-screen counter-clockwise angle of the map's x axis.
    float AngleDegrees() const { return std::atan2(-c, a) * 180.f / std::numbers::pi_v<float>; }
    bool Rotated() const { return std::fabs(c) > 1e-5f || std::fabs(b) > 1e-5f; }

    // Rotation by degrees and scale about the point `at`.
    static Affine About(Vec2 at, float degrees, Vec2 scale)
    {
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        Affine m{cs * scale.x, sn * scale.y, -sn * scale.x, cs * scale.y, 0, 0};
        const Vec2 moved = m.Apply(at);
        m.tx = at.x - moved.x;
        m.ty = at.y - moved.y;
        return m;
    }
};

}  // namespace eng::render
