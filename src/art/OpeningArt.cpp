// The opening's backdrops: the village by the sea at dusk, where the story begins,
// and the cavern under its hill where the miners came upon the relics. The two are
// one tall view that the camera sinks through: the village's soil fades into the
// top of the cavern's rock, and the mine's mouth at the foot of the hill leads into
// the shaft that drops into the cavern. The relics themselves are the artifacts'
// own pictures, laid by the town on the glowing spots of the cavern's floor, with
// the heaped earth of a third picture over their lower halves.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "art/ArtFamilies.h"
#include "art/ArtKit.h"
#include "art/GameArt.h"
#include "art/ObjectArt.h"
#include "engine/pictures/Pictures.h"
#include "ui/PictureNames.h"

namespace art {

namespace {

constexpr float W = kOpeningWidth;
constexpr float kHorizon = 540;                  // the sea's far edge in the village
constexpr float kGround = kVillageGroundRow;     // the street's level in the village
constexpr float kPeakX = 250, kPeakY = 360;      // the west end of the hilltop, where the guild hall stands
constexpr float kBrowX = 350;                    // the east end, where the slope to the sea begins
constexpr float kFootX = 520;                    // where the hill meets the beach
constexpr float kSunX = 585;
constexpr float kMouthX = kMineMouthColumn;
const Color kGold = Hex(0xf0b429);
const Color kWindow = Hex(0xffd27a);
const Look kProp{.outline = 3, .bevel = 6, .rim = 0.5f, .gradient = 0.25f};
const Look kFar{.outline = 2, .bevel = 5, .rim = 0.35f, .gradient = 0.2f};

float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }
float Smooth(float t) { return t * t * (3 - 2 * t); }

struct Stop {
    float at;
    Color colour;
};

// A colour along a ramp of stops, by position.
Color Ramp(const std::vector<Stop>& stops, float at)
{
    if (at <= stops.front().at) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (at <= stops[i].at)
            return eng::Mix(stops[i - 1].colour, stops[i].colour, (at - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops.back().colour;
}

// Everything below a line y = line(x) between x0 and x1, down to `bottom`: hills,
// floors, the shore. The distance is measured across the slope so outlines and
// bevels keep their width on a steep side.
Shape Below(std::function<float(float)> line, float x0, float x1, float top, float bottom)
{
    return {[=](Vec2 p) {
                const float y = line(p.x);
                const float slope = (line(p.x + 1) - line(p.x - 1)) / 2;
                const float across = (y - p.y) / std::sqrt(1 + slope * slope);
                return std::max({across, x0 - p.x, p.x - x1, p.y - bottom});
            },
            {x0, top, x1 - x0, bottom - top}};
}

// Lets the picture's sides (and, if asked, its foot) thin out to nothing, so the
// backdrop melts into the plainer strip around it.
void FadeEdges(PixelCanvas& c, float sides, float foot)
{
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float fx = Clamp01(std::min(x + 0.5f, c.Width() - x - 0.5f) / sides);
            const float fy = foot > 0 ? Clamp01((c.Height() - y - 0.5f) / foot) : 1.f;
            const float k = Smooth(fx) * Smooth(fy);
            if (k >= 1) continue;
            Color col = c.At(x, y);
            col.a *= k;
            c.Set(x, y, col);
        }
}

// ---- The village by the sea ----

// The ridge of the village's hill: a broad top where the houses stand, falling
// gently to the west and steeply down to the beach in the east.
float HillRidge(float x)
{
    if (x < kPeakX) return kPeakY + (kPeakX - x) * (kPeakX - x) * 0.0015f + 4 * std::sin(x / 23);
    const float brow = kPeakY + (kBrowX - kPeakX) * 0.04f;
    if (x < kBrowX) return kPeakY + (x - kPeakX) * 0.04f + 2 * std::sin(x / 23);
    const float t = Clamp01((x - kBrowX) / (kFootX - kBrowX));
    return brow + (kGround + 4 - brow) * Smooth(t) + 3 * std::sin(x / 19) * (1 - t);
}

Color SkyAt(float y)
{
    static const std::vector<Stop> sky{{0, Hex(0x1c1f4c)},     {200, Hex(0x41357a)}, {330, Hex(0x8e4f82)},
                                       {430, Hex(0xe07a62)},   {500, Hex(0xf9a35e)}, {kHorizon, Hex(0xffcf7e)}};
    return Ramp(sky, y);
}

void Sky(PixelCanvas& c)
{
    Fill(c, Box({0, 0, W, kHorizon + 4}), [](Vec2 p) { return Darker(SkyAt(p.y), 0.08f * eng::FractalNoise(p.x / 120, p.y / 60, 31, 3)); });
    // The first stars of the evening, thinning towards the glow of the sunset.
    Dice dice(17);
    for (int i = 0; i < 90; ++i) {
        const Vec2 p{dice.Range(0, W), dice.Range(0, 300)};
        const float fade = 1 - p.y / 300;
        Fill(c, Circle(p, dice.Range(0.8f, 2.0f)), WithAlpha(Hex(0xf4f0ff), fade * dice.Range(0.4f, 1.f)));
    }
    for (Vec2 p : {Vec2{300, 60}, Vec2{640, 110}, Vec2{470, 40}, Vec2{190, 170}}) Sparkle(c, p, 9, Hex(0xfff6e0, 0.9f));
    // A thin new moon high in the east.
    const Vec2 moon{590, 150};
    Light(c, moon, 70, WithAlpha(Hex(0xfff0d0), 0.25f));
    Fill(c, Minus(Circle(moon, 22), Circle(moon + Vec2{9, -6}, 20)), Hex(0xfff2d2));
}

void Sun(PixelCanvas& c)
{
    const Vec2 sun{kSunX, kHorizon + 8};
    Light(c, sun, 340, WithAlpha(Hex(0xffa650), 0.55f));
    Light(c, sun, 140, WithAlpha(Hex(0xffe0a0), 0.6f));
    Fill(c, Circle(sun, 40), eng::LinearGradient(sun + Vec2{0, -40}, sun + Vec2{0, 30}, Hex(0xfff4c4), Hex(0xffa048)));
}

// A long evening cloud, dark on top and lit pink and gold from below by the sun.
void Cloud(PixelCanvas& c, Vec2 at, float length, float thickness, std::uint32_t seed)
{
    Dice dice(seed);
    std::vector<Shape> puffs;
    for (float x = -length / 2; x <= length / 2; x += length / 5)
        puffs.push_back(Ellipse(at + Vec2{x, dice.Range(-thickness * 0.3f, 0)}, {length / 5, thickness * dice.Range(0.5f, 0.9f)}));
    const Shape cloud = Intersect(Union(puffs), Box({at.x - length, 0, 2 * length, at.y + thickness * 0.35f}));
    const float top = at.y - thickness, bottom = at.y + thickness * 0.35f;
    Fill(c, cloud, [=](Vec2 p) {
        const float t = Clamp01((p.y - top) / (bottom - top));
        return eng::Mix(Hex(0x5a3e72), Hex(0xf4967a), t * t);
    });
    Fill(c, Minus(cloud, Move(cloud, {0, -5})), WithAlpha(Hex(0xffd49a), 0.85f));
}

void FarHills(PixelCanvas& c)
{
    const Shape range = Below([](float x) { return 468 + 0.13f * x + 14 * std::sin(x / 48) + 18 * eng::FractalNoise(x / 60, 2, 5, 3); },
                              -10, W + 10, 400, kHorizon + 1);
    Fill(c, range, [](Vec2 p) { return eng::Mix(Hex(0x6e4a78), Hex(0xc07a80), Clamp01((p.y - 460) / 80)); });
}

void Sea(PixelCanvas& c)
{
    Fill(c, Box({0, kHorizon, W, kGround - kHorizon + 10}), [](Vec2 p) {
        const float t = Clamp01((p.y - kHorizon) / 110);
        const Color base = eng::Mix(Hex(0xd88a7c), Hex(0x2f4a78), std::sqrt(t));
        return Darker(base, 0.12f * eng::FractalNoise(p.x / 30, p.y / 6, 41, 3));
    });
    Fill(c, Box({0, kHorizon - 1, W, 2.5f}), WithAlpha(Hex(0xffe6b0), 0.8f));
    // The sun's road across the water, breaking into ripples towards the shore.
    Dice dice(23);
    for (float y = kHorizon + 4; y < kGround - 20; y += 6) {
        const float t = (y - kHorizon) / (kGround - kHorizon);
        const float half = 26 + 60 * t;
        for (int k = 0; k < 3; ++k) {
            const float x = kSunX + dice.Range(-half, half), len = dice.Range(8, 26) * (1 - t * 0.4f);
            Fill(c, Capsule({x - len, y}, {x + len, y}, 1.6f + t), WithAlpha(Hex(0xffe2a0), 0.85f - 0.6f * t));
        }
    }
    for (int i = 0; i < 60; ++i) {
        const float y = dice.Range(kHorizon + 10, kGround - 24), x = dice.Range(0, W), len = dice.Range(6, 16);
        Fill(c, Capsule({x - len, y}, {x + len, y}, 1.2f), WithAlpha(Hex(0xf0b8a0), 0.35f));
    }
    // A fishing boat coming home.
    const Vec2 boat{730, 592};
    Fill(c, Polygon({boat + Vec2{-34, 0}, boat + Vec2{34, 0}, boat + Vec2{24, 12}, boat + Vec2{-26, 12}}), Hex(0x2c2030));
    Fill(c, Capsule(boat + Vec2{0, 0}, boat + Vec2{0, -50}, 1.6f), Hex(0x2c2030));
    Fill(c, Polygon({boat + Vec2{2, -48}, boat + Vec2{30, -6}, boat + Vec2{2, -6}}), Hex(0x4a3446));
    Fill(c, Capsule(boat + Vec2{-40, 14}, boat + Vec2{40, 14}, 1.5f), WithAlpha(Hex(0xffd0a0), 0.5f));
}

// The shoreline's edge, in front of the water.
float Shore(float x) { return 648 + 5 * std::sin(x / 37) + 3 * std::sin(x / 11); }

void Beach(PixelCanvas& c)
{
    const Shape sand = Below(Shore, kFootX - 60, W + 10, 630, kGround + 12);
    Draw(c, sand, Noisy(Hex(0xe8b888), Hex(0xc89870), 10, 51), {.outline = 0, .bevel = 6, .rim = 0.4f, .gradient = 0.2f});
    // Foam where the waves run up the sand.
    for (float x = kFootX - 40; x < W; x += 34) {
        const float y = Shore(x + 12) - 1;
        Fill(c, Capsule({x, Shore(x) - 1}, {x + 24, y}, 2), WithAlpha(Hex(0xfff4e8), 0.8f));
    }
    // Rocks of the point under the lighthouse.
    Nugget(c, {660, kGround - 4}, 30, Hex(0x6a5a66), 5);
    Nugget(c, {700, kGround - 2}, 22, Hex(0x5a4c58), 6);
    Nugget(c, {624, kGround}, 18, Hex(0x74626a), 7);
}

void Lighthouse(PixelCanvas& c)
{
    const float x = 656, base = kGround - 22, top = 452;
    // Its beams sweep out over the evening sea.
    for (float dir : {-1.f, 1.f}) {
        const Vec2 from{x, top - 18};
        Wash(c, {dir < 0 ? 0.f : x, top - 120, dir < 0 ? x : W - x, 220}, [=](Vec2 p) {
            const float along = (p.x - from.x) * dir;
            if (along <= 0) return 0.f;
            const float half = 6 + along * 0.16f, off = std::abs(p.y - (from.y - along * 0.05f));
            return 0.35f * Clamp01(1 - off / half) * Clamp01(1 - along / 300);
        }, Hex(0xfff0b8));
    }
    Light(c, {x, top - 18}, 60, WithAlpha(Hex(0xffe8a0), 0.7f));
    const Shape tower = Polygon({{x - 22, base}, {x + 22, base}, {x + 14, top}, {x - 14, top}});
    Draw(c, tower, Hex(0xf2e6dc), kProp);
    for (float y : {base - 36.f, base - 96.f, base - 156.f}) Fill(c, Intersect(tower, Box({x - 30, y - 16, 60, 18})), Hex(0xc8443a));
    Draw(c, Box({x - 10, base - 118, 20, 26}, 4), Hex(0xffd06a), {.outline = 2.5f, .bevel = 3});
    Draw(c, Box({x - 22, top - 6, 44, 9}, 2), Hex(0x4a3a44), kProp);
    Draw(c, Box({x - 13, top - 34, 26, 28}, 3), Hex(0xfff0b0), {.outline = 3, .bevel = 3, .rim = 0.3f, .gloss = 0.4f});
    Draw(c, Polygon({{x - 18, top - 34}, {x + 18, top - 34}, {x, top - 56}}), Hex(0xc8443a), kProp);
}

void Tree(PixelCanvas& c, Vec2 foot, float size, std::uint32_t seed)
{
    Dice dice(seed);
    Draw(c, Tapered(foot + Vec2{0, 2}, foot + Vec2{0, -size * 0.55f}, size * 0.09f, size * 0.05f), Hex(0x5a3a2a), kFar);
    std::vector<Shape> crown;
    for (int i = 0; i < 4; ++i)
        crown.push_back(Circle(foot + Vec2{dice.Range(-0.28f, 0.28f) * size, -size * dice.Range(0.6f, 0.95f)}, size * dice.Range(0.26f, 0.36f)));
    const Color leaf = Shift(Hex(0x3f6a4a), dice.Range(-12, 12), 1, dice.Range(0.85f, 1.05f));
    Draw(c, Union(crown), Noisy(leaf, Darker(leaf, 0.25f), 9, seed), {.outline = 2.5f, .bevel = 7, .rim = 0.5f, .gradient = 0.25f});
}

// A house standing on the slope: the wall on a stone terrace that levels the
// ground, a tiled roof with a chimney and windows lit for the evening.
void House(PixelCanvas& c, float x, float w, float h, Color wall, Color roof, bool chimney)
{
    const float left = x - w / 2, right = x + w / 2;
    const float base = std::min(HillRidge(left), HillRidge(right)) + 2;
    const float low = std::max(HillRidge(left), HillRidge(right)) + 8;
    if (low > base + 4) Draw(c, Box({left - 4, base - 2, w + 8, low - base + 2}, 2), Noisy(Hex(0x8a7a82), Hex(0x6a5a64), 6, 3), kFar);
    Shadow(c, Box({left, base - h, w, h}), {4, 4}, 6, 0.35f);
    if (chimney) Draw(c, Box({right - w * 0.28f, base - h - h * 0.55f, w * 0.14f, h * 0.5f}, 2), Hex(0x8a6a5a), kFar);
    Draw(c, Box({left, base - h, w, h}, 3), Noisy(wall, Darker(wall, 0.12f), 7, 11), kProp);
    Fill(c, Box({left + 3, base - h + h * 0.45f, w - 6, 3}), WithAlpha(Darker(wall, 0.45f), 0.8f));
    const Shape top = Polygon({{left - 8, base - h + 4}, {x, base - h - h * 0.62f}, {right + 8, base - h + 4}});
    Draw(c, top, Banded(roof, Darker(roof, 0.2f), {0, 1}, 9, 2, 7), kProp);
    // Two lit windows and a door.
    for (float wx : {left + w * 0.24f, right - w * 0.24f}) {
        const Vec2 centre{wx, base - h * 0.62f};
        Light(c, centre, 34, WithAlpha(Hex(0xffb850), 0.55f));
        Draw(c, Box({wx - w * 0.1f, centre.y - h * 0.13f, w * 0.2f, h * 0.26f}, 2), kWindow, {.outline = 2.5f, .bevel = 3, .rim = 0.3f});
        Fill(c, Box({wx - 0.8f, centre.y - h * 0.13f, 1.6f, h * 0.26f}), WithAlpha(kInk, 0.7f));
    }
    Draw(c, Box({x - w * 0.1f, base - h * 0.38f, w * 0.2f, h * 0.38f}, 3), Hex(0x6a4230), kFar);
}

// The hall of the mining association on the hilltop, its bell tower flying the
// guild's green flag.
void GuildHall(PixelCanvas& c)
{
    const float x = kPeakX + 4, base = HillRidge(x) + 4, w = 104, h = 74;
    const float tx = x - w / 2 + 6;
    Draw(c, Box({tx - 16, base - h - 86, 32, h + 86}, 2), Noisy(Hex(0xd8c0a8), Hex(0xb89c88), 6, 4), kProp);
    Draw(c, Polygon({{tx - 22, base - h - 84}, {tx, base - h - 128}, {tx + 22, base - h - 84}}), Hex(0x3a5a86), kProp);
    Fill(c, Capsule({tx, base - h - 128}, {tx, base - h - 160}, 1.8f), kInk);
    Draw(c, Polygon({{tx + 1, base - h - 160}, {tx + 34, base - h - 151}, {tx + 1, base - h - 140}}), Hex(0x2e7a4a), {.outline = 2, .bevel = 3});
    Draw(c, Circle({tx, base - h - 56}, 9), kGold, {.outline = 2.5f, .bevel = 3, .gloss = 0.5f});
    House(c, x + 8, w - 16, h, Hex(0xe6d2b6), Hex(0x2f5a88), false);
    // The guild's sign over the door: crossed picks.
    const Vec2 sign{x + 8, base - h - 6};
    Draw(c, Box({sign.x - 18, sign.y - 12, 36, 22}, 4), Hex(0x2e7a4a), {.outline = 2.5f, .bevel = 3});
    Fill(c, Capsule(sign + Vec2{-9, 6}, sign + Vec2{9, -8}, 1.6f), kGold);
    Fill(c, Capsule(sign + Vec2{9, 6}, sign + Vec2{-9, -8}, 1.6f), kGold);
}

void Hill(PixelCanvas& c)
{
    const Shape hill = Below(HillRidge, -10, kFootX + 40, kPeakY - 30, kGround + 6);
    Draw(c, hill, Noisy(Hex(0x4e7a4a), Hex(0x35583c), 14, 61), {.outline = 3, .bevel = 10, .rim = 0.45f, .gradient = 0.3f});
    // The last of the sun on the slope that faces the sea, dusk on the rest.
    Wash(c, hill.bounds, [d = hill.distance](Vec2 p) { return d(p) < 0 ? 0.35f * Clamp01((p.x - 200) / 300) : 0.f; }, Hex(0xf09a60));
    Wash(c, hill.bounds, [d = hill.distance](Vec2 p) { return d(p) < 0 ? 0.25f * Clamp01((260 - p.x) / 260) : 0.f; }, Hex(0x3a2a5a));
    // The path winding down from the hall to the mine.
    Fill(c, Intersect(Grow(hill, -4), Path({{322, 372}, {362, 380}, {386, 430}, {372, 470}, {398, 520}, {kMouthX, 590}, {kMouthX + 4, kGround}}, 7)),
         WithAlpha(Hex(0xd8b080), 0.8f));
}

// The mine's mouth at the foot of the hill: a timbered opening, a lantern, and a
// cart of ore on the rails that run out onto the flat.
void MineMouth(PixelCanvas& c)
{
    const float x = kMouthX, floor = kGround;
    const Shape mouth = Union(Circle({x, floor - 46}, 32), Box({x - 32, floor - 46, 64, 46}));
    Fill(c, Grow(mouth, 6), Hex(0x4a3a36));
    Fill(c, mouth, eng::LinearGradient({x, floor - 78}, {x, floor}, Hex(0x0e0808), Hex(0x2a1a14)));
    for (float dx : {-36.f, 30.f}) Draw(c, Box({x + dx, floor - 70, 9, 70}, 2), Banded(Hex(0x9a6a40), Hex(0x7a5030), {1, 0}, 4, 2, 3), kProp);
    Draw(c, Box({x - 44, floor - 80, 88, 13}, 3), Banded(Hex(0x9a6a40), Hex(0x7a5030), {0, 1}, 4, 2, 5), kProp);
    // The lantern by the entrance.
    const Vec2 lamp{x + 44, floor - 58};
    Light(c, lamp, 90, WithAlpha(Hex(0xffb850), 0.6f));
    Fill(c, Capsule({x + 40, floor - 72}, lamp + Vec2{0, -10}, 1.6f), kInk);
    Draw(c, Box({lamp.x - 7, lamp.y - 9, 14, 18}, 4), Hex(0xffe08a), {.outline = 2.5f, .bevel = 2});
    // Rails and a cart of ore.
    Fill(c, Box({x - 20, floor - 5, 180, 3}), Hex(0x5a4e54));
    for (float sx = x - 16; sx < x + 158; sx += 16) Fill(c, Box({sx, floor - 3, 8, 4}), Hex(0x6a4a30));
    const float cx = x + 110;
    Draw(c, Polygon({{cx - 30, floor - 36}, {cx + 30, floor - 36}, {cx + 24, floor - 10}, {cx - 24, floor - 10}}), Hex(0x7a6a72), kProp);
    Nugget(c, {cx - 12, floor - 38}, 10, Hex(0xe8b030), 3, 2.5f);
    Nugget(c, {cx + 6, floor - 41}, 11, Hex(0xb8c4d0), 4, 2.5f);
    Nugget(c, {cx + 18, floor - 36}, 8, Hex(0xd07040), 5, 2.5f);
    Fill(c, Box({cx - 30, floor - 27, 60, 3}), WithAlpha(Hex(0x4a3e46), 0.8f));
    for (float wx : {cx - 15, cx + 15}) Draw(c, Circle({wx, floor - 8}, 6), Hex(0x3a3038), {.outline = 2, .bevel = 2});
}

void Soil(PixelCanvas& c, float top, float bottom)
{
    Fill(c, Box({0, top, W, bottom - top}), [](Vec2 p) {
        const Color base = eng::Mix(Hex(0x6e4c34), Hex(0x5a3e2c), Clamp01((p.y - kGround) / 90));
        return Darker(base, 0.25f * eng::FractalNoise(p.x / 16, p.y / 12, 71, 4));
    });
}

void Village(PixelCanvas& c)
{
    Sky(c);
    Cloud(c, {170, 250}, 300, 26, 1);
    Cloud(c, {620, 330}, 360, 30, 2);
    Cloud(c, {330, 430}, 220, 16, 3);
    Sun(c);
    FarHills(c);
    Sea(c);
    Soil(c, kGround, static_cast<float>(c.Height()));
    Beach(c);
    Lighthouse(c);
    Hill(c);
    Tree(c, {30, HillRidge(30) + 4}, 80, 1);
    House(c, 82, 60, 50, Hex(0xf0dcc0), Hex(0x8a5a3a), false);
    Tree(c, {186, HillRidge(186) + 4}, 66, 2);
    House(c, 140, 62, 52, Hex(0xe8d4b4), Hex(0xb4483a), true);
    GuildHall(c);
    House(c, 340, 58, 48, Hex(0xdcc4a6), Hex(0xb4483a), true);
    Tree(c, {376, HillRidge(376) + 6}, 56, 3);
    Tree(c, {448, HillRidge(448) + 8}, 50, 4);
    MineMouth(c);
    // Dusk settles from the top of the sky.
    Wash(c, {0, 0, W, kGround}, [](Vec2 p) { return 0.18f * Clamp01(1 - p.y / 320); }, Hex(0x140c2a));
    c.Grain(0.04f, 2, 81);
    FadeEdges(c, 70, static_cast<float>(c.Height()) - kGround - 26);
}

// ---- The cavern beneath ----

constexpr Vec2 kHollowCentre{432, 446};
constexpr Vec2 kHollowRadii{330, 150};

Shape Hollow() { return Rough(Ellipse(kHollowCentre, kHollowRadii), 12, 40, 91); }

// The cavern's ceiling above column x.
float Ceiling(float x)
{
    const float u = (x - kHollowCentre.x) / kHollowRadii.x;
    return kHollowCentre.y - kHollowRadii.y * std::sqrt(std::max(0.f, 1 - u * u));
}

// The top of the cavern's floor: a hump of earth over each relic, looser ground between.
float FloorLine(float x)
{
    float y = 548 + 8 * std::sin(x / 41) + 5 * std::sin(x / 13);
    for (const OpeningRelic& r : kOpeningRelics) {
        const float u = (x - r.centre.x) / (r.size * 0.62f);
        y = std::min(y, r.centre.y + r.size * 0.1f + u * u * 60);
    }
    return y;
}

// The layered rock: warm soil at the top, darkening into violet-grey deep down.
Color RockAt(Vec2 p)
{
    static const std::vector<Stop> depth{{0, Hex(0x6a4a34)}, {70, Hex(0x5e4230)}, {260, Hex(0x4e3a36)}, {600, Hex(0x3e3040)}, {960, Hex(0x261e2c)}};
    const float wobble = 16 * eng::FractalNoise(p.x / 90, p.y / 70, 101, 3);
    const float band = 0.5f + 0.5f * std::sin((p.y + wobble) / 34 * 2 * kPi);
    const Color base = Ramp(depth, p.y);
    return Darker(Lighter(base, 0.06f * band), 0.22f * eng::FractalNoise(p.x / 18, p.y / 14, 103, 4));
}

void Rock(PixelCanvas& c, const Shape& hollow)
{
    Fill(c, Box({0, 0, W, static_cast<float>(c.Height())}), RockAt);
    // The soil's roots and the seams of lighter stone.
    Dice dice(107);
    for (int i = 0; i < 9; ++i) {
        float x = dice.Range(20, W - 20);
        if (std::abs(x - kMouthX) < 50) continue;
        std::vector<Vec2> root{{x, 0}};
        for (float y = 14; y < dice.Range(60, 120); y += 14) root.push_back({x += dice.Range(-8, 8), y});
        Fill(c, Path(root, dice.Range(1.5f, 3)), WithAlpha(Hex(0x3a2418), 0.8f));
    }
    for (float y0 : {160.f, 640.f, 700.f, 820.f}) {
        std::vector<Vec2> seam;
        for (float x = -10; x <= W + 10; x += 24) seam.push_back({x, y0 + 10 * std::sin(x / 70 + y0) + 6 * eng::FractalNoise(x / 30, y0, 109, 2)});
        Fill(c, Minus(Path(seam, 5), Grow(hollow, 6)), WithAlpha(Hex(0x9a8070), 0.35f));
    }
    // Stones, ores and a few crystals set in the rock.
    const Color stones[] = {Hex(0x7a6a64), Hex(0x6a5c5e), Hex(0x8a7a6a)};
    const Color ores[] = {Hex(0xe8b030), Hex(0xc87848), Hex(0xb8c4d0), Hex(0x6ac0a0)};
    for (int i = 0; i < 70; ++i) {
        const Vec2 p{dice.Range(20, W - 20), dice.Range(60, 940)};
        const bool ore = i % 4 == 0;
        const float r = ore ? dice.Range(7, 12) : dice.Range(6, 16);
        if (hollow(p) < r + 14 || std::abs(p.x - kMouthX) < r + 40) continue;
        Nugget(c, p, r, ore ? ores[i % 16 / 4] : stones[i % 3], static_cast<std::uint32_t>(i), 2.5f);
        if (ore) Sparkle(c, p + Vec2{-r * 0.3f, -r * 0.4f}, 4);
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 base{dice.Range(60, W - 60), dice.Range(680, 900)};
        const Color col = i % 2 ? Hex(0x6ad8ff) : Hex(0xb88aff);
        Light(c, base, 60, WithAlpha(col, 0.35f));
        for (int k = -1; k <= 1; ++k) Crystal(c, base, base + Vec2{k * 14.f, -dice.Range(22, 36)}, 11, col, 2.5f);
    }
}

// An ammonite left in the rock from long before the village.
void Fossil(PixelCanvas& c, Vec2 at, float r)
{
    Draw(c, Circle(at, r), Hex(0xb8a48c), kFar);
    for (int k = 0; k < 3; ++k) Fill(c, Arc(at + Vec2{r * 0.1f * k, 0}, r * (0.8f - 0.24f * k), 2, 0, 1.6f * kPi), WithAlpha(Hex(0x6a5a4a), 0.9f));
    for (int k = 0; k < 10; ++k) {
        const float a = k * 2 * kPi / 10;
        Fill(c, Capsule(Polar(at, r * 0.55f, a), Polar(at, r * 0.92f, a), 1.2f), WithAlpha(Hex(0x6a5a4a), 0.7f));
    }
}

// The shaft from the mine's mouth, timbered, with a ladder down into the cavern.
void Shaft(PixelCanvas& c)
{
    const float x = kMouthX, half = 26, bottom = Ceiling(x) + 10;
    Fill(c, Box({x - half - 5, 0, 2 * half + 10, bottom}), Hex(0x3a2c28));
    Fill(c, Box({x - half, 0, 2 * half, bottom}), eng::LinearGradient({0, 0}, {0, bottom}, Hex(0x1a1210), Hex(0x2a1c18)));
    for (float y = 30; y < bottom - 20; y += 72) {
        for (float dx : {-half - 4, half - 6}) Draw(c, Box({x + dx, y - 4, 10, 60}, 2), Hex(0x8a5a34), kFar);
        Draw(c, Box({x - half - 6, y - 10, 2 * half + 12, 10}, 2), Hex(0x9a6a40), kFar);
    }
}

// The miners' ladder from the top of the shaft down to the cavern's floor.
void Ladder(PixelCanvas& c)
{
    const float x = kMouthX, foot = FloorLine(x) + 30;
    for (float dx : {-12.f, 12.f}) Draw(c, Box({x + dx - 3, 0, 6, foot}, 2), Hex(0xa07448), {.outline = 2, .bevel = 2});
    for (float y = 10; y < foot; y += 20) Fill(c, Box({x - 10, y, 20, 4}), Hex(0x8a5e38));
}

void Stalactites(PixelCanvas& c, const Shape& hollow)
{
    Dice dice(131);
    for (float x = kHollowCentre.x - kHollowRadii.x + 40; x < kHollowCentre.x + kHollowRadii.x - 40; x += dice.Range(26, 48)) {
        if (std::abs(x - kMouthX) < 40) continue;
        const float top = Ceiling(x) - 8, len = dice.Range(20, 58), w = dice.Range(7, 13);
        const Color rock = RockAt({x, top + len});
        Draw(c, Intersect(Polygon({{x - w, top}, {x + w, top}, {x + dice.Range(-3, 3), top + len}}), Grow(hollow, 2)), Lighter(rock, 0.08f),
             {.outline = 2.5f, .bevel = 4, .rim = 0.5f});
    }
}

// Fallen stones of something built here long ago: two pillars and a carved lintel,
// their marks still glowing faintly, behind the mask.
void Ruin(PixelCanvas& c)
{
    const Color stone = Hex(0x7a7284);
    const Look kStone{.outline = 3, .bevel = 6, .rim = 0.55f, .gradient = 0.25f};
    const float floor = 560;
    Draw(c, Box({352, 352, 30, floor - 352}, 3), Noisy(stone, Darker(stone, 0.2f), 8, 1), kStone);
    Draw(c, Box({490, 400, 30, floor - 400}, 3), Noisy(stone, Darker(stone, 0.2f), 8, 2), kStone);
    Draw(c, Turn(Box({476, 370, 58, 22}, 3), {505, 381}, 0.35f), Noisy(stone, Darker(stone, 0.2f), 8, 4), kStone);
    Draw(c, Box({336, 336, 120, 22}, 3), Noisy(stone, Darker(stone, 0.2f), 8, 3), kStone);
    const Color mark = Hex(0xffd98a);
    Shape marks = Union({Ring({367, 400}, 7, 2), Capsule({360, 420}, {374, 420}, 1.6f), Ring({505, 440}, 6, 2),
                         Capsule({356, 347}, {380, 347}, 1.8f), Circle({396, 347}, 3), Capsule({410, 347}, {440, 347}, 1.8f)});
    Glow(c, marks, 12, WithAlpha(mark, 0.6f));
    Fill(c, marks, mark);
}

void Cavern(PixelCanvas& c)
{
    const Shape hollow = Hollow();
    Rock(c, hollow);
    Fossil(c, {150, 250}, 22);
    Fossil(c, {742, 700}, 16);
    Shaft(c);
    // The hollow itself: the far wall, darker into its corners.
    Fill(c, Grow(hollow, 5), kInk);
    Fill(c, hollow, [](Vec2 p) {
        const Vec2 d{(p.x - kHollowCentre.x) / kHollowRadii.x, (p.y - kHollowCentre.y) / kHollowRadii.y};
        const float edge = Clamp01(std::sqrt(d.x * d.x + d.y * d.y));
        const Color wall = Darker(Noisy(Hex(0x4a3a44), Hex(0x2e2430), 22, 137, 4)(p), 0.5f * edge * edge);
        return wall;
    });
    Ladder(c);
    Ruin(c);
    // Crystals along the walls.
    for (auto [base, col, lean] : {std::tuple{Vec2{152, 470}, Hex(0x6ad8ff), 1.f}, std::tuple{Vec2{724, 452}, Hex(0xb88aff), -1.f},
                                   std::tuple{Vec2{660, 360}, Hex(0x7dff9a), -1.f}}) {
        Light(c, base, 80, WithAlpha(col, 0.45f));
        Crystal(c, base, base + Vec2{lean * 26, -38}, 16, col, 2.5f);
        Crystal(c, base + Vec2{lean * 12, 4}, base + Vec2{lean * 40, -18}, 11, col, 2.5f);
    }
    Stalactites(c, hollow);
    // The miners' lantern at the foot of the shaft and a pick left against the wall.
    const Vec2 lamp{kMouthX - 90, Ceiling(kMouthX - 90) + 40};
    Light(c, lamp, 120, WithAlpha(Hex(0xffb850), 0.45f));
    Fill(c, Capsule(lamp + Vec2{0, -34}, lamp + Vec2{0, -10}, 1.6f), kInk);
    Draw(c, Box({lamp.x - 8, lamp.y - 10, 16, 20}, 4), Hex(0xffe08a), {.outline = 2.5f, .bevel = 2});
    Tool(c, 0, {196, 556}, {232, 470}, 0.7f);
    // The relics' light filling the cavern: a warm pool round each and soft rays rising.
    for (const OpeningRelic& r : kOpeningRelics) {
        Light(c, r.centre, r.size * 1.5f, WithAlpha(Hex(0xffc870), 0.5f));
        Light(c, r.centre, r.size * 0.7f, WithAlpha(Hex(0xfff0c0), 0.45f));
        Wash(c, {r.centre.x - r.size * 1.4f, r.centre.y - r.size * 2.2f, r.size * 2.8f, r.size * 2.2f},
             [r, d = hollow.distance](Vec2 p) {
                 if (d(p) > 0) return 0.f;
                 const float up = r.centre.y - p.y, across = p.x - r.centre.x;
                 if (up <= 0) return 0.f;
                 float k = 0;
                 for (float lean : {-0.35f, 0.f, 0.4f}) {
                     const float off = std::abs(across - lean * up), half = r.size * 0.12f + up * 0.12f;
                     k = std::max(k, Clamp01(1 - off / half));
                 }
                 return 0.28f * k * Clamp01(1 - up / (r.size * 2.2f));
             },
             Hex(0xffe6a8));
    }
    Dice dice(151);
    for (int i = 0; i < 16; ++i) {
        const OpeningRelic& r = kOpeningRelics[i % 3];
        const Vec2 p = r.centre + Vec2{dice.Range(-1, 1) * r.size, -dice.Range(0.3f, 1.6f) * r.size};
        if (hollow(p) < -4) Sparkle(c, p, dice.Range(3, 7), Hex(0xfff4c8, 0.9f));
    }
    c.Grain(0.05f, 2, 157);
    FadeEdges(c, 70, 40);
}

// The heaped earth of the cavern's floor, laid over the relics so that each lies
// half-buried where the miners found it; transparent above the floor.
void Rubble(PixelCanvas& c)
{
    const Shape hollow = Hollow();
    const Shape floor = Intersect(Below(FloorLine, 0, W, 400, static_cast<float>(c.Height())), Grow(hollow, 6));
    Shadow(c, floor, {0, -4}, 10, 0.35f);
    Draw(c, floor, Noisy(Hex(0x7a5a42), Hex(0x56402e), 12, 163), {.outline = 3, .bevel = 9, .rim = 0.5f, .gradient = 0.35f});
    // Loose stones and a glint of ore in the spoil.
    Dice dice(167);
    for (int i = 0; i < 34; ++i) {
        const float x = dice.Range(kHollowCentre.x - kHollowRadii.x + 30, kHollowCentre.x + kHollowRadii.x - 30);
        const Vec2 p{x, FloorLine(x) + dice.Range(4, 30)};
        if (floor(p) > -6) continue;
        const float r = dice.Range(4, 10);
        Nugget(c, p, r, i % 7 == 0 ? Hex(0xe8b030) : Shift(Hex(0x7a6a64), dice.Range(-10, 10), 1, dice.Range(0.8f, 1.1f)),
               static_cast<std::uint32_t>(i + 300), 2);
    }
    // The relics' glow on the earth around them, and a shard of carved stone.
    for (const OpeningRelic& r : kOpeningRelics)
        Wash(c, {r.centre.x - r.size * 1.3f, r.centre.y - r.size, r.size * 2.6f, r.size * 2},
             [r, d = floor.distance](Vec2 p) {
                 if (d(p) > -1) return 0.f;
                 const float t = Clamp01(1 - (p - r.centre).Length() / (r.size * 1.1f));
                 return 0.6f * t * t;
             },
             Hex(0xffc870));
    Draw(c, Turn(Box({640, FloorLine(650) - 6, 40, 18}, 3), {660, FloorLine(650)}, -0.3f), Hex(0x7a7284), kProp);
    c.Grain(0.05f, 2, 173);
}

}  // namespace

void RegisterOpeningPictures(eng::Pictures& pictures)
{
    // The two scenes are stored lossy (soft light and earth); the rubble that falls
    // over the cavern is a sprite with a hard edge and stays exact.
    pictures.AddDrawn(pic::kOpeningVillage, kOpeningWidth, kVillageHeight, Village, eng::PictureStore::Painterly);
    pictures.AddDrawn(pic::kOpeningCavern, kOpeningWidth, kCavernHeight, Cavern, eng::PictureStore::Painterly);
    pictures.AddDrawn(pic::kOpeningRubble, kOpeningWidth, kCavernHeight, Rubble);
}

}  // namespace art
