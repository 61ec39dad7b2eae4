// Items and pickaxes: one object each, centred on a soft ground shadow, big enough
// to read as a drop in the mine and as an icon in a list box.
#include <cmath>
#include <vector>

#include "art/ArtFamilies.h"
#include "art/ArtKit.h"
#include "art/GameArt.h"
#include "art/ObjectArt.h"
#include "engine/pictures/Pictures.h"
#include "ui/PictureNames.h"

namespace art {

namespace {

// Paints items and pickaxes in layers: halo and ground shadow, then the body, then surface marks
// and a sparkle or two. RegisterItemPictures gives each item number a painter that calls
// PaintItem, whose switch either draws the object directly or passes colours, seeds and flags to
// one of the helpers above it. Helpers that take parameters serve families of items, so a change
// there shows in all of them. The painters keep no state between calls, and seeds are fixed, so an
// item keeps its look.
constexpr float N = kIconPixels;
// Used as the centre for halos. Other coordinates are plain numbers laid out around (64, 64), so
// they do not follow a change of kIconPixels.
const Vec2 kMid{N / 2, N / 2};

void Coins(PixelCanvas& c)
{
    Ground(c, {64, 108}, 46);
    // The pile is painted from the bottom up, at y = 98, 87, 76 and 65, so that each coin covers
    // part of the one beneath. Only the last, at i = 3, passes true, as does the upper coin of the
    // small pile.
    for (int i = 0; i < 4; ++i) Coin(c, {46, 98.f - i * 11}, 28, 0.38f, i == 3);
    Coin(c, {86, 100}, 22, 0.38f, false);
    Coin(c, {86, 89}, 22, 0.38f, true);
    // One coin standing up, face on.
    const Vec2 o{84, 56};
    // The standing coin comes after both piles because it leans in front of them.
    Draw(c, Circle(o, 26), Hex(0xe9a928), {.outline = 3, .bevel = 6, .rim = 0.6f});
    Draw(c, Circle(o, 18), Hex(0xf7c948), {.outline = 0, .bevel = 4, .rim = -0.5f});
    const Shape star = Star(o, 11, 5, 5);
    Fill(c, Grow(star, 1.5f), Darker(Hex(0xe9a928), 0.3f));
    Fill(c, star, Hex(0xffe48a));
    Sparkle(c, o + Vec2{-14, -15}, 9);
}

// Draws one lump of metal with a fixed outline; the colour, the grain's seed and the rust patches
// are what a caller can vary.
void MetalChunk(PixelCanvas& c, Color metal, std::uint32_t seed, bool rust)
{
    Ground(c, {64, 106}, 40);
    const std::vector<Vec2> pts{{24, 80}, {34, 44}, {62, 26}, {94, 36}, {108, 70}, {96, 100}, {52, 104}};
    const Shape chunk = Polygon(pts);
    Draw(c, chunk, Noisy(Lighter(metal, 0.05f), Darker(metal, 0.2f), 18, seed), {.outline = 3.5f, .bevel = 10, .rim = 0.6f});
    // Flat, mirror-like facets give the metal its shine.
    Fill(c, Polygon({{36, 50}, {62, 32}, {70, 52}, {44, 66}}), WithAlpha(Lighter(metal, 0.55f), 0.8f));
    // The facets are translucent and differ in lightness, so the grain still shows through while
    // the lump seems to have flat sides that catch the light differently.
    Fill(c, Polygon({{74, 44}, {94, 40}, {100, 66}, {78, 62}}), WithAlpha(Lighter(metal, 0.25f), 0.7f));
    Fill(c, Polygon({{50, 76}, {78, 70}, {90, 96}, {56, 98}}), WithAlpha(Darker(metal, 0.25f), 0.6f));
    if (rust)
        for (Vec2 p : {Vec2{40, 88}, Vec2{92, 82}, Vec2{70, 30}})
            Fill(c, Rough(Circle(p, 6), 2, 4, static_cast<std::uint32_t>(p.x)), WithAlpha(Hex(0xb0582e), 0.75f));
    Sparkle(c, {52, 44}, 11);
}

void CopperNuggets(PixelCanvas& c)
{
    Ground(c, {64, 106}, 42);
    const Color copper = Hex(0xd9773a);
    // The three circles overlap, and the smooth union rounds the creases between them, so the
    // nuggets read as one fused lump.
    const Shape lumps = SmoothUnion(SmoothUnion(Circle({48, 76}, 26), Circle({80, 82}, 22), 10), Circle({66, 50}, 22), 10);
    // Roughening is applied to the joined shape, not to the circles, so the seams become as uneven
    // as the rest of the edge.
    Draw(c, Rough(lumps, 2.5f, 7, 3), Noisy(Lighter(copper, 0.1f), Darker(copper, 0.2f), 10, 3),
         {.outline = 3.5f, .bevel = 10, .rim = 0.6f, .gloss = 0.35f});
    // Green tarnish on the copper. The patches share a seed and differ only in place.
    for (Vec2 p : {Vec2{40, 90}, Vec2{86, 92}, Vec2{74, 42}}) Fill(c, Rough(Circle(p, 5), 1.5f, 3, 9), WithAlpha(Hex(0x4fb08a), 0.8f));
    Sparkle(c, {56, 42}, 10);
}

void SilverNugget(PixelCanvas& c)
{
    Ground(c, {64, 106}, 40);
    const Color silver = Hex(0xcfd8e4);
    const Shape lump = Rough(SmoothUnion(Ellipse({58, 70}, {36, 30}), Circle({84, 54}, 20), 12), 3, 8, 21);
    // The gradient runs from near white at the upper left to slate at the lower right, and the two
    // ellipses below add a bright and a dark reflection for a polished look.
    Draw(c, lump, eng::LinearGradient({40, 44}, {84, 100}, Hex(0xf0f4fa), Hex(0x6a7890)),
         {.outline = 3.5f, .bevel = 10, .rim = 0.7f, .gloss = 0.6f});
    Fill(c, Ellipse({50, 58}, {12, 6}), WithAlpha(Hex(0xffffff), 0.75f));
    Fill(c, Ellipse({66, 88}, {16, 4}), WithAlpha(Darker(silver, 0.4f), 0.5f));
    Sparkle(c, {46, 50}, 12);
    Sparkle(c, {90, 46}, 7);
}

void GoldBar(PixelCanvas& c)
{
    Ground(c, {64, 104}, 48);
    const Color gold = Hex(0xf0b429);
    // A cast bar seen from above and in front: top face, front face, end face.
    Draw(c, Polygon({{18, 92}, {32, 62}, {96, 62}, {110, 92}}), Darker(gold, 0.1f), {.outline = 3.5f, .bevel = 6, .rim = 0.5f});
    Fill(c, Polygon({{32, 62}, {40, 44}, {88, 44}, {96, 62}}), Lighter(gold, 0.3f));
    Fill(c, Grow(Polygon({{32, 62}, {40, 44}, {88, 44}, {96, 62}}), 0), Lighter(gold, 0.3f));
    // The top face was filled without an outline. Taking the face from a copy grown by 3.5 leaves
    // just the ink band around it, which also separates it from the front face.
    Fill(c, Minus(Grow(Polygon({{32, 62}, {40, 44}, {88, 44}, {96, 62}}), 3.5f), Polygon({{32, 62}, {40, 44}, {88, 44}, {96, 62}})), kInk);
    // The end face is painted after the ink band and covers part of it on the right, where the two
    // faces meet.
    Fill(c, Polygon({{96, 62}, {88, 44}, {110, 92}}), Darker(gold, 0.3f));
    Fill(c, Capsule({48, 53}, {80, 53}, 3), WithAlpha(Darker(gold, 0.25f), 0.8f));
    Fill(c, Capsule({30, 82}, {98, 82}, 2), WithAlpha(Lighter(gold, 0.4f), 0.6f));
    Sparkle(c, {44, 48}, 12);
    Sparkle(c, {98, 72}, 7);
}

void BrittleWood(PixelCanvas& c)
{
    Ground(c, {64, 104}, 44);
    const Color wood = Hex(0xa8916e);
    // The rear piece goes first, and the shorter one in front then crosses its lower end. Separate
    // seeds keep the two from looking like copies.
    Log(c, {22, 78}, {84, 50}, 13, wood, Hex(0x6e5a44), 61, true);
    Log(c, {52, 98}, {104, 86}, 10, wood, Hex(0x6e5a44), 62, true);
    // Splinters where it snapped.
    for (Vec2 p : {Vec2{86, 42}, Vec2{90, 52}, Vec2{84, 60}}) Draw(c, Polygon({p, p + Vec2{12, -4}, p + Vec2{2, 4}}), Lighter(wood, 0.2f), {.outline = 2, .bevel = 2});
}

// Three logs piled from the bottom up, with the colour shifted by 6 either way in the upper two to
// tell them apart. The bark, wood and rope colours come from the caller.
void Bundle(PixelCanvas& c, Color wood, Color bark, Color rope)
{
    Ground(c, {64, 108}, 48);
    Log(c, {20, 92}, {104, 92}, 14, wood, bark, 71, false);
    Log(c, {20, 66}, {104, 66}, 14, Shift(wood, 6), bark, 72, false);
    Log(c, {30, 42}, {96, 42}, 13, Shift(wood, -6), bark, 73, false);
    // The ropes are painted last to lie over the logs, and they run from y = 26 to 110, past the
    // axes of the top and bottom logs at 42 and 92, so they seem to wrap around the pile.
    for (float x : {44.f, 80.f}) Draw(c, Box({x - 5, 26, 10, 84}, 4), rope, {.outline = 2.5f, .bevel = 3, .rim = 0.5f});
}

// One cut stone for four items. The number of sides, the turn and the rune vary along with the
// colour, so the stones can be told apart by shape as well.
void MagicStone(PixelCanvas& c, Color colour, int sides, float turn, int rune)
{
    Light(c, kMid, 60, WithAlpha(colour, 0.5f));
    Ground(c, {64, 106}, 30);
    Gem(c, {64, 62}, 40, colour, sides, turn, 3.5f);
    // The rune that makes it magic, faintly lit inside.
    const Vec2 o{64, 64};
    // Rune 0 is a cross, 1 a ring and 2 a chevron; any other number gives the diagonal cross. The
    // strokes are plain shapes, so glow and fill below can share one mark.
    Shape mark = rune == 0   ? Union(Capsule(o + Vec2{0, -10}, o + Vec2{0, 10}, 2), Capsule(o + Vec2{-8, -2}, o + Vec2{8, -2}, 2))
                 : rune == 1 ? Ring(o, 8, 3)
                 : rune == 2 ? Union(Capsule(o + Vec2{-8, 8}, o + Vec2{0, -9}, 2), Capsule(o + Vec2{0, -9}, o + Vec2{8, 8}, 2))
                             : Union(Capsule(o + Vec2{-8, -8}, o + Vec2{8, 8}, 2), Capsule(o + Vec2{8, -8}, o + Vec2{-8, 8}, 2));
    Glow(c, mark, 8, WithAlpha(Lighter(colour, 0.7f), 0.7f));
    Fill(c, mark, WithAlpha(Lighter(colour, 0.85f), 0.9f));
}

// Draws a roll along the line from a to b, closed with a buckle when leather is set and with two
// loose ribbon ends when it is not.
void PaperRoll(PixelCanvas& c, Color paper, Color tie, bool leather)
{
    Ground(c, {64, 104}, 46);
    const Vec2 a{24, 84}, b{100, 44};
    // The body must come before the end disc, which sits on its upper right end and turns a plain
    // capsule into a rolled sheet.
    Draw(c, Capsule(a, b, 20), Noisy(paper, Darker(paper, 0.12f), 14, 5), {.outline = 3.5f, .bevel = 9, .rim = 0.5f});
    // The spiral of the rolled end.
    const Vec2 end = b;
    Draw(c, Ellipse(end, {14, 19}), Lighter(paper, 0.1f), {.outline = 3, .bevel = 4, .rim = 0.4f});
    std::vector<Vec2> spiral;
    // The radius grows with i, more in height than in width to match the tall end disc. The last
    // point, i = 29, is up to 11.6 across and 16 high, inside the disc's 14 by 19, after almost
    // two turns.
    for (int i = 0; i < 30; ++i) spiral.push_back(end + Vec2{std::cos(i * 0.42f) * i * 0.4f, std::sin(i * 0.42f) * i * 0.55f});
    Fill(c, Path(spiral, 2), Darker(paper, 0.4f));
    const Vec2 m = Lerp(a, b, 0.45f);
    // The roll rises 40 over a run of 76, an angle of about -0.48 radians, so this turn sets the
    // band square across it. If a or b moves, the angle has to be worked out again.
    Draw(c, Turn(Box({m.x - 5, m.y - 22, 10, 44}, 3), m, -0.49f), tie, {.outline = 2.5f, .bevel = 3, .rim = 0.5f});
    if (leather) {
        Draw(c, Box({m.x - 8, m.y - 8, 16, 16}, 3), Hex(0xd9b44a), {.outline = 2.5f, .bevel = 3, .rim = 0.6f});
        Fill(c, Box({m.x - 3, m.y - 3, 6, 6}, 1), Darker(tie, 0.3f));
    } else {
        // Both ends hang from the same point on the band and spread to either side, like a tied
        // bow.
        Draw(c, Leaf(m, m + Vec2{-6, 20}, 8), tie, {.outline = 2, .bevel = 2});
        Draw(c, Leaf(m, m + Vec2{8, 19}, 8), tie, {.outline = 2, .bevel = 2});
    }
}

void EnchantedSheet(PixelCanvas& c)
{
    Light(c, kMid, 62, WithAlpha(Hex(0xb48aff), 0.45f));
    Ground(c, {64, 108}, 40);
    // The corners are slightly uneven on purpose of shape: a true rectangle would read as a tile
    // and not as a sheet lying loose.
    const Shape sheet = Polygon({{30, 22}, {96, 18}, {102, 100}, {36, 108}});
    Draw(c, sheet, eng::LinearGradient({30, 20}, {100, 108}, Hex(0xf4ecff), Hex(0xc8b8f0)), {.outline = 3.5f, .bevel = 6, .rim = 0.4f});
    // A darker triangle on the upper right corner reads as a fold. Two of its points lie on the
    // sheet's top edge.
    Fill(c, Polygon({{86, 19}, {96, 18}, {97, 30}}), Hex(0xa898d8));
    const Vec2 o{66, 62};
    Fill(c, Ring(o, 24, 2.5f), Hex(0x8a5ae0));
    Fill(c, Ring(o, 16, 1.5f), Hex(0x8a5ae0));
    const Shape star = Star(o, 14, 6, 6);
    Glow(c, star, 12, WithAlpha(Hex(0xc89aff), 0.7f));
    Fill(c, star, Hex(0x9a6af0));
    // Six dots at 60-degree steps, at radius 30, just outside the larger ring of 24. The star's
    // points, at 14, stay inside the smaller ring of 16.
    for (int k = 0; k < 6; ++k) Fill(c, Circle(Polar(o, 30, k * kPi / 3), 2.4f), Hex(0x8a5ae0));
    Sparkle(c, {38, 30}, 9, Hex(0xf0e0ff));
    Sparkle(c, {98, 96}, 7, Hex(0xf0e0ff));
}

void Root(PixelCanvas& c)
{
    Ground(c, {64, 106}, 42);
    const Color root = Hex(0x9a6e46);
    // Draws one root in three passes: ink 5 wider than the root, the root itself, and a narrow
    // highlight moved up and left. For w = 12 the widths are 17, 12 and 4.2, so the ink shows 2.5
    // on either side.
    auto branch = [&](std::vector<Vec2> pts, float w) {
        Fill(c, Path(pts, w + 5), kInk);
        Fill(c, Path(pts, w), root);
        Fill(c, Move(Path(pts, w * 0.35f), {-w * 0.15f, -w * 0.2f}), Lighter(root, 0.3f));
    };
    branch({{56, 18}, {60, 38}, {54, 58}, {60, 80}, {48, 100}}, 12);
    // Side roots start inside the one they grow from. As each is finished before the next begins,
    // its ink crosses the parent and marks the joint.
    branch({{58, 52}, {80, 62}, {94, 82}, {108, 88}}, 7);
    branch({{56, 70}, {36, 74}, {24, 92}}, 6);
    branch({{84, 70}, {86, 96}}, 4);
    branch({{40, 78}, {40, 100}}, 3.5f);
}

void WitheredFruit(PixelCanvas& c)
{
    Ground(c, {64, 106}, 34);
    const Color skin = Hex(0x9a6a4a);
    Draw(c, Rough(Ellipse({62, 72}, {32, 30}), 4, 9, 5), Noisy(skin, Darker(skin, 0.25f), 9, 5), {.outline = 3.5f, .bevel = 9, .rim = 0.5f});
    // Three bent lines from top to bottom, half transparent, look like wrinkles that follow the
    // sunken skin.
    for (float x : {48.f, 62.f, 76.f}) Fill(c, Path({{x, 48}, {x + 3, 70}, {x - 2, 96}}, 2), WithAlpha(Darker(skin, 0.5f), 0.7f));
    // The stalk is drawn before the leaf, which then covers its upper end.
    Fill(c, Capsule({62, 44}, {68, 28}, 3), kInk);
    Fill(c, Capsule({62, 44}, {68, 28}, 1.6f), Hex(0x6a4a2e));
    Draw(c, Rough(Leaf({68, 30}, {96, 24}, 13), 1.5f, 4, 3), Hex(0x9a8a4a), {.outline = 2.5f, .bevel = 3});
}

void FrostMushroom(PixelCanvas& c)
{
    Light(c, {64, 52}, 56, WithAlpha(Hex(0x9fdfff), 0.45f));
    Mushroom(c, {64, 108}, 70, Hex(0x8fd0f4), Hex(0xe8f6ff), 1);
    // Each crystal is 18 long, from 6 below its point to 12 above it. They come after the mushroom
    // so that they stand on the cap.
    for (Vec2 p : {Vec2{40, 40}, Vec2{64, 28}, Vec2{88, 40}}) Crystal(c, p + Vec2{0, 6}, p + Vec2{0, -12}, 9, Hex(0xe8f8ff), 2);
    Sparkle(c, {96, 30}, 8);
    Sparkle(c, {30, 56}, 6);
}

void SnowBlossom(PixelCanvas& c)
{
    Light(c, kMid, 62, WithAlpha(Hex(0xcfeeff), 0.6f));
    const Vec2 o{64, 60};
    for (int k = 0; k < 6; ++k) {
        // The quarter turn taken off makes the first petal point straight up, with its tip at (64,
        // 16); the other five follow every 60 degrees.
        const Vec2 tip = Polar(o, 44, k * kPi / 3 - kPi / 2);
        Draw(c, Leaf(o, tip, 20), eng::LinearGradient(o, tip, Hex(0xffffff), Hex(0xb8dcf8)), {.outline = 3, .bevel = 4, .rim = 0.4f});
        // The vein covers the petal from 25 to 80 percent of its length, so it touches neither the
        // tip nor the flower's centre.
        Fill(c, Capsule(Lerp(o, tip, 0.25f), Lerp(o, tip, 0.8f), 1.2f), WithAlpha(Hex(0x7ab0e0), 0.7f));
    }
    // All petals start at the same point, and this disc hides the crowded join.
    Draw(c, Circle(o, 10), Hex(0xeaf6ff), {.outline = 2.5f, .bevel = 3, .gloss = 0.6f});
    Fill(c, Star(o, 7, 3, 6), Hex(0x9ad0ff));
    // Melting drops.
    for (Vec2 p : {Vec2{44, 104}, Vec2{70, 112}}) Draw(c, Union(Circle(p, 5), Polygon({p + Vec2{-4.5f, -2}, p + Vec2{0, -11}, p + Vec2{4.5f, -2}})), Hex(0xbfe4ff), {.outline = 2, .bevel = 2, .gloss = 0.7f});
    Sparkle(c, {100, 26}, 9);
}

// The seed shapes only the rock. The crystals have fixed places and take the ore's colour, so the
// ores stay recognisable as one family.
void OreRock(PixelCanvas& c, Color ore, std::uint32_t seed)
{
    Ground(c, {64, 106}, 44);
    Nugget(c, {62, 70}, 42, Hex(0x8a827c), seed, 3.5f);
    Crystal(c, {50, 76}, {40, 40}, 16, ore, 2.5f);
    Crystal(c, {64, 72}, {70, 30}, 20, ore, 2.5f);
    // The smallest crystal gets a slightly shifted colour so that it does not merge with its
    // neighbours.
    Crystal(c, {80, 80}, {96, 54}, 14, Shift(ore, 8), 2.5f);
    Sparkle(c, {70, 36}, 9);
}

void ScrapBone(PixelCanvas& c)
{
    Ground(c, {64, 104}, 44);
    const Color bone = Hex(0xeadcc0);
    const Shape shaft = Capsule({34, 88}, {82, 46}, 9);
    const Shape knob = Union(Circle({26, 92}, 11), Circle({36, 100}, 10));
    const Shape broken = Polygon({{76, 40}, {90, 30}, {86, 44}, {98, 40}, {90, 56}, {78, 58}});
    // Shaft, knob and splintered end are united before drawing, which gives the bone one outline
    // without ink lines at the joints.
    Draw(c, Union({shaft, knob, broken}), bone, {.outline = 3.5f, .bevel = 6, .rim = 0.5f});
    Fill(c, Capsule({50, 72}, {62, 62}, 1.5f), WithAlpha(Darker(bone, 0.4f), 0.7f));
    Fill(c, Capsule({66, 64}, {72, 54}, 1.2f), WithAlpha(Darker(bone, 0.4f), 0.7f));
    Draw(c, Polygon({{94, 74}, {104, 70}, {100, 80}}), bone, {.outline = 2, .bevel = 2});
}

void Eggshell(PixelCanvas& c)
{
    Ground(c, {64, 106}, 40);
    const Color shell = Hex(0xf2e6cc);
    // The lower half of an egg with a zigzag broken rim, and a loose piece.
    std::vector<Vec2> rim;
    // Nine points from x = 28 to 100 alternate between y = 44 and 54 and make the broken edge. The
    // ends match the width of the egg, 64 less and plus 36.
    for (int i = 0; i <= 8; ++i) rim.push_back({28.f + i * 9, i % 2 ? 54.f : 44.f});
    std::vector<Vec2> body = rim;
    // The loop continues from the rim's right end around the bottom and back to the left, so the
    // points form a closed outline. It sags to y = 112 at the lowest point.
    for (int i = 0; i <= 20; ++i) body.push_back(Polar({64, 66}, 36, kPi * i / 20) + Vec2{0, 4 + 6 * std::sin(kPi * i / 20)});
    // The polygon lies outside the ellipse at the bottom, whose lowest point is 108, so the
    // ellipse gives the smooth shell and the polygon only cuts the zigzag top.
    const Shape half = Intersect(Ellipse({64, 70}, {36, 38}), Polygon(body));
    Draw(c, half, Noisy(shell, Darker(shell, 0.1f), 10, 4), {.outline = 3.5f, .bevel = 8, .rim = 0.5f});
    // The shallow ellipse near the rim, clipped to the shell, suggests the shaded inside of the
    // bowl.
    Fill(c, Intersect(half, Ellipse({64, 50}, {36, 8})), Hex(0xcfbf9e));
    for (Vec2 p : {Vec2{46, 82}, Vec2{76, 92}, Vec2{84, 72}}) Fill(c, Ellipse(p, {4, 3}), Hex(0xc0a47a));
    Draw(c, Polygon({{92, 30}, {110, 36}, {100, 46}, {88, 42}}), shell, {.outline = 3, .bevel = 3});
}

void Claw(PixelCanvas& c)
{
    Ground(c, {64, 108}, 36);
    std::vector<Vec2> outer, inner;
    for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.f;
        // The outer edge sweeps from 189 to 288 degrees while its radius shrinks from 56 to 48.
        outer.push_back(Polar({76, 84}, 56 - 8 * t, kPi * (1.05f + 0.55f * t)));
    }
    // The inner edge is walked backwards, from tip to root, so that appending it to the outer edge
    // closes the outline without crossing it.
    for (int i = 16; i >= 0; --i) {
        const float t = i / 16.f;
        // The gap between the edges narrows towards the tip: the inner radius is 31 at the root
        // and 47 at the tip, against 56 and 48 outside. With the shifted centre, the claw is about
        // 29 wide at the root and 4 at the tip.
        inner.push_back(Polar({80, 84}, (56 - 8 * t) - 24 * (1 - t) - 1, kPi * (1.05f + 0.55f * t) + 0.02f * (1 - t)));
    }
    std::vector<Vec2> claw = outer;
    claw.insert(claw.end(), inner.begin(), inner.end());
    Draw(c, Polygon(claw), eng::LinearGradient({20, 90}, {80, 30}, Hex(0xe8dcc4), Hex(0x6a5a4a)), {.outline = 3.5f, .bevel = 6, .rim = 0.6f});
    Draw(c, Box({16, 84, 34, 22}, 8), Hex(0x8a6a4a), {.outline = 3, .bevel = 4});
    Sparkle(c, {78, 34}, 8);
}

void Skull(PixelCanvas& c)
{
    Ground(c, {64, 108}, 42);
    const Color bone = Hex(0xeee2c8);
    const Shape cranium = SmoothUnion(Ellipse({64, 54}, {36, 32}), Box({42, 62, 44, 34}, 10), 10);
    const Shape horns = Union(Tapered({34, 40}, {14, 18}, 8, 3), Tapered({94, 40}, {114, 18}, 8, 3));
    // The horns are painted before the skull so that it covers their roots.
    Draw(c, horns, Hex(0xb8a07a), {.outline = 3, .bevel = 4, .rim = 0.5f});
    Draw(c, cranium, bone, {.outline = 3.5f, .bevel = 8, .rim = 0.5f});
    for (float x : {50.f, 78.f}) Fill(c, Ellipse({x, 58}, {9, 10}), Hex(0x3a2a24));
    Fill(c, Polygon({{64, 70}, {59, 80}, {69, 80}}), Hex(0x3a2a24));
    // Steps of 7 from 50 to 78 give five teeth. These values are exact as floats, so the
    // comparison does include the last one.
    for (float x = 50; x <= 78; x += 7) Fill(c, Box({x - 2.5f, 86, 5, 8}, 1.5f), Darker(bone, 0.2f));
    Fill(c, Capsule({46, 30}, {56, 38}, 1.5f), WithAlpha(Darker(bone, 0.4f), 0.6f));
}

// One cluster serves three items: drops adds a bead of water at the lower right, and lava darkens
// the rock and adds glowing cracks to it.
void GlowCluster(PixelCanvas& c, Color colour, bool drops, bool lava)
{
    Light(c, {64, 58}, 64, WithAlpha(colour, 0.5f));
    Ground(c, {64, 108}, 44);
    Nugget(c, {64, 92}, 30, lava ? Hex(0x4a2a24) : Hex(0x5a5660), 37, 3);
    if (lava)
        for (const auto& seg : std::vector<std::vector<Vec2>>{{{40, 92}, {54, 98}, {66, 92}}, {{70, 100}, {82, 94}, {90, 98}}}) {
            // The cracks are painted on the rock before the crystals, whose feet may then cover
            // them.
            Glow(c, Path(seg, 2), 6, WithAlpha(colour, 0.8f));
            Fill(c, Path(seg, 2.4f), Hex(0xffd060));
        }
    Crystal(c, {50, 88}, {32, 40}, 18, Shift(colour, -8), 3);
    Crystal(c, {78, 88}, {98, 44}, 18, Shift(colour, 8), 3);
    // The middle crystal is the tallest and stands in front, so it is painted after the other two.
    // Their colours are shifted by 8 in opposite directions to keep the three apart.
    Crystal(c, {64, 90}, {64, 18}, 26, colour, 3);
    if (drops) Draw(c, Union(Circle({100, 96}, 6), Polygon({{94.5f, 93}, {100, 82}, {105.5f, 93}})), Hex(0x8fd8ff), {.outline = 2, .bevel = 2, .gloss = 0.6f});
    Sparkle(c, {56, 30}, 10);
    Sparkle(c, {92, 62}, 6);
}

void AncientStone(PixelCanvas& c)
{
    Ground(c, {64, 108}, 44);
    const Shape slab = Rough(Polygon({{24, 40}, {46, 22}, {96, 24}, {108, 54}, {100, 98}, {34, 102}}), 2, 8, 5);
    Draw(c, slab, Banded(Hex(0x6a5a4e), Hex(0x4a3c34), {0.2f, 1}, 12, 10, 9), {.outline = 3.5f, .bevel = 10, .rim = 0.6f});
    std::vector<Vec2> spiral;
    // The radius grows from 4 to about 30 while the angle reaches 12.24 radians, almost two full
    // turns, which keeps the carving within the slab.
    for (int i = 0; i <= 36; ++i) spiral.push_back(Polar({66, 62}, 4 + i * 0.72f, i * 0.34f));
    Fill(c, Path(spiral, 5), Hex(0x2e221e));
    Glow(c, Path(spiral, 2), 8, WithAlpha(Hex(0xf0c050), 0.6f));
    Fill(c, Path(spiral, 2.2f), Hex(0xf0c050));
    Sparkle(c, {40, 36}, 8);
}

void WhiteStone(PixelCanvas& c)
{
    Light(c, kMid, 60, WithAlpha(Hex(0xfff4f8), 0.45f));
    Ground(c, {64, 108}, 40);
    // Three arcs above the stone, at radii 44, 52 and 60, grow thinner and fainter outwards like a
    // ringing sound. The stone comes after them.
    for (int k = 0; k < 3; ++k) Fill(c, Arc({64, 66}, 44.f + k * 8, 2.2f - k * 0.5f, -2.6f, -0.55f), WithAlpha(Hex(0xfffaf0), 0.7f - k * 0.2f));
    Nugget(c, {64, 70}, 36, Hex(0xf6f2ec), 55, 3.5f);
    Fill(c, Ellipse({70, 80}, {16, 7}), WithAlpha(Hex(0xcfe8ff), 0.45f));
    Fill(c, Ellipse({56, 88}, {10, 4}), WithAlpha(Hex(0xffd6f0), 0.45f));
    Sparkle(c, {48, 52}, 11);
    Sparkle(c, {90, 58}, 7);
}

// Chooses the drawing for an item number. The numbers are those that RegisterItemPictures
// registers, 0 to 35, and any other leaves the canvas as it was.
void PaintItem(PixelCanvas& c, int id)
{
    switch (id) {
    case 0: Coins(c); break;
    case 1:
        // The small stone overlaps the large one, so it is painted second; different seeds give
        // them unlike outlines.
        Ground(c, {64, 106}, 46);
        Nugget(c, {58, 70}, 40, Hex(0x9a928a), 11, 3.5f);
        Nugget(c, {96, 92}, 16, Hex(0x8a827a), 12, 3);
        break;
    case 2: MetalChunk(c, Hex(0x7d8898), 13, true); break;
    case 3: CopperNuggets(c); break;
    case 4: SilverNugget(c); break;
    case 5: GoldBar(c); break;
    case 6: BrittleWood(c); break;
    case 7:
        Ground(c, {64, 100}, 48);
        Log(c, {30, 76}, {100, 58}, 22, Hex(0xd39a5e), Hex(0x7a4e2e), 7, false);
        break;
    case 8:
        Ground(c, {64, 104}, 48);
        Log(c, {26, 62}, {100, 52}, 18, Hex(0x9a6034), Hex(0x4a2e1e), 8, false);
        Log(c, {28, 92}, {108, 84}, 16, Hex(0x8a5430), Hex(0x4a2e1e), 9, false);
        break;
    case 9:
        Ground(c, {64, 100}, 48);
        Log(c, {30, 78}, {100, 66}, 22, Hex(0xe0a868), Hex(0x6e4a2a), 10, false);
        // The sprout is painted after the log so that it stands on the bark.
        Sprout(c, {48, 58}, 16, Hex(0x7fc04a));
        break;
    case 10: Bundle(c, Hex(0xc0603e), Hex(0x5a2a1e), Hex(0xd9b46a)); break;
    // Turning an eight-sided stone by pi / 8 is half of its 45-degree step, which puts flat sides
    // where the corners would be.
    case 11: MagicStone(c, Hex(0xe8404a), 8, kPi / 8, 0); break;
    case 12: MagicStone(c, Hex(0xff9a2a), 6, 0, 1); break;
    case 13: MagicStone(c, Hex(0x4fd07a), 5, 0, 2); break;
    case 14: MagicStone(c, Hex(0xb55ae8), 4, 0, 3); break;
    case 15: PaperRoll(c, Hex(0xf2e4c4), Hex(0xc04a3a), false); break;
    case 16: PaperRoll(c, Hex(0xb07a4a), Hex(0x6a3e22), true); break;
    case 17: EnchantedSheet(c); break;
    case 18: Root(c); break;
    case 19: WitheredFruit(c); break;
    case 20: Mushroom(c, {64, 106}, 70, Hex(0xc98a5a), Hex(0xf0e2c8), 0); break;
    case 21:
        Ground(c, {64, 110}, 30);
        // The stem is a wide ink path under a narrower green one, so 1.75 pixels of ink show on
        // either side. Leaves and flower follow and cover its bare edges.
        Fill(c, Path({{64, 108}, {62, 80}, {66, 56}}, 7), kInk);
        Fill(c, Path({{64, 108}, {62, 80}, {66, 56}}, 3.5f), Hex(0x5a9a3a));
        Draw(c, Leaf({63, 92}, {36, 78}, 14), Hex(0x6fb04a), {.outline = 2.5f, .bevel = 3});
        Draw(c, Leaf({63, 86}, {92, 74}, 14), Hex(0x7fc04a), {.outline = 2.5f, .bevel = 3});
        LampFlower(c, {66, 46}, 22, Hex(0xffd86a));
        break;
    case 22: FrostMushroom(c); break;
    case 23: SnowBlossom(c); break;
    // For the three ores the seed equals the item number, which gives each its own rock.
    case 24: OreRock(c, Hex(0x4fd08d), 24); break;
    case 25: OreRock(c, Hex(0x4f86e8), 25); break;
    case 26: OreRock(c, Hex(0xe0443a), 26); break;
    case 27: ScrapBone(c); break;
    case 28: Eggshell(c); break;
    case 29: Claw(c); break;
    case 30: Skull(c); break;
    case 31: GlowCluster(c, Hex(0x6dff8a), false, false); break;
    case 32: GlowCluster(c, Hex(0x4fb8ff), true, false); break;
    case 33: GlowCluster(c, Hex(0xff7030), false, true); break;
    case 34: AncientStone(c); break;
    case 35: WhiteStone(c); break;
    default: break;
    }
}

}  // namespace

// Registers one painter per item and per pickaxe. The count of 36 has to grow along with the cases
// in PaintItem, because an item without a case would be registered as an empty picture.
void RegisterItemPictures(eng::Pictures& pictures)
{
    for (int id = 0; id < 36; ++id)
        pictures.AddDrawn(pic::Item(id), kIconPixels, kIconPixels, [id](PixelCanvas& c) { PaintItem(c, id); });
    for (int kind = 0; kind < 3; ++kind)
        pictures.AddDrawn(pic::Pickaxe(kind), kIconPixels, kIconPixels, [kind](PixelCanvas& c) {
            // The three kinds share this shadow and the same line from (24, 108) to (88, 40), so
            // they appear in the same pose and only the tool differs.
            Ground(c, {64, 112}, 40);
            Tool(c, kind, {24, 108}, {88, 40}, 0.82f);
        });
}

}  // namespace art
