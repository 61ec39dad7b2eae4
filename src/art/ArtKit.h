// ArtKit: the shared brushes every picture of the game is painted with. A shape is
// a signed distance (negative inside) with a bounding box, so shapes combine,
// grow, move and turn freely and every edge stays smooth. Draw() gives a shape the
// house look: a warm ink outline, a body lit from the top left and a bevelled rim,
// which is what makes a rock, a ring and a receptionist's sleeve belong together.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/pictures/PixelCanvas.h"

namespace art {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;
using eng::Rect;
using eng::Vec2;

inline constexpr float kPi = 3.14159265f;

// A colour from 0xRRGGBB.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1)
{
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}
// The outline of everything: a warm near-black, never pure black.
inline constexpr Color kInk = Hex(0x2a1912);

Color Lighter(Color c, float t);  // towards a warm white
Color Darker(Color c, float t);   // towards the ink
Color WithAlpha(Color c, float alpha);
// Turns the hue by `degrees` and scales saturation and value.
Color Shift(Color c, float degrees, float saturation = 1, float value = 1);

// A small deterministic dice so each picture scatters its details the same way every time.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    float Unit();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Int(int n) { return static_cast<int>(Unit() * n) % (n > 0 ? n : 1); }

private:
    std::uint32_t state_;
};

Vec2 Polar(Vec2 centre, float radius, float radians);  // 0 = right, growing clockwise on screen
Vec2 Lerp(Vec2 a, Vec2 b, float t);
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float turn = 0);

// ---- Shapes ----

struct Shape {
    std::function<float(Vec2)> distance;
    Rect bounds;
    float operator()(Vec2 p) const { return distance(p); }
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape Box(const Rect& r, float radius = 0);
Shape Polygon(std::vector<Vec2> points);
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A limb, horn or claw: a capsule whose radius runs from ra at a to rb at b.
Shape Tapered(Vec2 a, Vec2 b, float ra, float rb);
// A band along a circle from angle `from` to `to` (radians, clockwise on screen).
Shape Arc(Vec2 centre, float radius, float width, float from, float to);
Shape Ring(Vec2 centre, float radius, float width);
Shape Star(Vec2 centre, float outer, float inner, int points, float turn = 0);
// A band through a list of points with round joints.
Shape Path(const std::vector<Vec2>& points, float width);
// The lens two circles share: leaves, petals, eyes.
Shape Leaf(Vec2 base, Vec2 tip, float width);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape Minus(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Grow(const Shape& a, float by);
Shape Move(const Shape& a, Vec2 by);
Shape Turn(const Shape& a, Vec2 pivot, float radians);
Shape Scale(const Shape& a, Vec2 pivot, float k);
// Roughens an edge with noise: rocks, bark, torn paper.
Shape Rough(const Shape& a, float amount, float cell, std::uint32_t seed);
// The signed distance of an alpha mask (above half is inside), placed with its top
// left at `origin` and `pixelScale` canvas pixels per mask pixel.
Shape MaskShape(const std::vector<float>& alpha, int width, int height, Vec2 origin, float pixelScale);

// ---- Paints ----

Paint Solid(Color c);
// Two colours mixed by fractal noise: soil, stone, bark, parchment.
Paint Noisy(Color a, Color b, float cell, std::uint32_t seed, int octaves = 4);
// Bands across a direction, softened by noise: strata, wood grain.
Paint Banded(Color a, Color b, Vec2 direction, float period, float wobble, std::uint32_t seed);

// ---- Drawing ----

struct Look {
    float outline = 3;       // ink outline width in pixels; 0 for none
    Color ink = kInk;
    float bevel = 7;         // width of the lit and shaded rim inside the edge
    float rim = 0.45f;       // strength of the rim light (top left) and shade (bottom right)
    float gradient = 0.22f;  // how much lighter the top of the body is than its bottom
    float gloss = 0;         // strength of a soft highlight towards the top left
};

void Fill(PixelCanvas& c, const Shape& s, const Paint& paint);
void Fill(PixelCanvas& c, const Shape& s, Color colour);
// The house style: ink outline, shaded body, bevelled rim.
void Draw(PixelCanvas& c, const Shape& s, const Paint& body, const Look& look = {});
void Draw(PixelCanvas& c, const Shape& s, Color base, const Look& look = {});
// A thin-outlined flat detail (stitches, engraved lines, faces): no bevel.
void Detail(PixelCanvas& c, const Shape& s, Color colour, float outline = 0);
// A soft shadow of a shape, moved by `offset`.
void Shadow(PixelCanvas& c, const Shape& s, Vec2 offset, float softness, float alpha);
// A soft halo that fades over `radius` pixels outside (and a little inside) the shape.
void Glow(PixelCanvas& c, const Shape& s, float radius, Color colour);
// A round soft light.
void Light(PixelCanvas& c, Vec2 centre, float radius, Color colour);
// A four-pointed twinkle.
void Sparkle(PixelCanvas& c, Vec2 centre, float radius, Color colour = Hex(0xfffbe8));
// Blends a colour over every pixel that `where` gives a weight above zero.
void Wash(PixelCanvas& c, const Rect& area, const std::function<float(Vec2)>& where, Color colour);

// ---- Composite brushes shared by several families ----

// A cut gem (faceted polygon) of `sides` sides, with table, facets and a glint.
void Gem(PixelCanvas& c, Vec2 centre, float radius, Color colour, int sides = 6, float turn = 0, float outline = 3);
// A pointed crystal prism from base to tip.
void Crystal(PixelCanvas& c, Vec2 base, Vec2 tip, float width, Color colour, float outline = 3);
// A lump of ore or rock with a noisy face and chipped edges.
void Nugget(PixelCanvas& c, Vec2 centre, float radius, Color colour, std::uint32_t seed, float outline = 3);
// Digits and a few signs drawn as rounded strokes ("0-9 + - x / L v :"), left aligned.
Shape Glyphs(const std::string& text, Vec2 origin, float height, float weight);
float GlyphsWidth(const std::string& text, float height);

}  // namespace art
