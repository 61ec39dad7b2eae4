// Artifacts: the unique finds of the mines. Each is drawn as the thing its name says
// (a fruit, a seal, a ring, a book, a map of a mine...), from shared brushes set by
// colour and shape; the rarest glow softly behind.
#include <cmath>
#include <functional>
#include <vector>

#include "art/ArtFamilies.h"
#include "art/ArtKit.h"
#include "art/GameArt.h"
#include "art/ObjectArt.h"
#include "engine/pictures/Pictures.h"
#include "ui/PictureNames.h"

namespace art {

namespace {

// The painters build their shapes around this centre, in coordinates that run about 0 to 128 with
// y growing downwards. An angle of -kPi / 2 therefore points up, and angles from kPi to 2 * kPi
// cover the upper half of a circle.
const Vec2 kMid{64, 64};
const Look kSoft{.outline = 3.5f, .bevel = 8, .rim = 0.55f, .gradient = 0.25f};
const Look kShiny{.outline = 3.5f, .bevel = 7, .rim = 0.65f, .gradient = 0.25f, .gloss = 0.45f};
const Color kGold = Hex(0xf0b429);
const Color kBronze = Hex(0xb8793a);
const Color kSilver = Hex(0xc8d2e0);

// Rarity 1 to 7 of artifacts 0 to 62, as the catalogue gives them.
constexpr int kRarity[63] = {1, 1, 1, 2, 1, 3, 1, 1, 6, 1, 5, 5, 4, 2, 3, 4, 5, 6, 7, 2, 1,
                             3, 2, 1, 3, 1, 1, 3, 4, 5, 6, 4, 4, 5, 6, 3, 3, 4, 4, 4, 5, 5,
                             5, 6, 6, 6, 3, 2, 2, 3, 3, 3, 1, 1, 1, 1, 1, 1, 7, 3, 5, 6, 7};

// ---- Fruit, plants and creatures ----

void Fruit(PixelCanvas& c, Color skin, bool peach)
{
    Ground(c, {64, 110}, 34);
    // Two circles of radius 30 set 22 apart and blended give the peach its two lobes, and the dark
    // seam below runs down between them. The other fruit blends a wide ellipse with a small circle
    // at the top, which narrows it towards the stalk.
    const Shape body = peach ? SmoothUnion(Circle({54, 70}, 30), Circle({76, 70}, 30), 12)
                             : SmoothUnion(Ellipse({64, 72}, {36, 33}), Circle({64, 52}, 18), 16);
    Draw(c, body, skin, kShiny);
    if (peach) Fill(c, Path({{64, 44}, {60, 70}, {64, 98}}, 2.5f), WithAlpha(Darker(skin, 0.35f), 0.7f));
    // Ink first, then the same line thinner in colour: the ink left showing on both sides is the
    // outline. Several strokes in this file get their outline this way, while Draw takes one from
    // its Look.
    Fill(c, Capsule({64, 44}, {68, 26}, 3.5f), kInk);
    Fill(c, Capsule({64, 44}, {68, 26}, 2), Hex(0x6a4a2e));
    Draw(c, Leaf({68, 32}, {96, 24}, 16), Hex(0x6fbf4a), {.outline = 2.5f, .bevel = 4});
    Fill(c, Capsule({72, 31}, {90, 26}, 1), Hex(0x4a8a2e));
}

// The fuse, its glow and its spark share one end point: the path stops at {82, 20} and the light
// and star sit at {84, 18}, so they have to move together.
void BombFruit(PixelCanvas& c)
{
    Ground(c, {64, 112}, 34);
    Draw(c, Circle({62, 74}, 34), Hex(0x4a3a5a), kShiny);
    for (int k = 0; k < 5; ++k) Fill(c, Arc({62, 74}, 34, 2, -1.2f + k * 0.5f, -1.0f + k * 0.5f), WithAlpha(Hex(0x8a6aa0), 0.6f));
    for (Vec2 p : {Vec2{50, 66}, Vec2{74, 86}, Vec2{60, 92}}) Fill(c, Circle(p, 4), Hex(0xe0483a));
    Draw(c, Box({56, 36, 14, 8}, 2), Hex(0x8a7a6a), {.outline = 2.5f, .bevel = 2});
    Fill(c, Path({{63, 36}, {70, 24}, {82, 20}}, 5), kInk);
    Fill(c, Path({{63, 36}, {70, 24}, {82, 20}}, 2.5f), Hex(0xd9b46a));
    Light(c, {84, 18}, 18, WithAlpha(Hex(0xffb040), 0.9f));
    Fill(c, Star({84, 18}, 10, 4, 6), Hex(0xffe070));
}

// Painted from back to front: stem, leaves, bloom, folds. The bloom's circle and ellipse are
// joined before drawing, so one outline runs round both, and the bloom hides the top of the stem
// at {64, 60}.
void Rose(PixelCanvas& c)
{
    Ground(c, {64, 114}, 28);
    Fill(c, Path({{64, 112}, {60, 80}, {64, 60}}, 7), kInk);
    Fill(c, Path({{64, 112}, {60, 80}, {64, 60}}, 3.5f), Hex(0x4a8a3a));
    Draw(c, Leaf({61, 92}, {36, 80}, 16), Hex(0x5aa04a), {.outline = 2.5f, .bevel = 3});
    Draw(c, Leaf({61, 84}, {88, 76}, 14), Hex(0x6ab05a), {.outline = 2.5f, .bevel = 3});
    const Color petal = Hex(0xf8f4f0);
    Draw(c, Union(Circle({64, 46}, 26), Ellipse({64, 56}, {30, 18})), petal, {.outline = 3.5f, .bevel = 8, .rim = 0.5f});
    // Three arcs of radius 18, 12 and 6 each sweep 1.2 kPi, and each starts 0.3 kPi after the one
    // outside it. The turning gaps make the petals look wound round the centre.
    for (int k = 0; k < 3; ++k) Fill(c, Arc({64, 48}, 18.f - k * 6, 3, kPi * (0.9f + k * 0.3f), kPi * (2.1f + k * 0.3f)), Hex(0xd8cfd8));
    Fill(c, Circle({64, 46}, 4), Hex(0xe8dce8));
    Sparkle(c, {88, 28}, 8);
}

void Bean(PixelCanvas& c)
{
    Light(c, kMid, 56, WithAlpha(Hex(0x9aff7a), 0.35f));
    Ground(c, {64, 110}, 36);
    const Shape bean = SmoothUnion(Circle({48, 72}, 26), Circle({80, 58}, 24), 20);
    // Taking a circle out of the lower edge gives the bean its hollow; it is cut before drawing,
    // so outline and bevel follow the hollow too.
    Draw(c, Minus(bean, Circle({72, 90}, 14)), Hex(0x6ac04a), kShiny);
    std::vector<Vec2> swirl;
    // The radius grows from 3 to about 19 while the angle runs from 0 to 11.6, so the spiral makes
    // nearly two turns. More steps would lengthen it, not just smooth it, since both values depend
    // on i.
    for (int i = 0; i < 30; ++i) swirl.push_back(Polar({62, 64}, 3 + i * 0.55f, i * 0.4f));
    Fill(c, Path(swirl, 3), Hex(0xeaff9a));
    Fill(c, Path({{86, 40}, {92, 24}, {102, 20}}, 5), kInk);
    Fill(c, Path({{86, 40}, {92, 24}, {102, 20}}, 2.5f), Hex(0x6ac04a));
    Draw(c, Leaf({96, 22}, {112, 30}, 10), Hex(0x8ad05a), {.outline = 2, .bevel = 2});
}

void BigLeaf(PixelCanvas& c)
{
    Light(c, kMid, 60, WithAlpha(Hex(0xb0ff8a), 0.5f));
    Ground(c, {64, 112}, 30);
    const Vec2 base{36, 104}, tip{96, 18};
    Draw(c, Leaf(base, tip, 58), eng::LinearGradient(base, tip, Hex(0x3a9a4a), Hex(0xa8f07a)), kSoft);
    Fill(c, Capsule(base, tip, 2), Hex(0xe8ffc8));
    // Counting from 1 to 5 sixths leaves base and tip without veins. At k = 3 the point on the rib
    // is {66, 61}, and the veins run from there to {48, 59} and {78, 73}. The divisor must stay a
    // float, or each step would round down to 0.
    for (int k = 1; k < 6; ++k) {
        const Vec2 m = Lerp(base, tip, k / 6.f);
        Fill(c, Capsule(m, m + Vec2{-18, -2}, 1.3f), WithAlpha(Hex(0xe8ffc8), 0.8f));
        Fill(c, Capsule(m, m + Vec2{12, 12}, 1.3f), WithAlpha(Hex(0xe8ffc8), 0.8f));
    }
    Fill(c, Capsule({30, 112}, {38, 102}, 3), Hex(0x6a4a2e));
    Sparkle(c, {92, 34}, 9);
    Sparkle(c, {40, 60}, 6);
}

// The sprout is drawn after the seed and starts at {64, 48}, just under the seed's top edge at y =
// 44, so it seems to break out of the shell. Moving the ellipse means moving the sprout and the
// crease with it.
void Seed(PixelCanvas& c)
{
    Light(c, kMid, 60, WithAlpha(Hex(0xffe08a), 0.5f));
    Ground(c, {64, 110}, 30);
    Draw(c, Ellipse({64, 76}, {26, 32}), eng::LinearGradient({50, 50}, {80, 104}, Hex(0xffe48a), Hex(0xb87a2a)), kShiny);
    Fill(c, Path({{64, 46}, {60, 76}, {64, 106}}, 2), WithAlpha(Hex(0x8a5a2a), 0.6f));
    Sprout(c, {64, 48}, 16, Hex(0x7fd04a));
    Sparkle(c, {90, 60}, 8);
}

void Mandragora(PixelCanvas& c)
{
    Ground(c, {64, 116}, 30);
    const Color root = Hex(0xd8b88a);
    // Body and four limbs are joined into one shape before drawing. Drawn one by one, each would
    // bring its own outline and ink lines would cross the joints.
    const Shape body = Union({Ellipse({64, 74}, {22, 28}), Tapered({50, 94}, {40, 114}, 8, 3), Tapered({76, 94}, {86, 112}, 8, 3),
                              Tapered({46, 70}, {26, 86}, 6, 3), Tapered({82, 70}, {102, 82}, 6, 3)});
    Draw(c, body, root, kSoft);
    for (float x : {56.f, 72.f}) Fill(c, Ellipse({x, 70}, {3.5f, 4.5f}), kInk);
    Fill(c, Ellipse({64, 84}, {6, 5}), kInk);
    Fill(c, Ellipse({64, 86}, {3.5f, 2.5f}), Hex(0xc0504a));
    for (float a : {-0.5f, 0.f, 0.5f}) Draw(c, Leaf({64, 48}, Polar({64, 48}, 34, -kPi / 2 + a), 14), Hex(0x5ab04a), {.outline = 2.5f, .bevel = 3});
    Fill(c, Capsule({48, 62}, {54, 60}, 1.2f), kInk);
    Fill(c, Capsule({74, 60}, {80, 62}, 1.2f), kInk);
}

void Carrot(PixelCanvas& c)
{
    Ground(c, {64, 114}, 26);
    const Shape body = Polygon({{40, 44}, {88, 44}, {70, 114}, {62, 116}});
    Draw(c, Union(body, Ellipse({64, 46}, {24, 10})), eng::LinearGradient({40, 44}, {88, 110}, Hex(0x6ab0ff), Hex(0x2a5ac0)), kShiny);
    for (float y : {62.f, 78.f, 94.f}) Fill(c, Capsule({52 + (y - 44) * 0.2f, y}, {62, y + 2}, 1.5f), WithAlpha(Hex(0x1a3a8a), 0.7f));
    for (float a : {-0.6f, -0.2f, 0.2f, 0.6f}) Draw(c, Leaf({64, 40}, Polar({64, 40}, 30, -kPi / 2 + a), 10), Hex(0x5ab04a), {.outline = 2.5f, .bevel = 3});
}

void Egg(PixelCanvas& c)
{
    Light(c, kMid, 58, WithAlpha(Hex(0xd08aff), 0.4f));
    Ground(c, {64, 112}, 30);
    const Shape egg = SmoothUnion(Ellipse({64, 76}, {30, 32}), Ellipse({64, 54}, {22, 26}), 14);
    Draw(c, egg, Hex(0xeadcf4), kShiny);
    for (Vec2 p : {Vec2{50, 64}, Vec2{74, 52}, Vec2{78, 84}, Vec2{56, 92}, Vec2{64, 38}}) Fill(c, Rough(Circle(p, 6), 1.5f, 4, 3), Hex(0x9a5ad0));
    Fill(c, Path({{40, 76}, {50, 72}, {56, 80}, {64, 74}}, 2), kInk);
}

void DarkFlower(PixelCanvas& c)
{
    Light(c, {64, 50}, 58, WithAlpha(Hex(0x9a3aff), 0.5f));
    Ground(c, {64, 114}, 26);
    Fill(c, Path({{64, 112}, {66, 84}, {64, 64}}, 7), kInk);
    Fill(c, Path({{64, 112}, {66, 84}, {64, 64}}, 3.5f), Hex(0x3a4a3a));
    Draw(c, Leaf({65, 94}, {90, 84}, 12), Hex(0x3a5a4a), {.outline = 2.5f, .bevel = 3});
    // Six petals stand 60 degrees apart, the first straight up. Each is painted over the ones
    // before it, and the glowing heart comes last to cover the point where their bases meet.
    for (int k = 0; k < 6; ++k)
        Draw(c, Leaf({64, 50}, Polar({64, 50}, 34, k * kPi / 3 - kPi / 2), 20), Hex(0x3a2448), {.outline = 3, .bevel = 5, .rim = 0.6f});
    Glow(c, Circle({64, 50}, 8), 10, WithAlpha(Hex(0xd070ff), 0.9f));
    Fill(c, Circle({64, 50}, 7), Hex(0xe8a0ff));
}

void Tail(PixelCanvas& c)
{
    Ground(c, {64, 112}, 40);
    std::vector<Vec2> spine;
    // Eight points wind inwards: the distance from {60, 62} falls from 40 to 22.5 while the angle
    // goes from 0.85 kPi back to -0.55 kPi, from the left, under the centre and up the right side
    // to just past the top.
    for (int i = 0; i <= 7; ++i) spine.push_back(Polar({60, 62}, 40 - i * 2.5f, kPi * (0.85f - i * 0.2f)));
    for (std::size_t i = 0; i < spine.size(); ++i)
        Draw(c, Circle(spine[i], 16 - i * 1.3f), i % 2 ? Hex(0x7a4aa0) : Hex(0x8a5ab0), {.outline = 3, .bevel = 5, .rim = 0.6f});
    // Sting and drop are placed relative to the last spine point, about {56, 40}, so they follow a
    // change of the curl. The sting's tip is at end + {20, 14} and the drop hangs just below it.
    const Vec2 end = spine.back();
    Draw(c, Polygon({end + Vec2{-8, -4}, end + Vec2{8, -6}, end + Vec2{20, 14}}), Hex(0xb8e05a), kShiny);
    Draw(c, Union(Circle(end + Vec2{22, 26}, 4.5f), Polygon({end + Vec2{18, 24}, end + Vec2{22, 16}, end + Vec2{26, 24}})), Hex(0x9ae04a), {.outline = 2, .bevel = 2, .gloss = 0.6f});
    for (std::size_t i = 0; i + 1 < spine.size(); ++i) Fill(c, Circle(spine[i] + Vec2{-3, -5}, 2.5f), Hex(0xb8e05a));
}

void Larva(PixelCanvas& c)
{
    Light(c, kMid, 60, WithAlpha(Hex(0xffe0f0), 0.45f));
    Ground(c, {64, 112}, 38);
    const Color skin = Hex(0xf6e0c8);
    // Counting down paints the smallest segment, radius 10, first and the largest, radius 16,
    // last, each over the one before. The smallest ends up beneath the head, which is drawn next
    // and hides it.
    for (int i = 4; i >= 0; --i) Draw(c, Circle(Polar({66, 76}, 24, kPi * (0.1f + i * 0.28f)), 16 - i * 1.5f), skin, kSoft);
    Draw(c, Circle({50, 54}, 22), skin, kShiny);
    for (float x : {42.f, 58.f}) {
        Fill(c, Ellipse({x, 52}, {5, 6.5f}), kInk);
        Fill(c, Circle({x - 1.5f, 50}, 2), Hex(0xffffff));
    }
    Fill(c, Ellipse({37, 60}, {4, 2.5f}), Hex(0xffa0a8));
    Fill(c, Ellipse({63, 60}, {4, 2.5f}), Hex(0xffa0a8));
    Fill(c, Arc({50, 58}, 4, 1.8f, 0.3f, 2.8f), kInk);
    Draw(c, Tapered({40, 36}, {32, 22}, 4, 2), Hex(0xd8c0a8), {.outline = 2, .bevel = 2});
    Draw(c, Tapered({58, 34}, {64, 20}, 4, 2), Hex(0xd8c0a8), {.outline = 2, .bevel = 2});
}

// ---- Jewellery ----

void Chain(PixelCanvas& c, Vec2 a, Vec2 b, float sag, Color metal)
{
    // The fraction t includes both ends, so 13 links are drawn. 4 * t * (1 - t) is 0 at the ends
    // and 1 in the middle, so sag is exactly the drop at the centre: a chain at y = 16 with sag 34
    // hangs down to y = 50.
    for (int i = 0; i <= 12; ++i) {
        const float t = i / 12.f;
        const Vec2 p = Lerp(a, b, t) + Vec2{0, sag * 4 * t * (1 - t)};
        Fill(c, Ring(p, 2.6f, 2.6f), kInk);
        Fill(c, Ring(p, 2.4f, 1.4f), metal);
    }
}

// Style 1 is a fang on a cord and returns before the chain is drawn; 0 is a gem set in gold, and 2
// a carved stone with bronze fittings.
void Pendant(PixelCanvas& c, int style)
{
    Ground(c, {64, 114}, 26);
    const Color metal = style == 2 ? kBronze : kGold;
    if (style == 1) {
        // A fang on a cord with beads.
        Fill(c, Path({{22, 14}, {40, 44}, {64, 56}, {88, 44}, {106, 14}}, 5), kInk);
        Fill(c, Path({{22, 14}, {40, 44}, {64, 56}, {88, 44}, {106, 14}}, 2.5f), Hex(0x8a5a34));
        for (Vec2 p : {Vec2{44, 48}, Vec2{84, 48}}) Draw(c, Circle(p, 6), Hex(0xc0503a), {.outline = 2.5f, .bevel = 2, .gloss = 0.5f});
        Draw(c, Polygon({{52, 58}, {76, 58}, {66, 110}, {62, 110}}), eng::LinearGradient({52, 58}, {66, 110}, Hex(0xfaf0dc), Hex(0xc8b490)), kSoft);
        Draw(c, Box({52, 52, 24, 10}, 3), Hex(0x6a4a2e), {.outline = 2.5f, .bevel = 2});
        return;
    }
    // The chain's lowest point is {64, 50}, which the loops of both pendants below cover; a
    // different sag would leave them hanging loose.
    Chain(c, {26, 16}, {102, 16}, 34, metal);
    const Vec2 o{64, 78};
    if (style == 0) {
        Draw(c, Union(Ellipse(o, {24, 28}), Circle({64, 50}, 6)), metal, kShiny);
        Gem(c, o, 17, Hex(0xe8283a), 8, kPi / 8, 2.5f);
    } else {
        Draw(c, Circle(o, 30), Hex(0x8a8a7a), kSoft);
        Fill(c, Ring(o, 24, 3), metal);
        const Shape glyph = Union({Capsule(o + Vec2{0, -14}, o + Vec2{0, 14}, 3), Capsule(o + Vec2{-12, -4}, o + Vec2{12, -4}, 3),
                                   Arc(o, 10, 3, 0.3f, 2.8f)});
        // A darker copy grown by 1.5 under the glyph leaves a thin dark edge, which makes the
        // lines look cut into the stone.
        Fill(c, Grow(glyph, 1.5f), Darker(Hex(0x8a8a7a), 0.5f));
        Fill(c, glyph, Hex(0x6fd6c8));
        Draw(c, Circle({64, 46}, 6), metal, {.outline = 2.5f, .bevel = 2});
    }
}

void Band(PixelCanvas& c, Vec2 o, Vec2 r, float thick, Color metal)
{
    const Shape band = Minus(Ellipse(o, r), Ellipse(o + Vec2{0, thick * 0.15f}, {r.x - thick, r.y - thick * 0.8f}));
    Draw(c, band, eng::LinearGradient(o + Vec2{-r.x, -r.y}, o + Vec2{r.x, r.y}, Lighter(metal, 0.35f), Darker(metal, 0.25f)), kShiny);
}

void FingerRing(PixelCanvas& c, int style)
{
    Ground(c, {64, 110}, 34);
    const Vec2 o{64, 76};
    if (style == 0) {
        // Wings either side of a gold band.
        for (int side : {-1, 1}) {
            for (int k = 0; k < 3; ++k) {
                // side mirrors the wing by flipping the x offsets. The first right-hand feather
                // runs from {88, 68} to {122, 46}; the next two start lower and are shorter and
                // narrower. The band is drawn afterwards and covers the roots.
                const Vec2 base = o + Vec2{side * 24.f, -8.f + k * 6};
                Draw(c, Leaf(base, base + Vec2{side * (34.f - k * 6), -22.f + k * 8}, 14 - k * 2.f), Hex(0xffffff), {.outline = 2.5f, .bevel = 3});
            }
        }
        Band(c, o, {28, 24}, 8, kGold);
        Gem(c, o + Vec2{0, -26}, 9, Hex(0x8ad8ff), 6, 0, 2.5f);
    } else if (style == 1) {
        Glow(c, Ring(o + Vec2{0, -40}, 14, 3), 8, WithAlpha(Hex(0xfff4b0), 0.8f));
        Fill(c, Intersect(Ring(o + Vec2{0, -42}, 16, 4), Box({40, 26, 48, 12}, 0)), Hex(0xfff4b0));
        Band(c, o, {28, 24}, 8, kSilver);
        Draw(c, Union(Box({60, 40, 8, 20}, 2), Box({54, 46, 20, 7}, 2)), Hex(0xfffaf0), {.outline = 2.5f, .bevel = 3, .gloss = 0.5f});
        Sparkle(c, {90, 54}, 9);
    } else {
        Band(c, o, {28, 24}, 10, kBronze);
        for (float a : {2.6f, 3.2f, 3.8f}) Fill(c, Capsule(Polar(o, 24, a), Polar(o, 20, a + 0.1f), 1.5f), Darker(kBronze, 0.5f));
        Draw(c, Ellipse(o + Vec2{0, -24}, {12, 10}), Hex(0x4fb08a), kShiny);
        Fill(c, Ring(o + Vec2{0, -24}, 12, 2), kBronze);
    }
}

void Bracelet(PixelCanvas& c, bool pearls)
{
    Ground(c, {64, 108}, 40);
    const Vec2 o{64, 66};
    if (pearls) {
        for (int i = 0; i < 14; ++i) {
            // Polar takes a single radius, so points on this ellipse are worked out by hand.
            // Fourteen steps of 2 * kPi / 14 close the ring exactly, and each bead is painted over
            // the one before it.
            const float a = i * 2 * kPi / 14 + 0.1f;
            const Vec2 p{o.x + 38 * std::cos(a), o.y + 26 * std::sin(a)};
            Draw(c, Circle(p, 9), Hex(0x2e2a3a), {.outline = 2.5f, .bevel = 4, .rim = 0.7f, .gloss = 0.7f});
            Fill(c, Circle(p + Vec2{-3, -3}, 2.2f), WithAlpha(Hex(0xe0d8ff), 0.9f));
        }
        Draw(c, Circle({64, 92}, 7), kGold, {.outline = 2.5f, .bevel = 2, .gloss = 0.5f});
    } else {
        Band(c, o, {42, 30}, 12, kBronze);
        for (int i = 0; i < 7; ++i) {
            // The stars go from 0.2 kPi to 0.8 kPi, the lower and therefore near side. Radii 36
            // and 24 are the band's outer 42 and 30 less half its thickness of 12, which keeps
            // them on the metal.
            const float a = kPi * (0.2f + i * 0.1f);
            const Vec2 p{o.x + 36 * std::cos(a), o.y + 24 * std::sin(a)};
            Fill(c, Star(p, 4, 2, 4), Darker(kBronze, 0.5f));
        }
        Draw(c, Ellipse({64, 92}, {10, 7}), Hex(0x3ac0b8), kShiny);
    }
}

// ---- Books, papers, maps ----

void Book(PixelCanvas& c, Color cover, bool golden)
{
    if (golden) Light(c, kMid, 62, WithAlpha(Hex(0xffe07a), 0.55f));
    Ground(c, {66, 114}, 44);
    // Pages, then the cover over them, then the spine.
    Draw(c, Polygon({{30, 28}, {100, 24}, {104, 104}, {34, 110}}), Hex(0xf4ead4), {.outline = 3.5f, .bevel = 3});
    for (float y = 104; y < 110; y += 2.5f) Fill(c, Capsule({38, y}, {102, y - 5}, 0.6f), Hex(0xb8a888));
    const Shape front = Polygon({{26, 22}, {96, 18}, {98, 98}, {28, 104}});
    Draw(c, front, Noisy(cover, Darker(cover, 0.15f), 10, 3), kSoft);
    Draw(c, Box({20, 20, 14, 86}, 4), Darker(cover, 0.2f), {.outline = 3, .bevel = 4, .rim = 0.6f});
    for (float y : {32.f, 92.f}) Fill(c, Box({21, y, 12, 4}, 1), kGold);
    // Corner guards and the magic circle on the cover.
    Fill(c, Polygon({{84, 18}, {96, 18}, {96, 30}}), kGold);
    Fill(c, Polygon({{86, 99}, {98, 98}, {98, 87}}), kGold);
    const Vec2 o{62, 60};
    Fill(c, Ring(o, 20, 3), kGold);
    Fill(c, Star(o, 15, 6, golden ? 8 : 5), Hex(0xfff0b0));
    if (golden) {
        Gem(c, o, 7, Hex(0xe8283a), 6, 0, 2);
        Sparkle(c, {92, 20}, 11);
        Sparkle(c, {30, 100}, 7);
    } else {
        Fill(c, Circle(o, 4), cover);
    }
}

void Blueprint(PixelCanvas& c, Color sheet)
{
    Ground(c, {64, 112}, 44);
    // A sheet curling at its top, with the drawing of an anvil and hammer in white.
    Draw(c, Polygon({{22, 30}, {106, 24}, {104, 104}, {24, 108}}), Noisy(sheet, Darker(sheet, 0.12f), 12, 4), kSoft);
    Draw(c, Capsule({20, 26}, {108, 20}, 7), Lighter(sheet, 0.15f), {.outline = 3, .bevel = 4});
    const Color line = WithAlpha(Hex(0xf4f8ff), 0.9f);
    for (float x = 32; x < 100; x += 12) Fill(c, Capsule({x, 38}, {x, 100}, 0.5f), WithAlpha(Hex(0xffffff), 0.2f));
    for (float y = 40; y < 100; y += 12) Fill(c, Capsule({28, y}, {100, y}, 0.5f), WithAlpha(Hex(0xffffff), 0.2f));
    const Shape anvil = Union({Polygon({{36, 66}, {92, 66}, {84, 76}, {44, 76}}), Polygon({{36, 66}, {28, 60}, {44, 62}}), Box({52, 76, 24, 12}, 0),
                               Box({42, 88, 44, 8}, 2)});
    // Subtracting a copy shrunk by 2.2 leaves only the edge of the anvil. The parts were joined
    // first, so no lines show where they meet. The hammer head below is done by hand the same way:
    // 86.2 is 84 + 2.2 and 11.6 is 16 - 4.4.
    Fill(c, Minus(anvil, Grow(anvil, -2.2f)), line);
    Fill(c, Capsule({70, 58}, {92, 40}, 1.2f), line);
    Fill(c, Minus(Box({84, 32, 16, 10}, 2), Box({86.2f, 34.2f, 11.6f, 5.6f}, 1)), line);
    Draw(c, Circle({96, 96}, 8), Hex(0xe0483a), {.outline = 2.5f, .bevel = 2, .gloss = 0.4f});
}

// style picks the entry in both colour tables, so it must be 0 to 3. Lights come first, then
// handle and head; the extras of the switch go on after the finished head.
void Hammer(PixelCanvas& c, int style)
{
    Ground(c, {60, 114}, 38);
    const Color handle[] = {Hex(0x5a3a2a), Hex(0x6a3a7a), Hex(0xe8e0d0), Hex(0x8a5a34)};
    const Color head[] = {Hex(0xd84a2a), Hex(0xc8a040), Hex(0xf0f4fa), Hex(0x8a6a44)};
    const Vec2 grip{30, 110}, top{82, 40};
    if (style == 0) Light(c, top, 48, WithAlpha(Hex(0xff8030), 0.6f));
    if (style == 2) Light(c, top, 54, WithAlpha(Hex(0xfff0b0), 0.6f));
    Draw(c, Capsule(grip, top, 6), handle[style], {.outline = 3.5f, .bevel = 4, .rim = 0.5f});
    Draw(c, Circle(grip, 8), kGold, {.outline = 3, .bevel = 3, .gloss = 0.5f});
    // The handle runs from {30, 110} to {82, 40}, which leans about 0.64 radians from upright, so
    // turning the head by the same angle sets it square across the handle. The stripes of styles 1
    // and 2 use the same pivot and angle and must change with it.
    const Shape block = Turn(Box({56, 22, 52, 34}, style == 3 ? 14 : 5), top, 0.64f);
    Draw(c, block, head[style], kShiny);
    switch (style) {
    case 0:
        for (int k = 0; k < 3; ++k) {
            const Vec2 b = top + Vec2{-14.f + k * 12, -14.f - k * 4};
            Draw(c, Leaf(b, b + Vec2{-4, -22}, 12), Hex(0xffb030), {.outline = 2.5f, .bevel = 3});
            Fill(c, Leaf(b + Vec2{0, -2}, b + Vec2{-2, -14}, 6), Hex(0xfff080));
        }
        break;
    case 1:
        Fill(c, Turn(Box({78, 30, 8, 18}, 1), top, 0.64f), Hex(0x6a3a7a));
        Draw(c, Path({{64, 58}, {52, 70}, {58, 84}}, 5), Hex(0xe0483a), {.outline = 2.5f, .bevel = 2});
        Gem(c, top, 7, Hex(0x9a5ae0), 6, 0, 2);
        break;
    case 2:
        Fill(c, Turn(Box({62, 36, 40, 6}, 2), top, 0.64f), kGold);
        for (int k = 0; k < 8; ++k) Fill(c, Capsule(Polar(top, 36, k * kPi / 4), Polar(top, 46, k * kPi / 4), 1.5f), WithAlpha(Hex(0xfff0b0), 0.8f));
        break;
    default:
        for (float a : {-0.8f, 0.2f, 1.2f}) Draw(c, Leaf(top + Vec2{-6, -18}, Polar(top + Vec2{-6, -18}, 22, -kPi / 2 + a), 10), Hex(0x6fc04a), {.outline = 2.5f, .bevel = 3});
        Fill(c, Ring(top, 8, 2), Darker(head[3], 0.4f));
        break;
    }
}

// The little picture of a place shown on its map, inside a circle of radius r.
void Vignette(PixelCanvas& c, int place, Vec2 o, float r);

// place must be 0 to 10, the range of the lands table; PaintArtifact passes n - 35. The scene is
// drawn last, over paper and land.
void Map(PixelCanvas& c, int place)
{
    Ground(c, {64, 114}, 44);
    // A folded parchment: three panels alternately lit.
    const float xs[] = {18, 48, 80, 110};
    // Tops and bottoms step up and down by 6 in turn, so neighbouring panels slope opposite ways
    // like a folded sheet. Entries i and i + 1 are the two edges of panel i, so the three arrays
    // need the same length.
    const float tops[] = {26, 20, 26, 20};
    const float bottoms[] = {104, 110, 104, 110};
    // The ink goes once round the whole sheet, with the corners listed along the top to the right
    // and back along the bottom. The panels are then filled without outlines, so the folds show
    // only by their change of tone.
    Fill(c, Grow(Polygon({{xs[0], tops[0]}, {xs[1], tops[1]}, {xs[2], tops[2]}, {xs[3], tops[3]}, {xs[3], bottoms[3]}, {xs[2], bottoms[2]},
                          {xs[1], bottoms[1]}, {xs[0], bottoms[0]}}),
                 3.5f),
         kInk);
    for (int i = 0; i < 3; ++i) {
        const Color paper = i % 2 ? Hex(0xe8d4a4) : Hex(0xf6e6bc);
        Fill(c, Polygon({{xs[i], tops[i]}, {xs[i + 1], tops[i + 1]}, {xs[i + 1], bottoms[i + 1]}, {xs[i], bottoms[i]}}),
             Noisy(paper, Darker(paper, 0.1f), 9, static_cast<std::uint32_t>(i)));
    }
    // The land the map shows, washed in its own colour across the sheet.
    const Color lands[11] = {Hex(0x8a9aa8), Hex(0xe8b860), Hex(0x3a7ad0), Hex(0x3a9a4a), Hex(0x7a6050), Hex(0xb09a70),
                             Hex(0x2a7a6a), Hex(0x6a4a8a), Hex(0x5ab0e0), Hex(0x9ad070), Hex(0x5a5060)};
    Fill(c, Rough(Ellipse({60, 82}, {40, 22}), 5, 10, static_cast<std::uint32_t>(place)), WithAlpha(lands[place], 0.6f));
    Fill(c, Rough(Ellipse({34, 44}, {14, 18}), 4, 8, static_cast<std::uint32_t>(place) + 20), WithAlpha(lands[place], 0.45f));
    std::vector<Vec2> trail{{26, 96}, {40, 84}, {54, 90}, {70, 76}};
    for (std::size_t i = 0; i < trail.size(); ++i) Fill(c, Circle(trail[i], 2.2f), Hex(0xa04a3a));
    Fill(c, Union(Capsule({76, 92}, {86, 102}, 2.5f), Capsule({86, 92}, {76, 102}, 2.5f)), Hex(0xd0342a));
    Vignette(c, place, {66, 48}, 30);
}

// Paints the ink edge and the sky, then the scene for place, then the frame over the cut edges.
// Map passes 0 to 10; 11 has a case of its own for callers of PaintPlaceVignette. The sky's colour
// is chosen apart from the scene, so a new place needs a look at both.
void Vignette(PixelCanvas& c, int place, Vec2 o, float r)
{
    const Shape disc = Circle(o, r);
    const Color sky = place == 2 ? Hex(0x1a4a8a) : place == 4 || place == 7 || place == 10 ? Hex(0x4a3a52) : Hex(0xbfe0f0);
    Fill(c, Grow(disc, 3), kInk);
    Fill(c, disc, eng::LinearGradient(o + Vec2{0, -r}, o + Vec2{0, r}, Lighter(sky, 0.2f), sky));
    // Scenery that runs past the edge, such as hills and full-width ground, is cut to the disc by
    // this.
    auto inside = [&](const Shape& s) { return Intersect(s, disc); };
    // The scenes are laid out for a radius of 24 and scaled by k. With r = 30, k is 1.25 and P(10,
    // -10) is o + {12.5, -12.5}. Sizes need the factor as well, as in 6 * k, or they would not
    // grow with the positions.
    const float k = r / 24;
    auto P = [&](float x, float y) { return o + Vec2{x * k, y * k}; };
    switch (place) {
    case 0:  // mountain
        Fill(c, inside(Polygon({P(-26, 24), P(-6, -12), P(6, 2), P(14, -6), P(30, 24)})), Hex(0x7a8a9a));
        Fill(c, inside(Polygon({P(-6, -12), P(-11, -4), P(-2, -4)})), Hex(0xffffff));
        Fill(c, inside(Box({o.x - r, o.y + 12 * k, 2 * r, r}, 0)), Hex(0x6aa04a));
        break;
    case 1:  // desert
        Fill(c, Circle(P(10, -10), 6 * k), Hex(0xffd040));
        Fill(c, inside(Ellipse(P(-8, 22), {30 * k, 16 * k})), Hex(0xe8b86a));
        Fill(c, inside(Ellipse(P(16, 26), {24 * k, 14 * k})), Hex(0xd8a050));
        Fill(c, Union({Capsule(P(-6, 10), P(-6, -6), 3 * k), Capsule(P(-6, 2), P(-12, -2), 2 * k), Capsule(P(-12, -2), P(-12, -6), 2 * k)}), Hex(0x4a8a3a));
        break;
    case 2:  // deep sea
        for (int i = 0; i < 3; ++i) Fill(c, inside(Arc(P(0, -30 + i * 0.f), 20 * k + i * 10 * k, 2 * k, 0.4f, 2.7f)), WithAlpha(Hex(0x8ad0ff), 0.5f));
        Fill(c, Union(Ellipse(P(0, 4), {10 * k, 6 * k}), Polygon({P(8, 4), P(16, -2), P(16, 10)})), Hex(0xffa040));
        Fill(c, Circle(P(-5, 3), 1.5f * k), kInk);
        for (Vec2 p : {P(-12, -12), P(-8, -18), P(12, -14)}) Fill(c, Ring(p, 2 * k, 1), Hex(0xd0f0ff));
        break;
    case 6:  // ancient forest: one huge old tree among glowing roots
        Fill(c, inside(Box({o.x - r, o.y + 12 * k, 2 * r, r}, 0)), Hex(0x2a5a4a));
        Fill(c, inside(Polygon({P(-7, 24), P(-5, -4), P(5, -4), P(7, 24)})), Hex(0x5a3a2a));
        Fill(c, inside(Union({Circle(P(0, -12), 14 * k), Circle(P(-13, -4), 10 * k), Circle(P(13, -4), 10 * k)})), Hex(0x1e6a4a));
        for (Vec2 p : {P(-14, 18), P(12, 20), P(0, 14)}) Fill(c, Circle(p, 2.2f * k), Hex(0x9affd0));
        break;
    case 3:  // sea of trees
        for (int i = 0; i < 4; ++i) {
            const Vec2 b = P(-18 + i * 12.f, 18);
            Fill(c, inside(Box({b.x - 2 * k, b.y - 10 * k, 4 * k, 14 * k}, 0)), Hex(0x6a4a2e));
            Fill(c, inside(Polygon({b + Vec2{-9 * k, -6 * k}, b + Vec2{0, -26 * k - (i % 2) * 4 * k}, b + Vec2{9 * k, -6 * k}})),
                 place == 3 ? Hex(0x3a8a4a) : Hex(0x2a6a5a));
        }
        break;
    case 4:  // cave
    case 7:  // ancient cave
        Fill(c, inside(Box({o.x - r, o.y - r, 2 * r, 2 * r}, 0)), Hex(0x7a6a5a));
        Fill(c, Union(Circle(P(0, 6), 12 * k), Box({o.x - 12 * k, o.y + 6 * k, 24 * k, 20 * k}, 0)), Hex(0x1e1620));
        if (place == 7) {
            // Place 7 covers the plain rock with violet, so the dark mouth has to be painted again
            // on top before the ring and the spikes are added.
            Fill(c, inside(Box({o.x - r, o.y - r, 2 * r, 2 * r}, 0)), Hex(0x4a3a6a));
            Fill(c, Union(Circle(P(0, 6), 12 * k), Box({o.x - 12 * k, o.y + 6 * k, 24 * k, 20 * k}, 0)), Hex(0x1a1030));
            Fill(c, Ring(P(0, 4), 15 * k, 2 * k), Hex(0x6fd6c8));
            for (float x : {-16.f, 16.f}) Fill(c, Polygon({P(x - 4, 24), P(x, 8), P(x + 4, 24)}), Hex(0xb07aff));
            Fill(c, Circle(P(0, -16), 2.5f * k), Hex(0x6fd6c8));
        } else {
            Light(c, P(0, 10), 8 * k, WithAlpha(Hex(0xffc060), 0.9f));
        }
        break;
    case 5:  // ancient tower
        Fill(c, inside(Box({o.x - r, o.y + 14 * k, 2 * r, r}, 0)), Hex(0x8a9a6a));
        Fill(c, Box({o.x - 7 * k, o.y - 14 * k, 14 * k, 30 * k}, 1), Hex(0xb8a88a));
        Fill(c, Polygon({P(-10, -14), P(0, -26), P(10, -14)}), Hex(0x8a4a3a));
        for (float y : {-6.f, 4.f}) Fill(c, Box({o.x - 2 * k, o.y + y * k, 4 * k, 5 * k}, 1), Hex(0x3a2a24));
        break;
    case 8:  // great falls
        Fill(c, inside(Box({o.x - r, o.y - r, 2 * r, 2 * r}, 0)), Hex(0x6a7a6a));
        Fill(c, inside(Box({o.x - 8 * k, o.y - r, 16 * k, 2 * r}, 0)), eng::LinearGradient(o + Vec2{-8 * k, 0}, o + Vec2{8 * k, 0}, Hex(0xd0f0ff), Hex(0x6ab0e0)));
        Fill(c, inside(Ellipse(P(0, 20), {20 * k, 6 * k})), Hex(0xf4fbff));
        break;
    case 9:  // sky hill
        Fill(c, inside(Ellipse(P(0, 30), {34 * k, 22 * k})), Hex(0x7ac05a));
        for (Vec2 p : {P(-10, -10), P(10, -4)}) Fill(c, Union({Circle(p, 5 * k), Circle(p + Vec2{5 * k, 1 * k}, 4 * k), Circle(p + Vec2{-5 * k, 1 * k}, 4 * k)}), Hex(0xffffff));
        break;
    case 11:  // plains
        Fill(c, inside(Ellipse(P(0, 30), {40 * k, 20 * k})), Hex(0x8ac05a));
        Fill(c, inside(Ellipse(P(-14, 20), {16 * k, 8 * k})), Hex(0x7ab04a));
        for (Vec2 p : {P(-10, 14), P(6, 18), P(14, 12)}) Fill(c, Circle(p, 2.5f * k), Hex(0xfff070));
        Fill(c, Circle(P(10, -10), 6 * k), Hex(0xfff0a0));
        Fill(c, Union({Circle(P(-8, -8), 5 * k), Circle(P(-3, -7), 4 * k), Circle(P(-13, -7), 4 * k)}), Hex(0xffffff));
        break;
    // Place 10 comes here, and so would a number without a case of its own.
    default:  // dungeon
        Fill(c, inside(Box({o.x - r, o.y - r, 2 * r, 2 * r}, 0)), Hex(0x5a5a6a));
        for (float y = -20; y < 24; y += 8) Fill(c, inside(Box({o.x - r, o.y + y * k, 2 * r, 1.2f * k}, 0)), Hex(0x3a3a4a));
        Fill(c, Union(Circle(P(0, 2), 11 * k), Box({o.x - 11 * k, o.y + 2 * k, 22 * k, 24 * k}, 0)), Hex(0x1a1420));
        for (float x = -7; x <= 7; x += 4.6f) Fill(c, Capsule(P(x, -6), P(x, 24), 1.2f * k), Hex(0x8a8a9a));
        break;
    }
    Fill(c, Ring(o, r, 3), Hex(0xb8793a));
}

// ---- Everything else ----

void Seal(PixelCanvas& c, bool great)
{
    if (great) Light(c, kMid, 60, WithAlpha(Hex(0xffe07a), 0.5f));
    Ground(c, {64, 110}, 34);
    const Vec2 o{64, 62};
    // Twelve rays at steps of 30 degrees, each 0.24 radians wide at radius 36 and pointed at 50.
    // The disc drawn next has the same radius of 36 and covers their feet.
    if (great)
        for (int k = 0; k < 12; ++k) Fill(c, Polygon({Polar(o, 36, k * kPi / 6 - 0.12f), Polar(o, 50, k * kPi / 6), Polar(o, 36, k * kPi / 6 + 0.12f)}), Hex(0xffd050));
    Draw(c, Circle(o, 36), great ? kGold : kBronze, kShiny);
    Fill(c, Ring(o, 29, 2.5f), Darker(great ? kGold : kBronze, 0.3f));
    // A four-leaf clover stamped in the middle.
    for (int k = 0; k < 4; ++k) {
        // The leaves sit on the diagonals at distance 10, so p is about 7.07 from o on each axis.
        // Each leaf is two circles pushed out by 0.15 of that, about 1.06, one sideways and one up
        // or down, which leaves a slight dent at its tip.
        const Vec2 p = Polar(o, 10, k * kPi / 2 + kPi / 4);
        Draw(c, Union(Circle(p + Vec2{(p.x - o.x) * 0.15f, 0}, 8), Circle(p + Vec2{0, (p.y - o.y) * 0.15f}, 8)), Hex(0x4fb04a), {.outline = 2, .bevel = 2});
    }
    Fill(c, Capsule(o, o + Vec2{8, 20}, 2.5f), Hex(0x3a8a3a));
    if (great) Gem(c, o + Vec2{0, -30}, 8, Hex(0xe8283a), 6, 0, 2);
}

void Bag(PixelCanvas& c)
{
    Ground(c, {64, 114}, 42);
    const Color leather = Hex(0xa8683a);
    Draw(c, Capsule({30, 26}, {98, 26}, 9), Hex(0x5a8a4a), kSoft);  // the bedroll on top
    Fill(c, Ring({64, 26}, 9, 2), Hex(0x3a5a2a));
    Draw(c, Box({24, 34, 80, 76}, 16), Noisy(leather, Darker(leather, 0.15f), 12, 3), kSoft);
    // The second box has square corners and the same top edge, so the flap is square where it
    // meets the pack and rounded at its free lower edge.
    Draw(c, Union(Box({30, 34, 68, 34}, 12), Box({30, 34, 68, 16}, 0)), Lighter(leather, 0.1f), kSoft);
    Draw(c, Box({58, 56, 12, 14}, 3), kGold, {.outline = 2.5f, .bevel = 2, .gloss = 0.5f});
    Draw(c, Box({32, 80, 26, 22}, 6), Darker(leather, 0.1f), {.outline = 2.5f, .bevel = 3});
    Draw(c, Box({70, 80, 26, 22}, 6), Darker(leather, 0.1f), {.outline = 2.5f, .bevel = 3});
    for (float x = 30; x < 100; x += 6) Fill(c, Circle({x, 106}, 0.9f), Hex(0xf0d8a8));
}

void Lantern(PixelCanvas& c)
{
    Light(c, {64, 70}, 62, WithAlpha(Hex(0xa0e8ff), 0.6f));
    Ground(c, {64, 114}, 32);
    const Color brass = Hex(0xc89a3a);
    Fill(c, Arc({64, 22}, 12, 4, kPi, 2 * kPi), kInk);
    Fill(c, Arc({64, 22}, 12, 2, kPi, 2 * kPi), brass);
    Draw(c, Polygon({{44, 38}, {84, 38}, {76, 24}, {52, 24}}), brass, kShiny);
    Draw(c, Box({42, 98, 44, 12}, 4), brass, kShiny);
    Fill(c, Grow(Box({46, 38, 36, 60}, 6), 3), kInk);
    // At 0.9 opacity the pane lets a little of the ink beneath through. The flame comes next, and
    // the posts after it, over the pane's side edges at x = 46 and 82.
    Fill(c, Box({46, 38, 36, 60}, 6), WithAlpha(Hex(0xd8f4ff), 0.9f));
    Glow(c, Leaf({64, 88}, {64, 52}, 18), 14, WithAlpha(Hex(0x6ad0ff), 0.8f));
    Fill(c, Leaf({64, 90}, {64, 54}, 16), Hex(0x8ae0ff));
    Fill(c, Leaf({64, 90}, {64, 66}, 8), Hex(0xffffff));
    for (float x : {46.f, 82.f}) Draw(c, Box({x - 3, 36, 6, 64}, 2), brass, {.outline = 2.5f, .bevel = 2});
    Sparkle(c, {92, 40}, 8);
}

void Watch(PixelCanvas& c)
{
    Ground(c, {64, 114}, 34);
    // The chain is drawn before the case so that it passes behind it: its middle, at about {87,
    // 47}, falls inside the case's radius of 38.
    Chain(c, {64, 26}, {110, 40}, 14, kGold);
    Draw(c, Circle({64, 24}, 7), kGold, {.outline = 3, .bevel = 2});
    const Vec2 o{64, 70};
    Draw(c, Circle(o, 38), kGold, kShiny);
    Fill(c, Circle(o, 30), eng::LinearGradient(o + Vec2{-20, -20}, o + Vec2{20, 20}, Hex(0xfffaf0), Hex(0xe8dcc8)));
    for (int k = 0; k < 12; ++k) Fill(c, Capsule(Polar(o, 24, k * kPi / 6), Polar(o, 27, k * kPi / 6), k % 3 ? 1 : 1.8f), Hex(0x5a4a3a));
    // Twelve o'clock is -kPi / 2. The short hand stands 0.9 radians before it, a little past ten,
    // and the long hand 0.7 after it, between one and two.
    Fill(c, Capsule(o, Polar(o, 16, -kPi / 2 - 0.9f), 2.2f), kInk);
    Fill(c, Capsule(o, Polar(o, 22, -kPi / 2 + 0.7f), 1.5f), kInk);
    Fill(c, Circle(o, 3), Hex(0xe0483a));
    Fill(c, Arc(o, 33, 3, kPi * 1.1f, kPi * 1.4f), WithAlpha(Hex(0xffffff), 0.7f));
}

void Thread(PixelCanvas& c)
{
    Light(c, kMid, 58, WithAlpha(Hex(0xffe07a), 0.4f));
    Ground(c, {64, 112}, 36);
    // A fine web behind a spool of golden thread.
    const Vec2 w{76, 44};
    for (int k = 0; k < 8; ++k) Fill(c, Capsule(w, Polar(w, 40, k * kPi / 4), 0.8f), WithAlpha(Hex(0xfff4c0), 0.7f));
    for (float r : {12.f, 22.f, 32.f}) Fill(c, Ring(w, r, 0.8f), WithAlpha(Hex(0xfff4c0), 0.6f));
    Draw(c, Box({34, 52, 44, 12}, 4), Hex(0x8a5a34), kSoft);
    Draw(c, Box({34, 96, 44, 12}, 4), Hex(0x8a5a34), kSoft);
    Draw(c, Box({38, 62, 36, 36}, 3), Banded(Hex(0xffd850), Hex(0xd8a020), {0, 1}, 4, 1, 3), kShiny);
    Fill(c, Path({{74, 80}, {90, 86}, {100, 102}}, 2), Hex(0xffd850));
    Sparkle(c, {48, 70}, 9);
}

// cut picks the colour, so it must be 0 to 3, and the way the stone is built: 1 is painted here as
// a stepped rectangle, the others go through Gem.
void Gemstone(PixelCanvas& c, int cut)
{
    const Color colours[] = {Hex(0x6ad8f0), Hex(0x2ec07a), Hex(0xe8283a), Hex(0x9a5ae0)};
    const Color col = colours[cut];
    Light(c, kMid, 52, WithAlpha(col, 0.35f));
    Ground(c, {64, 108}, 30);
    if (cut == 1) {
        // Emerald's stepped rectangle.
        const std::vector<Vec2> outer{{40, 24}, {88, 24}, {100, 36}, {100, 92}, {88, 104}, {40, 104}, {28, 92}, {28, 36}};
        Fill(c, Grow(Polygon(outer), 3.5f), kInk);
        Fill(c, Polygon(outer), Darker(col, 0.3f));
        for (int s = 1; s <= 3; ++s) {
            std::vector<Vec2> ring;
            // Each corner is pulled towards kMid, keeping 0.84, 0.68 and 0.52 of its distance:
            // {100, 92} becomes about {94.2, 87.5} in the first step. The largest goes down first,
            // since a later one covers everything inside its own edge. The outline has to stay
            // centred on kMid for the steps to be even.
            for (Vec2 p : outer) ring.push_back(kMid + (p - kMid) * (1 - s * 0.16f));
            Fill(c, Polygon(ring), s % 2 ? Lighter(col, 0.12f * s) : Shift(col, 0, 1, 0.9f + 0.05f * s));
        }
        Fill(c, Polygon({{40, 24}, {88, 24}, {80, 34}, {48, 34}}), WithAlpha(Lighter(col, 0.5f), 0.7f));
        Sparkle(c, {46, 36}, 11);
    } else if (cut == 0) {
        Gem(c, {64, 64}, 42, col, 10, 0, 3.5f);
    } else {
        Gem(c, {64, 64}, 40, col, 8, kPi / 8, 3.5f);
    }
}

void Amethyst(PixelCanvas& c)
{
    Light(c, kMid, 58, WithAlpha(Hex(0xb070ff), 0.4f));
    Ground(c, {64, 110}, 40);
    Nugget(c, {64, 96}, 24, Hex(0x6a6070), 51, 3);
    Crystal(c, {44, 96}, {24, 50}, 20, Hex(0x8a4ad0), 3);
    Crystal(c, {84, 96}, {104, 52}, 20, Hex(0xa05ae0), 3);
    Crystal(c, {64, 98}, {64, 16}, 30, Hex(0xb06af0), 3);
    Sparkle(c, {56, 30}, 10);
}

void Amber(PixelCanvas& c)
{
    Ground(c, {64, 110}, 32);
    const Shape drop = SmoothUnion(Circle({64, 74}, 32), Polygon({{46, 56}, {64, 14}, {82, 56}}), 10);
    Draw(c, drop, eng::LinearGradient({40, 30}, {90, 104}, Hex(0xffc040), Hex(0xb8561a)), {.outline = 3.5f, .bevel = 9, .rim = 0.6f, .gloss = 0.5f});
    // The insect caught inside.
    Fill(c, Ellipse({64, 78}, {5, 10}), WithAlpha(Hex(0x4a2a14), 0.85f));
    // The legs mirror each other about x = 64, the body's centre line, and slope down by 4. Body,
    // legs and wings are partly transparent so the amber's gradient shows through them.
    for (float y : {72.f, 78.f, 84.f}) {
        Fill(c, Capsule({60, y}, {52, y + 4}, 1), WithAlpha(Hex(0x4a2a14), 0.8f));
        Fill(c, Capsule({68, y}, {76, y + 4}, 1), WithAlpha(Hex(0x4a2a14), 0.8f));
    }
    Fill(c, Leaf({60, 72}, {44, 64}, 7), WithAlpha(Hex(0xfff0c0), 0.5f));
    Fill(c, Leaf({68, 72}, {84, 64}, 7), WithAlpha(Hex(0xfff0c0), 0.5f));
    Sparkle(c, {50, 50}, 10);
}

void Fossil(PixelCanvas& c, int what)
{
    Ground(c, {64, 112}, 42);
    const Color stone = Hex(0xc8b490);
    Draw(c, Rough(Ellipse({64, 66}, {46, 40}), 2.5f, 10, static_cast<std::uint32_t>(what) + 50), Noisy(stone, Darker(stone, 0.15f), 12, 5), kSoft);
    const Color dark = Hex(0x6a5640), light = Hex(0xf0e4c8);
    // The pale copy, moved 1 right and 1.4 down, stays visible only as a thin edge beside the dark
    // shape drawn over it. That edge reads as the lit side of a groove, with light from the upper
    // left. Where a shape minus a smaller one is passed in, only its contour is carved.
    auto carve = [&](const Shape& s) {
        Fill(c, Move(s, {1, 1.4f}), WithAlpha(light, 0.8f));
        Fill(c, s, dark);
    };
    const Vec2 o{64, 66};
    if (what == 0) {
        carve(Capsule(o + Vec2{-24, 0}, o + Vec2{22, 0}, 2));
        // Ribs start at x = -16 and go up to 19 in steps of 7. Their height is 14 less 0.2 of the
        // distance from the middle, so 10.8 at -16 and 13.6 at -2, which tapers the body at both
        // ends; the second line mirrors the first.
        for (int i = 0; i < 6; ++i) {
            const float x = -16 + i * 7.f;
            carve(Capsule(o + Vec2{x, 0}, o + Vec2{x - 4, -14 + std::fabs(x) * 0.2f}, 1.3f));
            carve(Capsule(o + Vec2{x, 0}, o + Vec2{x - 4, 14 - std::fabs(x) * 0.2f}, 1.3f));
        }
        carve(Minus(Ellipse(o + Vec2{28, 0}, {10, 9}), Ellipse(o + Vec2{28, 0}, {7.5f, 6.5f})));
        carve(Circle(o + Vec2{30, -2}, 2));
        carve(Minus(Polygon({o + Vec2{-24, 0}, o + Vec2{-38, -12}, o + Vec2{-36, 12}}), Polygon({o + Vec2{-27, 0}, o + Vec2{-35, -7}, o + Vec2{-34, 7}})));
    } else if (what == 1) {
        carve(Minus(Ellipse(o + Vec2{0, 6}, {8, 16}), Ellipse(o + Vec2{0, 6}, {5.5f, 13.5f})));
        carve(Minus(Circle(o + Vec2{0, -14}, 6), Circle(o + Vec2{0, -14}, 3.5f)));
        for (int k = -1; k <= 1; ++k) {
            carve(Capsule(o + Vec2{-7, 2.f + k * 7}, o + Vec2{-20, -4.f + k * 12}, 1.3f));
            carve(Capsule(o + Vec2{7, 2.f + k * 7}, o + Vec2{20, -4.f + k * 12}, 1.3f));
        }
        carve(Minus(Leaf(o + Vec2{-4, -4}, o + Vec2{-30, -24}, 14), Leaf(o + Vec2{-5, -5}, o + Vec2{-28, -22}, 10)));
        carve(Minus(Leaf(o + Vec2{4, -4}, o + Vec2{30, -24}, 14), Leaf(o + Vec2{5, -5}, o + Vec2{28, -22}, 10)));
    } else {
        for (int k = 0; k < 5; ++k) {
            const float a = k * 2 * kPi / 5 - kPi / 2;
            carve(Minus(Leaf(o + Vec2{0, -6}, Polar(o + Vec2{0, -6}, 20, a), 12), Leaf(o + Vec2{0, -6}, Polar(o + Vec2{0, -6}, 17, a), 8)));
        }
        carve(Circle(o + Vec2{0, -6}, 4));
        carve(Path({o + Vec2{0, 0}, o + Vec2{2, 18}, o + Vec2{-2, 32}}, 2.4f));
        carve(Minus(Leaf(o + Vec2{1, 20}, o + Vec2{18, 14}, 8), Leaf(o + Vec2{2, 20}, o + Vec2{16, 15}, 5)));
    }
}

void Core(PixelCanvas& c)
{
    Light(c, kMid, 62, WithAlpha(Hex(0xff4030), 0.6f));
    Ground(c, {64, 112}, 28);
    Glow(c, Circle(kMid, 22), 20, WithAlpha(Hex(0xff6040), 0.8f));
    Draw(c, Circle(kMid, 24), eng::RadialGradient({56, 56}, 30, Hex(0xffd0a0), Hex(0xc01a1a)), {.outline = 3, .bevel = 6, .rim = 0.5f, .gloss = 0.5f});
    Fill(c, Turn(Ring(kMid, 36, 4), kMid, 0), kInk);
    // Each hoop is an ellipse with a smaller one cut out. This one lies flat, 42 by 14 outside,
    // trimmed to an ellipse of 40 by 12 grown by 1.5; the upright one is drawn after it and passes
    // in front where they cross.
    Fill(c, Intersect(Grow(Ellipse(kMid, {40, 12}), 1.5f), Minus(Ellipse(kMid, {42, 14}), Ellipse(kMid, {36, 9}))), Hex(0xd8a040));
    Fill(c, Minus(Ellipse(kMid, {12, 40}), Ellipse(kMid, {8, 36})), Hex(0xd8a040));
    Sparkle(c, {52, 52}, 9);
}

void Gaze(PixelCanvas& c)
{
    Light(c, kMid, 62, WithAlpha(Hex(0x8a2aff), 0.6f));
    Ground(c, {64, 112}, 30);
    Draw(c, Circle(kMid, 40), eng::RadialGradient({56, 52}, 46, Hex(0x4a2a6a), Hex(0x140a1e)), {.outline = 3.5f, .bevel = 8, .rim = 0.4f});
    const Shape eye = Leaf({32, 64}, {96, 64}, 40);
    Fill(c, eye, Hex(0xf4e8d8));
    Fill(c, Intersect(eye, Circle(kMid, 15)), Hex(0xe02a4a));
    Fill(c, Ellipse(kMid, {4, 12}), kInk);
    Fill(c, Circle({59, 58}, 3), Hex(0xffffff));
    for (int k = 0; k < 7; ++k) Fill(c, Capsule(Polar(kMid, 44, -kPi * (0.2f + k * 0.1f)), Polar(kMid, 54, -kPi * (0.2f + k * 0.1f)), 1.8f), WithAlpha(Hex(0xc070ff), 0.8f));
}

void Mask(PixelCanvas& c)
{
    Ground(c, {64, 116}, 34);
    const Color wood = Hex(0xb07a46);
    const Shape face = SmoothUnion(Ellipse({64, 58}, {36, 40}), Polygon({{40, 80}, {88, 80}, {64, 114}}), 12);
    Draw(c, face, Banded(wood, Darker(wood, 0.15f), {1, 0.2f}, 9, 6, 7), kSoft);
    for (float x : {48.f, 80.f}) {
        Fill(c, Leaf({x - 11, 56}, {x + 11, 56}, 12), kInk);
        Fill(c, Capsule({x - 12, 42}, {x + 12, 42 + (x < 64 ? 4.f : -4.f) * 0}, 2.5f), Hex(0xe0483a));
    }
    Fill(c, Box({54, 86, 20, 10}, 3), kInk);
    for (float x = 56; x < 74; x += 5) Fill(c, Box({x, 86, 3, 5}, 0.5f), Hex(0xf0e8d8));
    Fill(c, Path({{64, 22}, {64, 40}}, 4), Hex(0xf0e8d8));
    Fill(c, Path({{30, 66}, {40, 74}}, 3), Hex(0x3aa0c0));
    Fill(c, Path({{98, 66}, {88, 74}}, 3), Hex(0x3aa0c0));
    // The feet of the feathers are 10 apart and the tips 18, which fans them out. For k = -1 the
    // remainder is -1, not 1, but still counts as true, so both neighbours of the middle feather
    // are red.
    for (int k = -2; k <= 2; ++k) Draw(c, Leaf({64.f + k * 10, 24}, {64.f + k * 18, 0}, 9), k % 2 ? Hex(0xe0483a) : Hex(0xf5c842), {.outline = 2, .bevel = 2});
}

void Pot(PixelCanvas& c)
{
    Ground(c, {64, 114}, 42);
    const Color iron = Hex(0x5a5a66);
    Fill(c, Arc({64, 48}, 34, 5, kPi * 1.05f, kPi * 1.95f), kInk);
    Fill(c, Arc({64, 48}, 34, 2.5f, kPi * 1.05f, kPi * 1.95f), Hex(0x9a9aa8));
    // The box cuts the ellipse off flat at y = 50. The rim, drawn next around y = 52 and slightly
    // wider than the pot, hides the cut.
    const Shape pot = Intersect(Ellipse({64, 70}, {42, 38}), Box({16, 50, 96, 60}, 0));
    Draw(c, pot, iron, kShiny);
    Draw(c, Ellipse({64, 52}, {44, 10}), Lighter(iron, 0.15f), {.outline = 3.5f, .bevel = 3});
    Fill(c, Ellipse({64, 53}, {38, 7}), Hex(0xe8b050));
    for (Vec2 p : {Vec2{50, 52}, Vec2{72, 54}}) Fill(c, Circle(p, 3), Hex(0xfff0b0));
    Draw(c, Star({64, 80}, 12, 5, 5), kGold, {.outline = 2.5f, .bevel = 3, .gloss = 0.5f});
    Fill(c, Capsule({20, 64}, {12, 60}, 4), kInk);
    Fill(c, Capsule({108, 64}, {116, 60}, 4), kInk);
    for (float x : {46.f, 82.f}) Fill(c, Leaf({x, 42}, {x + 4, 24}, 8), WithAlpha(Hex(0xffffff), 0.5f));
}

// n must be 0 to 62, since it indexes kRarity before the switch is reached. The glow for rarity 6
// and 7 comes first so that it stays behind; 7, held by 18, 58 and 62, gets pink instead of pale
// yellow.
void PaintArtifact(PixelCanvas& c, int n)
{
    if (kRarity[n] >= 6) Light(c, kMid, 64, WithAlpha(kRarity[n] == 7 ? Hex(0xff90e0) : Hex(0xfff0a0), 0.35f));
    switch (n) {
    case 0: Fruit(c, Hex(0xf5c030), false); Sparkle(c, {44, 56}, 10); break;
    case 1: Fruit(c, Hex(0xffa0b8), true); break;
    case 2: Seal(c, false); break;
    case 3: Seal(c, true); break;
    case 4: Rose(c); break;
    case 5: Bean(c); break;
    case 6: BigLeaf(c); break;
    case 7: Seed(c); break;
    case 8: Mandragora(c); break;
    case 9: Carrot(c); break;
    case 10: Bag(c); break;
    case 11: Lantern(c); break;
    case 12: Watch(c); break;
    case 13: Book(c, Hex(0x3a6ad0), false); break;
    case 14: Book(c, Hex(0xe8c030), false); break;
    case 15: Book(c, Hex(0x3aa05a), false); break;
    case 16: Book(c, Hex(0xc8343a), false); break;
    case 17: Book(c, Hex(0x8a4ac8), false); break;
    case 18: Book(c, Hex(0xd8a028), true); break;
    case 19: Pendant(c, 0); break;
    case 20: Pendant(c, 1); break;
    case 21: Pendant(c, 2); break;
    case 22: FingerRing(c, 0); break;
    case 23: FingerRing(c, 1); break;
    case 24: FingerRing(c, 2); break;
    case 25: Thread(c); break;
    case 26: Bracelet(c, true); break;
    case 27: Bracelet(c, false); break;
    case 28: Blueprint(c, Hex(0x3a6ab8)); break;
    case 29: Blueprint(c, Hex(0x3a8a5a)); break;
    case 30: Blueprint(c, Hex(0xb8443a)); break;
    case 31: Hammer(c, 0); break;
    case 32: Hammer(c, 1); break;
    case 33: Hammer(c, 2); break;
    case 34: Hammer(c, 3); break;
    case 46: BombFruit(c); break;
    case 47: Egg(c); break;
    case 48: DarkFlower(c); break;
    case 49: Core(c); break;
    case 50: Amber(c); break;
    case 51: Amethyst(c); break;
    case 52: Fossil(c, 0); break;
    case 53: Fossil(c, 1); break;
    case 54: Fossil(c, 2); break;
    case 55: Gemstone(c, 0); break;
    case 56: Gemstone(c, 1); break;
    case 57: Gemstone(c, 2); break;
    case 58: Gaze(c); break;
    case 59: Mask(c); break;
    case 60: Pot(c); break;
    case 61: Tail(c); break;
    case 62: Larva(c); break;
    default:
        // Artifacts 35 to 45 are the maps of places 0 to 10. Another number without a case leaves
        // the canvas with at most the glow.
        if (n >= 35 && n <= 45) Map(c, n - 35);
        break;
    }
}

}  // namespace

// Gives callers outside this file the scene painter used by the maps. The ink edge reaches 3
// beyond radius, so leave that much room around the disc.
void PaintPlaceVignette(PixelCanvas& c, int place, Vec2 centre, float radius) { Vignette(c, place, centre, radius); }

void RegisterArtifactPictures(eng::Pictures& pictures)
{
    // n is captured by value so that the painter can run after the loop has ended; a reference
    // would then point to a counter that is gone. The bound of 63 must match the length of
    // kRarity.
    for (int n = 0; n < 63; ++n)
        pictures.AddDrawn(pic::Artifact(n), kIconPixels, kIconPixels, [n](PixelCanvas& c) { PaintArtifact(c, n); });
}

}  // namespace art
