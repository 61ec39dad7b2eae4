/*
 * Builds small props out of simple shapes painted straight onto the caller's canvas, back to
 * front, so the order of calls within a function decides what covers what. Each function stands
 * alone: it works out its points from the position and size it is given, paints and keeps nothing
 * for the next call. Draw takes a Look with outline and bevel for the solid parts, while Fill lays
 * flat marks such as shine, cracks and rings over them. Larger measures follow the size passed in,
 * but several thin outlines and lines have fixed widths and so weigh more on a small picture.
 */
#include "art/ObjectArt.h"

#include <cmath>
#include <vector>

namespace art {

namespace {
const Color kSteel = Hex(0x9aa6b8);
const Color kHandle = Hex(0xb07a46);
}  // namespace

void Ground(PixelCanvas& c, Vec2 centre, float halfWidth, float alpha)
{
    // The ellipse is a fifth as high as it is wide, and needs no offset because it already lies at
    // the foot. Call this before painting the object, or the shadow falls over it.
    Shadow(c, Ellipse(centre, {halfWidth, halfWidth * 0.2f}), {0, 0}, halfWidth * 0.25f, alpha);
}

// The distance from grip to head alone sets the handle's length; k scales only thickness and the
// metal head. Leave room past `head`: the shovel's tip reaches 50 * k beyond it, and the pick's
// points 46 * k to either side.
void Tool(PixelCanvas& c, int kind, Vec2 grip, Vec2 head, float k)
{
    const Vec2 axis = head - grip;
    // The floor avoids dividing by zero when grip and head coincide; u and v are then zero and the
    // whole metal outline collapses onto `head`.
    const float len = std::max(axis.Length(), 1e-3f);
    const Vec2 u = axis * (1 / len), v{-u.y, u.x};
    // Tool coordinates: a runs along the handle, positive beyond the head, and b runs across it,
    // so one set of numbers serves a tool at any angle.
    auto at = [&](float a, float b) { return head + u * (a * k) + v * (b * k); };
    const Look metal{.outline = 3.5f * k, .bevel = 6 * k, .rim = 0.7f, .gradient = 0.2f, .gloss = 0.35f};

    // The wooden handle with a leather wrap near the grip.
    const Vec2 handleEnd = kind == 2 ? at(-14, 0) : at(0, 0);
    Draw(c, Capsule(grip, handleEnd, 6.5f * k), Banded(kHandle, Darker(kHandle, 0.2f), v, 4 * k, 3, 3),
         {.outline = 3.5f * k, .bevel = 4 * k, .rim = 0.5f});
    const Vec2 w0 = Lerp(grip, head, 0.04f), w1 = Lerp(grip, head, 0.24f);
    Draw(c, Capsule(w0, w1, 7.5f * k), Hex(0x6a3e2a), {.outline = 3 * k, .bevel = 3 * k, .rim = 0.5f});
    for (int i = 1; i < 5; ++i) {
        const Vec2 p = Lerp(w0, w1, i / 5.f);
        Fill(c, Capsule(p - v * (7 * k), p + v * (7 * k) + u * (3 * k), 1.1f * k), Darker(Hex(0x6a3e2a), 0.4f));
    }

    switch (kind) {
    case 0: {
        // A curved pick, both points bending back towards the hand.
        std::vector<Vec2> top, bottom;
        // t runs from -1 to 1 across the pick. At the middle the width is 13 and the setback 0; at
        // either tip the width is 13 * 0.18 = 2.34 and the point sits 16 back towards the grip.
        for (int i = 0; i <= 20; ++i) {
            const float t = -1 + i / 10.f;
            const float w = 13 * (1 - 0.82f * std::fabs(t));
            const Vec2 mid = at(-t * t * 16, t * 46);
            top.push_back(mid + u * (w / 2 * k));
            bottom.push_back(mid - u * (w / 2 * k));
        }
        std::vector<Vec2> outline = top;
        // The lower edge is added in reverse so the outline runs round the pick without crossing
        // itself.
        outline.insert(outline.end(), bottom.rbegin(), bottom.rend());
        Draw(c, Polygon(outline), kSteel, metal);
        Fill(c, Path({at(3, -30), at(4, 0), at(3, 30)}, 2.2f * k), WithAlpha(Hex(0xffffff), 0.6f));
        Draw(c, Box({head.x - 9 * k, head.y - 9 * k, 18 * k, 18 * k}, 4 * k), Darker(kSteel, 0.3f), metal);
        break;
    }
    case 1: {
        const Shape block = Polygon({at(-16, -34), at(16, -34), at(16, 34), at(-16, 34)});
        Draw(c, block, eng::LinearGradient(at(16, 0), at(-16, 0), Lighter(kSteel, 0.15f), Darker(kSteel, 0.2f)), metal);
        // The bands span 24 to 36 on each side, standing slightly proud of the block, which ends
        // at 34 across and 16 along.
        for (float b : {-30.f, 30.f}) Draw(c, Polygon({at(-19, b - 6), at(19, b - 6), at(19, b + 6), at(-19, b + 6)}), Darker(kSteel, 0.15f), metal);
        Fill(c, Capsule(at(10, -22), at(10, 22), 2.2f * k), WithAlpha(Hex(0xffffff), 0.55f));
        break;
    }
    default: {
        const Shape blade = Polygon({at(-16, -20), at(-16, 20), at(18, 24), at(40, 10), at(50, 0), at(40, -10), at(18, -24)});
        Draw(c, blade, eng::LinearGradient(at(0, -24), at(0, 24), Lighter(kSteel, 0.2f), Darker(kSteel, 0.2f)), metal);
        Fill(c, Capsule(at(-10, 0), at(34, 0), 2.2f * k), WithAlpha(Darker(kSteel, 0.4f), 0.6f));
        Fill(c, Capsule(at(-8, -12), at(22, -14), 2 * k), WithAlpha(Hex(0xffffff), 0.55f));
        Draw(c, Polygon({at(-24, -8), at(-12, -8), at(-12, 8), at(-24, 8)}), Darker(kSteel, 0.25f), metal);
        // A crossbar grip at the hand's end.
        Draw(c, Capsule(grip - v * (13 * k), grip + v * (13 * k), 5.5f * k), Hex(0x6a3e2a), {.outline = 3 * k, .bevel = 3 * k});
        break;
    }
    }
}

// `o` is the centre of the upper face; the edge hangs 0.28 * r below it.
void Coin(PixelCanvas& c, Vec2 o, float r, float squash, bool embossed)
{
    const Color gold = Hex(0xe9a928);
    const float t = r * 0.28f;
    const Shape side = Union({Ellipse(o, {r, r * squash}), Box({o.x - r, o.y, 2 * r, t}, 0), Ellipse(o + Vec2{0, t}, {r, r * squash})});
    Draw(c, side, Darker(gold, 0.18f), {.outline = 3, .bevel = 3, .rim = 0.4f});
    // The root makes the edge's ridges follow the face's curve: at x = 0.8 the drop is 0.6 of that
    // at the middle.
    for (float x = -0.8f; x <= 0.8f; x += 0.2f)
        Fill(c, Capsule(o + Vec2{x * r, t * 0.9f + r * squash * 0.6f * std::sqrt(1 - x * x)},
                        o + Vec2{x * r, t * 0.3f + r * squash * 0.6f * std::sqrt(1 - x * x)}, 0.9f),
             WithAlpha(Darker(gold, 0.45f), 0.6f));
    // One unit less in each radius leaves a thin rim of the darker side showing.
    Fill(c, Ellipse(o, {r - 1, r * squash - 1}), eng::LinearGradient(o + Vec2{-r, 0}, o + Vec2{r, 0}, Hex(0xffe07a), Hex(0xf2b53a)));
    if (embossed) {
        Fill(c, Minus(Ellipse(o, {r * 0.7f, r * squash * 0.7f}), Ellipse(o, {r * 0.6f, r * squash * 0.6f})), Darker(gold, 0.15f));
        Fill(c, Ellipse(o + Vec2{-r * 0.25f, -r * squash * 0.2f}, {r * 0.25f, r * squash * 0.2f}), WithAlpha(Hex(0xfff6d0), 0.8f));
    }
}

void Log(PixelCanvas& c, Vec2 a, Vec2 b, float r, Color wood, Color bark, std::uint32_t seed, bool decayed)
{
    const Vec2 axis = b - a;
    const float angle = std::atan2(axis.y, axis.x);
    const Vec2 v = Vec2{-axis.y, axis.x} * (1 / std::max(axis.Length(), 1e-3f));
    const Shape body = decayed ? Rough(Capsule(a, b, r), r * 0.12f, r * 0.5f, seed) : Capsule(a, b, r);
    Draw(c, body, Banded(bark, Darker(bark, 0.3f), v, r * 0.28f, r * 0.4f, seed), {.outline = 3, .bevel = r * 0.4f, .rim = 0.5f});
    // Knots and cracks in the bark.
    Fill(c, Ellipse(Lerp(a, b, 0.35f) + v * (r * 0.3f), {r * 0.2f, r * 0.14f}), Darker(bark, 0.5f));
    if (decayed) Fill(c, Path({Lerp(a, b, 0.2f), Lerp(a, b, 0.45f) + v * (r * 0.3f), Lerp(a, b, 0.7f)}, r * 0.12f), Darker(bark, 0.6f));
    // The ellipse is narrow along x, so turning it by the log's angle lays its short side along
    // the log and makes the cut look foreshortened.
    const Shape end = Turn(Ellipse(b, {r * 0.55f, r}), b, angle);
    Draw(c, end, Noisy(Lighter(wood, 0.12f), wood, r * 0.4f, seed), {.outline = 3, .bevel = r * 0.2f, .rim = 0.3f});
    // Rings have a fixed thickness: at r = 20 and f = 0.3 the outer radii are 3.3 and 6, the inner
    // 2.1 and 4.6.
    for (float f : {0.3f, 0.55f, 0.8f}) Fill(c, Minus(Turn(Ellipse(b, {r * 0.55f * f, r * f}), b, angle), Turn(Ellipse(b, {r * 0.55f * f - 1.2f, r * f - 1.4f}), b, angle)), WithAlpha(Darker(wood, 0.35f), 0.8f));
    if (decayed) Fill(c, Circle(b + v * (r * 0.3f), r * 0.2f), Darker(wood, 0.6f));
}

void Mushroom(PixelCanvas& c, Vec2 foot, float size, Color cap, Color stem, int style)
{
    if (style == 2) Light(c, foot + Vec2{0, -size * 0.8f}, size * 1.1f, WithAlpha(cap, 0.45f));
    const float stemH = style == 0 ? size * 0.6f : size * 0.75f;
    Draw(c, Box({foot.x - size * 0.17f, foot.y - stemH, size * 0.34f, stemH}, size * 0.12f), stem, {.outline = 2.5f, .bevel = 3});
    // The box cuts the dome flat just below its centre. At size 100 the top is 112 above the foot
    // and the underside 68, so the stem, 75 high and painted first, ends hidden inside the cap.
    Shape capShape = style == 0 ? Ellipse(foot + Vec2{0, -stemH}, {size * 0.6f, size * 0.17f})
                                : Intersect(Ellipse(foot + Vec2{0, -size * 0.7f}, {size * 0.62f, size * 0.42f}),
                                            Box({foot.x - size, foot.y - size * 1.3f, size * 2, size * 0.62f}, 0));
    Draw(c, capShape, cap, {.outline = 2.5f, .bevel = size * 0.1f, .rim = 0.55f, .gloss = 0.3f});
    if (style == 0) {
        Fill(c, Ellipse(foot + Vec2{0, -stemH + size * 0.06f}, {size * 0.5f, size * 0.06f}), Darker(cap, 0.35f));
        for (float x : {-0.3f, 0.05f, 0.32f}) Fill(c, Circle(foot + Vec2{x * size, -stemH - size * 0.05f}, size * 0.04f), Lighter(cap, 0.5f));
    } else {
        Fill(c, Circle(foot + Vec2{-size * 0.22f, -size * 0.88f}, size * 0.08f), WithAlpha(Lighter(cap, 0.7f), 0.9f));
        Fill(c, Circle(foot + Vec2{size * 0.18f, -size * 0.96f}, size * 0.06f), WithAlpha(Lighter(cap, 0.7f), 0.9f));
    }
}

void LampFlower(PixelCanvas& c, Vec2 p, float r, Color petal)
{
    Light(c, p, r * 3, WithAlpha(petal, 0.5f));
    // Five petals stand 72 degrees apart, the first pointing up; the disc painted afterwards
    // covers where they meet.
    for (int k = 0; k < 5; ++k) Draw(c, Leaf(p, Polar(p, r * 1.3f, k * 2 * kPi / 5 - kPi / 2), r * 0.8f), petal, {.outline = 2, .bevel = 3});
    Fill(c, Circle(p, r * 0.35f), Hex(0xfff4a0));
}

void Sprout(PixelCanvas& c, Vec2 p, float size, Color leaf)
{
    // The wider ink line goes first, leaving 1.2 of it showing on each side of the green stem.
    Fill(c, Capsule(p, p + Vec2{0, -size}, 2.5f), kInk);
    Fill(c, Capsule(p, p + Vec2{0, -size}, 1.3f), Darker(leaf, 0.2f));
    Draw(c, Leaf(p + Vec2{0, -size}, p + Vec2{-size * 0.8f, -size * 1.4f}, size * 0.5f), leaf, {.outline = 2, .bevel = 3});
    Draw(c, Leaf(p + Vec2{0, -size}, p + Vec2{size * 0.8f, -size * 1.3f}, size * 0.5f), Lighter(leaf, 0.1f), {.outline = 2, .bevel = 3});
}

}  // namespace art
