// Rounded rectangles drawn into pixels with anti-aliased edges: each pixel is
// covered by the share of it that lies inside the shape (from its distance to the
// edge), so panels and buttons have smooth corners at every size. The renderer
// keeps the results as textures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace eng::render {

struct RoundRectStyle {
    float radius = 0;       // pixels
    float borderWidth = 0;  // pixels
    Color fill = kWhite;
    Color fillBottom = kClear;  // alpha 0: no gradient
    Color border = kClear;
};

// Straight-alpha RGBA bytes (R, G, B, A per pixel, rows top to bottom).
std::vector<std::uint8_t> RasterRoundRect(int width, int height, const RoundRectStyle& style);

// Signed distance from p to the edge of a rounded rectangle centred on the origin
// with half-size `half` and corner radius r: negative inside.
float RoundRectDistance(Vec2 p, Vec2 half, float r);

// Coverage of a pixel whose centre lies at signed distance d from an edge.
inline float Coverage(float d) { return d <= -0.5f ? 1.f : d >= 0.5f ? 0.f : 0.5f - d; }

}  // namespace eng::render
