// PixelCanvas: an RGBA picture painted by code. Shapes are filled through their
// signed distance to the edge, so every edge is anti-aliased; a paint is a colour or
// a function of the point (gradients, noise). Coordinates are pixels with the origin
// at the top left; a pixel's centre is at (x + 0.5, y + 0.5).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

// A colour for every point of a shape.
using Paint = std::function<Color(Vec2)>;

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    // Lays colour c over pixel (x, y) with the given share of the pixel covered.
    void Blend(int x, int y, Color c, float coverage = 1);
    void Clear(Color c = kClear);

    // Fills everything within `bounds` whose signed distance (negative inside) is below zero.
    void FillDistance(const Rect& bounds, const std::function<float(Vec2)>& distance, const Paint& paint);

    void FillRect(const Rect& r, Color c) { FillRoundRect(r, 0, [c](Vec2) { return c; }); }
    void FillRoundRect(const Rect& r, float radius, Color c) { FillRoundRect(r, radius, [c](Vec2) { return c; }); }
    void FillRoundRect(const Rect& r, float radius, const Paint& paint);
    void FillCircle(Vec2 centre, float radius, Color c) { FillEllipse(centre, {radius, radius}, [c](Vec2) { return c; }); }
    void FillCircle(Vec2 centre, float radius, const Paint& paint) { FillEllipse(centre, {radius, radius}, paint); }
    void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
    // A polygon (any simple outline, either winding).
    void FillPolygon(const std::vector<Vec2>& points, Color c) { FillPolygon(points, [c](Vec2) { return c; }); }
    void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
    // A line with round ends.
    void StrokeLine(Vec2 a, Vec2 b, float width, Color c);
    void StrokeCircle(Vec2 centre, float radius, float width, Color c);
    // Multiplies the brightness of every painted pixel by 1 +/- amount of fractal noise.
    void Grain(float amount, float cellSize, std::uint32_t seed);

    // Straight-alpha RGBA bytes.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

// Paints for shapes.
Paint LinearGradient(Vec2 from, Vec2 to, Color a, Color b);
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer);
Color Mix(Color a, Color b, float t);

// Smooth value noise in [0, 1] and its sum over octaves, for rock, wood and glow.
float ValueNoise(float x, float y, std::uint32_t seed);
float FractalNoise(float x, float y, std::uint32_t seed, int octaves = 4);

}  // namespace eng
