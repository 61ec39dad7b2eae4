// Places: the five facility interiors of the underground town, their buttons in the
// bottom bar, the mine map with its twelve places, each mine's panel picture, and
// the backgrounds of the title and the mine. Interiors leave the upper middle calm,
// where the facility's character stands behind the counter.
#include <algorithm>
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

// The rooms and both backgrounds are laid out in these fixed scene units, while the map and the
// mine panels measure their own canvas. Everything is painted back to front, so the order of the
// calls is the depth order, and moving a call changes what covers what.
constexpr float W = kSceneWidth;
constexpr float H = kSceneHeight;
const Color kGold = Hex(0xf0b429);
const Look kProp{.outline = 3, .bevel = 6, .rim = 0.55f, .gradient = 0.25f};
const Look kShiny{.outline = 3.5f, .bevel = 7, .rim = 0.65f, .gradient = 0.25f, .gloss = 0.45f};

// ---- Room pieces ----

void Planks(PixelCanvas& c, const Rect& r, Color wood, float width, std::uint32_t seed)
{
    Fill(c, Box(r), Noisy(wood, Darker(wood, 0.2f), 24, seed));
    for (float x = r.x; x < r.x + r.w; x += width) {
        Fill(c, Box({x, r.y, 3, r.h}), WithAlpha(Darker(wood, 0.55f), 0.85f));
        Fill(c, Box({x + 3, r.y, 2, r.h}), WithAlpha(Lighter(wood, 0.25f), 0.4f));
    }
}

// The dark fill is the mortar. Each brick is drawn 3 units in on every side, so it shows through
// as 6-unit joints: 90 by 46 gives an 84 by 40 brick.
void Bricks(PixelCanvas& c, const Rect& r, Color stone, float bw, float bh, std::uint32_t seed)
{
    Fill(c, Box(r), Darker(stone, 0.55f));
    Dice dice(seed);
    int row = 0;
    for (float y = r.y; y < r.y + r.h; y += bh, ++row)
        for (float x = r.x - (row % 2 ? bw / 2 : 0); x < r.x + r.w; x += bw) {
            const Color tone = Shift(stone, dice.Range(-6, 6), 1, dice.Range(0.85f, 1.08f));
            Draw(c, Intersect(Box({x + 3, y + 3, bw - 6, bh - 6}, 6), Box(r)), Noisy(tone, Darker(tone, 0.15f), 16, seed + row),
                 {.outline = 0, .bevel = 6, .rim = 0.5f});
        }
}

void Floor(PixelCanvas& c, float top, Color wood)
{
    Fill(c, Box({0, top, W, H - top}), Noisy(wood, Darker(wood, 0.2f), 30, 7));
    // The step grows before it is added, so the boards widen towards the viewer: from `top` the
    // seams fall at 26, then about 56.7, then about 92.9. The dark strip along the top edge comes
    // afterwards, to mark where the floor meets the wall.
    for (float y = top + 26, step = 26; y < H; step *= 1.18f, y += step) Fill(c, Box({0, y, W, 3}), WithAlpha(Darker(wood, 0.5f), 0.8f));
    Fill(c, Box({0, top, W, 10}), WithAlpha(Darker(wood, 0.5f), 0.9f));
}

// Draws the counter across the whole width, from `top` down. Front and slab overshoot the scene by
// 10 units at each side, so their end outlines fall outside the picture. The slab is drawn last
// and overlaps the front by 6 units, hiding the seam between them.
void Counter(PixelCanvas& c, float top, Color wood)
{
    Shadow(c, Box({-20, top, W + 40, 180}), {0, 14}, 16, 0.5f);
    Draw(c, Box({-10, top + 24, W + 20, 170}, 0), Banded(Darker(wood, 0.1f), Darker(wood, 0.25f), {1, 0}, 30, 10, 3), kProp);
    for (float x = 40; x < W; x += 115) Draw(c, Box({x, top + 50, 80, 120}, 6), Darker(wood, 0.05f), {.outline = 3, .bevel = 5, .rim = -0.5f});
    Draw(c, Box({-10, top, W + 20, 30}, 6), Lighter(wood, 0.1f), kProp);
}

// Everything is scaled by `k` around `p`, which lies inside the glass rather than at the top of
// the hanger. The light is painted first so that the lamp's own parts stay crisp on top of it.
void Lamp(PixelCanvas& c, Vec2 p, float k = 1)
{
    Light(c, p, 170 * k, WithAlpha(Hex(0xffc060), 0.45f));
    Fill(c, Capsule({p.x, p.y - 60 * k}, {p.x, p.y - 20 * k}, 2.5f * k), kInk);
    Draw(c, Polygon({p + Vec2{-18 * k, -14 * k}, p + Vec2{18 * k, -14 * k}, p + Vec2{10 * k, -26 * k}, p + Vec2{-10 * k, -26 * k}}), Hex(0x4a4a56), kProp);
    // The glass gets its outline from a larger ink shape underneath. The 3 units are not scaled by
    // `k`, so small lamps keep as strong an edge as large ones.
    Fill(c, Grow(Box({p.x - 13 * k, p.y - 14 * k, 26 * k, 34 * k}, 5 * k), 3), kInk);
    Fill(c, Box({p.x - 13 * k, p.y - 14 * k, 26 * k, 34 * k}, 5 * k), Hex(0xffe8a0));
    Fill(c, Leaf(p + Vec2{0, 14 * k}, p + Vec2{0, -8 * k}, 12 * k), Hex(0xffa030));
    Draw(c, Box({p.x - 16 * k, p.y + 20 * k, 32 * k, 8 * k}, 3 * k), Hex(0x4a4a56), kProp);
}

// Darkens the borders and must come last in a scene, so that it tones everything painted before
// it.
void Vignetting(PixelCanvas& c)
{
    Wash(c, {0, 0, W, H},
         [](Vec2 p) {
             // The distance is measured from a point slightly above the middle and scaled to the
             // scene's size. Up to 0.45 nothing is darkened. A lower corner has dx 0.714 and dy
             // 0.786, so d is about 1.06 and the strength about 0.55; an upper corner reaches only
             // about 0.46.
             const float dx = (p.x - W / 2) / (W * 0.7f), dy = (p.y - H * 0.45f) / (H * 0.7f);
             const float d = std::sqrt(dx * dx + dy * dy);
             return std::clamp(d - 0.45f, 0.f, 1.f) * 0.9f;
         },
         Hex(0x140c0a));
}

void Crate(PixelCanvas& c, const Rect& r, Color wood)
{
    Draw(c, Box(r, 4), wood, kProp);
    // Subtracting the inner box leaves a groove 4 units wide, set 8 units in from the edge. Both
    // sides of the crate must be longer than 24 units for the inner box to have any size.
    Fill(c, Minus(Box({r.x + 8, r.y + 8, r.w - 16, r.h - 16}, 2), Box({r.x + 12, r.y + 12, r.w - 24, r.h - 24}, 2)), Darker(wood, 0.4f));
    Fill(c, Capsule({r.x + 12, r.y + r.h - 12}, {r.x + r.w - 12, r.y + 12}, 4), Darker(wood, 0.3f));
}

// Folded bolts of cloth stacked on a shelf, tied with twine, their folds showing.
void ClothBolts(PixelCanvas& c, const Rect& r)
{
    const Color cloths[] = {Hex(0x3a6a9a), Hex(0x5a8ab8), Hex(0x8a4a5a)};
    const float h = r.h / 3;
    for (int i = 0; i < 3; ++i) {
        const float inset = i == 1 ? 4.f : i == 2 ? 8.f : 0.f;
        const Rect fold{r.x + inset, r.y + r.h - h * (i + 1), r.w - 2 * inset, h};
        Draw(c, Box(fold, h * 0.45f), Banded(cloths[i], Darker(cloths[i], 0.15f), {0, 1}, 5, 1.5f, 7 + i), kProp);
        // The folded edge, rounder at the front.
        Fill(c, Capsule({fold.x + 8, fold.y + h * 0.62f}, {fold.x + fold.w - 8, fold.y + h * 0.62f}, 1.6f),
             WithAlpha(Darker(cloths[i], 0.35f), 0.8f));
    }
    // Twine around the stack.
    Fill(c, Box({r.x + r.w * 0.58f, r.y + 2, 5, r.h - 4}, 2), Hex(0xd8b878));
    Fill(c, Circle({r.x + r.w * 0.58f + 2.5f, r.y + 6}, 5), Hex(0xc8a060));
}

// `foot` is the middle of the barrel's bottom edge, so a barrel is placed by where it stands.
void Barrel(PixelCanvas& c, Vec2 foot, float w, float h)
{
    // The ellipse is wider than the box by 0.06 of `w` on each side, which gives the belly: at a
    // width of 90 it reaches 50.4 from the middle against 45 for the box.
    const Shape body = SmoothUnion(Box({foot.x - w / 2, foot.y - h, w, h}, w * 0.2f), Ellipse({foot.x, foot.y - h / 2}, {w * 0.56f, h * 0.45f}), 10);
    Draw(c, body, Banded(Hex(0xa86a3a), Hex(0x8a5430), {1, 0}, w / 5, 3, 3), kProp);
    // The hoops start out twice as wide as the barrel and are cut to its body, so their ends
    // follow the bulge.
    for (float t : {0.15f, 0.5f, 0.85f}) Fill(c, Intersect(body, Box({foot.x - w, foot.y - h * t - 5, 2 * w, 10}, 0)), Hex(0x5a5a66));
}

// Fills a row from `x0` to the right with books standing on `base`. The same seed gives the same
// row again, so shelves side by side need different seeds.
void Books(PixelCanvas& c, float x0, float x1, float base, std::uint32_t seed)
{
    Dice dice(seed);
    const Color spines[] = {Hex(0x3a6ad0), Hex(0xc8343a), Hex(0x3aa05a), Hex(0xe8c030), Hex(0x8a4ac8), Hex(0x8a5a34)};
    // A book begins only while more than 14 units are left, but it may be 22 wide, so the last one
    // can pass `x1` by almost 8. With the margin of 12 that `Shelf` leaves, it still ends inside
    // the case's outer edge.
    for (float x = x0; x < x1 - 14;) {
        const float w = dice.Range(14, 22), h = dice.Range(44, 62);
        // The 6 must match the number of colours in `spines`.
        const Color col = spines[dice.Int(6)];
        Draw(c, Box({x, base - h, w, h}, 2), col, {.outline = 2.5f, .bevel = 3, .rim = 0.5f});
        Fill(c, Box({x + 3, base - h + 8, w - 6, 3}), kGold);
        x += w + 2;
    }
}

void Shelf(PixelCanvas& c, const Rect& r, int rows, std::uint32_t seed)
{
    Draw(c, Box(r, 4), Hex(0x6a4428), kProp);
    Fill(c, Box({r.x + 10, r.y + 10, r.w - 20, r.h - 20}), Hex(0x3a2418));
    // Counting from 1 makes `y` the lower line of each row. Rows need about 72 units for the
    // tallest books to clear the board above: 250 high with three rows gives 76.7 each, where a
    // 62-unit book leaves just under 5 units free.
    for (int i = 1; i <= rows; ++i) {
        const float y = r.y + 10 + (r.h - 20) * i / rows;
        Books(c, r.x + 12, r.x + r.w - 12, y - 6, seed + static_cast<std::uint32_t>(i));
        // Drawn after the books so that the board covers the bottom 2 units of their spines and
        // they appear to stand on it.
        Draw(c, Box({r.x + 6, y - 8, r.w - 12, 12}, 2), Hex(0x8a5a34), kProp);
    }
}

// ---- The five interiors ----

void Guild(PixelCanvas& c)
{
    Planks(c, {0, 0, W, H}, Hex(0x9a6a44), 60, 1);
    Fill(c, Box({0, 0, W, 60}), Hex(0x5a3a24));
    // The posts stop at 0.62 of the height, the same line the counter's top uses. The first is
    // centred on the left edge, so only half of it shows.
    for (float x = 0; x < W; x += 180) Draw(c, Box({x - 14, 0, 28, H * 0.62f}, 4), Hex(0x6a4428), kProp);
    // The guild's banner: crossed picks on green.
    const Shape banner = Polygon({{W / 2 - 90, 70}, {W / 2 + 90, 70}, {W / 2 + 90, 300}, {W / 2, 340}, {W / 2 - 90, 300}});
    Draw(c, banner, Hex(0x2e7a4a), kProp);
    Fill(c, Minus(Grow(banner, -10), Grow(banner, -14)), kGold);
    Tool(c, 0, {W / 2 - 50, 270}, {W / 2 + 30, 150}, 0.9f);
    Tool(c, 0, {W / 2 + 50, 270}, {W / 2 - 30, 150}, 0.9f);
    // The pole comes after the banner, since it lies along the cloth's top edge and has to cover
    // it.
    Draw(c, Capsule({W / 2 - 110, 70}, {W / 2 + 110, 70}, 8), Hex(0x8a5a34), kProp);
    // A notice board of requests on the left, the lists of finds on the right.
    Draw(c, Box({24, 340, 150, 170}, 6), Hex(0x7a4a2a), kProp);
    // The fixed seed keeps the notices in the same places each time the room is painted.
    Dice dice(3);
    for (int i = 0; i < 5; ++i) {
        const Rect p{34 + dice.Range(0, 80), 352 + dice.Range(0, 100), 52, 60};
        // Only the sheet is tilted, by at most 0.15 radian or about 9 degrees; the lines and the
        // pin are placed from the untilted rectangle.
        Draw(c, Turn(Box(p, 2), p.Center(), dice.Range(-0.15f, 0.15f)), Hex(0xf4e6c6), {.outline = 2.5f, .bevel = 3});
        for (int k = 0; k < 3; ++k) Fill(c, Box({p.x + 8, p.y + 14 + k * 12.f, 36, 3}), WithAlpha(Hex(0x6a5a4a), 0.7f));
        Draw(c, Circle({p.x + 26, p.y + 4}, 4), Hex(0xd0443a), {.outline = 2, .bevel = 1});
    }
    Shelf(c, {W - 170, 330, 146, 190}, 2, 5);
    Lamp(c, {110, 220});
    Lamp(c, {W - 110, 220});
    Floor(c, H * 0.8f, Hex(0x6a4428));
    Counter(c, H * 0.62f, Hex(0xa8703e));
    // A bell and the register on the counter.
    Draw(c, Intersect(Circle({W - 120, H * 0.62f + 4}, 22), Box({W - 150, H * 0.62f - 22, 60, 26}, 0)), kGold, kShiny);
    Draw(c, Box({90, H * 0.62f - 30, 90, 34}, 4), Hex(0x3a6a4a), kProp);
    Fill(c, Box({100, H * 0.62f - 22, 70, 4}), Hex(0xf4e6c6));
    Vignetting(c);
}

void Smithy(PixelCanvas& c)
{
    Bricks(c, {0, 0, W, H}, Hex(0x7a6a62), 90, 46, 11);
    // The forge: a stone hood over a bed of coals on the left.
    Light(c, {130, 470}, 300, WithAlpha(Hex(0xff7a2a), 0.5f));
    Draw(c, Polygon({{30, 160}, {230, 160}, {260, 380}, {0, 380}}), Hex(0x5a4a44), kProp);
    Draw(c, Box({0, 380, 270, 180}, 10), Hex(0x6a5a52), kProp);
    Fill(c, Box({30, 410, 210, 110}, 40), Hex(0x2a1410));
    // The glow goes under the coals and uses the same box as the gradient fill after it, so the
    // two must be moved together. The dark lumps and sparks are scattered by coordinates fitted to
    // that box.
    Glow(c, Box({40, 440, 190, 70}, 30), 30, WithAlpha(Hex(0xff8a2a), 0.9f));
    Fill(c, Box({40, 440, 190, 70}, 30), eng::LinearGradient({0, 440}, {0, 510}, Hex(0xffe070), Hex(0xff4a1a)));
    Dice dice(17);
    for (int i = 0; i < 12; ++i) Fill(c, Circle({dice.Range(60, 210), dice.Range(460, 505)}, dice.Range(6, 12)), WithAlpha(Hex(0x8a2a10), 0.7f));
    for (int i = 0; i < 8; ++i) Sparkle(c, {dice.Range(60, 230), dice.Range(300, 430)}, dice.Range(4, 8), Hex(0xffd070));
    // Tools hanging on the right wall.
    Draw(c, Box({W - 220, 170, 190, 16}, 4), Hex(0x6a4428), kProp);
    Tool(c, 0, {W - 190, 360}, {W - 190, 200}, 0.9f);
    Tool(c, 1, {W - 120, 360}, {W - 120, 200}, 0.9f);
    Tool(c, 2, {W - 60, 380}, {W - 60, 200}, 0.8f);
    Floor(c, H * 0.8f, Hex(0x4a3a34));
    Counter(c, H * 0.62f, Hex(0x7a5a44));
    // The anvil in front, on the counter's end.
    const float y = H * 0.62f;
    Draw(c, Union({Polygon({{W - 230, y - 60}, {W - 40, y - 60}, {W - 70, y - 30}, {W - 200, y - 30}}),
                   Polygon({{W - 230, y - 60}, {W - 280, y - 74}, {W - 220, y - 48}}), Box({W - 180, y - 32, 80, 34}, 4)}),
         Hex(0x5a6070), kShiny);
    Vignetting(c);
}

void Storehouse(PixelCanvas& c)
{
    Planks(c, {0, 0, W, H}, Hex(0x8a6a4a), 44, 21);
    for (float y : {120.f, 300.f}) Draw(c, Box({-10, y, W + 20, 22}, 4), Hex(0x6a4428), kProp);
    // Shelves of crates, jars and sacks.
    Crate(c, {30, 50, 80, 70}, Hex(0xb07a46));
    Crate(c, {120, 60, 70, 60}, Hex(0xa06a3a));
    Crate(c, {W - 120, 46, 90, 74}, Hex(0xb07a46));
    for (float x : {220.f, 262.f, 304.f}) Draw(c, Box({x, 72, 34, 48}, 10), Hex(0x6aa0c0), kShiny);
    Draw(c, Ellipse({80, 262}, {52, 40}), Hex(0xd8c09a), kProp);
    Fill(c, Capsule({62, 226}, {98, 226}, 4), Hex(0x8a6a4a));
    Crate(c, {W - 200, 226, 76, 74}, Hex(0xa06a3a));
    ClothBolts(c, {W - 112, 236, 84, 64});
    Barrel(c, {90, 560}, 90, 120);
    Barrel(c, {W - 90, 570}, 96, 130);
    Crate(c, {W - 250, 470, 100, 100}, Hex(0xb07a46));
    Floor(c, H * 0.8f, Hex(0x5a4230));
    Counter(c, H * 0.62f, Hex(0x9a6a3e));
    // A treasure chest resting on the counter.
    const float y = H * 0.62f;
    Draw(c, Box({W / 2 + 60, y - 56, 110, 60}, 6), Hex(0x9a5e32), kProp);
    Draw(c, Intersect(Ellipse({W / 2 + 115, y - 54}, {56, 26}), Box({W / 2 + 55, y - 82, 120, 28}, 0)), Hex(0xa86a3a), kProp);
    Draw(c, Box({W / 2 + 104, y - 58, 22, 24}, 4), kGold, kShiny);
    Vignetting(c);
}

void Workshop(PixelCanvas& c)
{
    Bricks(c, {0, 0, W, H}, Hex(0x6a5a7a), 70, 40, 31);
    Light(c, {W / 2, 240}, 260, WithAlpha(Hex(0xb080ff), 0.4f));
    // A magic circle glowing on the back wall.
    const Vec2 o{W / 2, 230};
    // Each ring is drawn twice, first as a soft glow and then as a crisp line over it.
    for (float r : {150.f, 120.f}) {
        Glow(c, Ring(o, r, 3), 14, WithAlpha(Hex(0xc8a0ff), 0.6f));
        Fill(c, Ring(o, r, 3), Hex(0xe8d8ff));
    }
    Fill(c, Star(o, 118, 50, 6), WithAlpha(Hex(0xc8a0ff), 0.25f));
    // Twelve dots, one every 30 degrees, at radius 135, halfway between the rings of 120 and 150.
    for (int k = 0; k < 12; ++k) Fill(c, Circle(Polar(o, 135, k * kPi / 6), 5), Hex(0xe8d8ff));
    Shelf(c, {16, 390, 150, 250}, 3, 41);
    Shelf(c, {W - 166, 390, 150, 250}, 3, 43);
    Floor(c, H * 0.8f, Hex(0x4a3a4a));
    Counter(c, H * 0.62f, Hex(0x7a5a6a));
    const float y = H * 0.62f;
    // Scrolls, a candle and an ink pot with its quill on the desk.
    Draw(c, Capsule({70, y - 14}, {190, y - 24}, 12), Hex(0xf4e6c6), kProp);
    Draw(c, Ellipse({190, y - 24}, {8, 12}), Hex(0xe8d8b8), kProp);
    Draw(c, Box({W - 150, y - 70, 22, 64}, 4), Hex(0xf8f0e0), kProp);
    // Glow and flame use the same leaf shape, so a change to one has to be made to the other.
    Glow(c, Leaf({W - 139, y - 72}, {W - 139, y - 100}, 12), 20, WithAlpha(Hex(0xffc060), 0.8f));
    Fill(c, Leaf({W - 139, y - 72}, {W - 139, y - 100}, 12), Hex(0xffd070));
    Draw(c, Box({W - 100, y - 34, 40, 34}, 10), Hex(0x2a2a3a), kShiny);
    Draw(c, Leaf({W - 78, y - 30}, {W - 40, y - 120}, 20), Hex(0xf8f4ff), {.outline = 2.5f, .bevel = 4});
    Vignetting(c);
}

void MapRoom(PixelCanvas& c)
{
    Planks(c, {0, 0, W, H}, Hex(0x7a5a3e), 54, 51);
    // The great map pinned to the wall.
    const Rect m{60, 90, W - 120, 330};
    Shadow(c, Box(m, 6), {6, 10}, 10, 0.5f);
    Draw(c, Box(m, 6), Noisy(Hex(0xf2dcaa), Hex(0xd8bc84), 30, 5), kProp);
    Fill(c, Rough(Ellipse({200, 220}, {90, 60}), 10, 30, 3), WithAlpha(Hex(0x8aa05a), 0.7f));
    Fill(c, Rough(Ellipse({360, 300}, {80, 50}), 10, 30, 4), WithAlpha(Hex(0x6a9ac0), 0.7f));
    Fill(c, Polygon({{300, 200}, {340, 130}, {380, 200}}), WithAlpha(Hex(0x8a7a6a), 0.8f));
    Fill(c, Path({{110, 380}, {180, 300}, {260, 330}, {320, 240}, {420, 180}}, 4), WithAlpha(Hex(0xa04a3a), 0.8f));
    // The two strokes cross at (420, 180), which is the last point of the route, so the cross has
    // to move with the route's end.
    Fill(c, Union(Capsule({410, 170}, {430, 190}, 4), Capsule({430, 170}, {410, 190}, 4)), Hex(0xd0342a));
    for (Vec2 p : {Vec2{m.x + 10, m.y + 10}, Vec2{m.x + m.w - 10, m.y + 10}, Vec2{m.x + 10, m.y + m.h - 10}, Vec2{m.x + m.w - 10, m.y + m.h - 10}})
        Draw(c, Circle(p, 7), Hex(0xd0443a), {.outline = 2, .bevel = 2, .gloss = 0.5f});
    // A compass rose and a coil of rope.
    const Vec2 cr{W - 110, 500};
    Draw(c, Circle(cr, 50), Hex(0xc08a4a), kShiny);
    Fill(c, Star(cr, 40, 10, 4), Hex(0xf4e6c6));
    Fill(c, Polygon({cr + Vec2{0, -40}, cr + Vec2{8, 0}, cr + Vec2{-8, 0}}), Hex(0xd0443a));
    // Five rings, at radii 16, 23, 30, 37 and 44. At 5 units thick and 7 apart they leave narrow
    // gaps that read as turns of rope.
    for (float r = 16; r <= 44; r += 7) Fill(c, Ring({100, 520}, r, 5), Hex(0xc8a06a));
    Lamp(c, {W / 2, 470}, 0.8f);
    Floor(c, H * 0.8f, Hex(0x5a4230));
    Counter(c, H * 0.62f, Hex(0x8a6240));
    Vignetting(c);
}

// ---- Facility buttons ----

void FacilityButton(PixelCanvas& c, int n)
{
    const Vec2 o{80, 80};
    const Color rims[] = {Hex(0x2e7a4a), Hex(0xc0502a), Hex(0x8a5a34), Hex(0x7a4ab8), Hex(0x2a7ab0)};
    const Color rim = rims[n - 1];
    Shadow(c, Circle(o, 66), {0, 5}, 8, 0.45f);
    Draw(c, Circle(o, 68), kGold, kShiny);
    // The gradient's centre lies up and to the left of the button's, which makes the disc look
    // domed and lit from that side.
    Draw(c, Circle(o, 56), eng::RadialGradient({66, 58}, 80, Lighter(rim, 0.3f), Darker(rim, 0.3f)), {.outline = 3, .bevel = 8, .rim = 0.5f});
    switch (n) {
    case 1: {
        const Shape shield = Union(Box({50, 40, 60, 34}, 8), Polygon({{50, 66}, {110, 66}, {100, 96}, {80, 118}, {60, 96}}));
        Draw(c, shield, Hex(0xf4e6c6), kProp);
        Tool(c, 0, {60, 104}, {92, 58}, 0.48f);
        Tool(c, 0, {100, 104}, {68, 58}, 0.48f);
        break;
    }
    case 2: {
        Draw(c, Union({Polygon({{40, 88}, {118, 88}, {108, 102}, {56, 102}}), Polygon({{40, 88}, {26, 80}, {48, 80}}), Box({66, 100, 30, 14}, 2),
                       Box({52, 112, 58, 10}, 3)}),
             Hex(0x5a6070), kShiny);
        Tool(c, 1, {56, 80}, {92, 42}, 0.5f);
        break;
    }
    case 3: {
        Draw(c, Box({40, 74, 80, 46}, 6), Hex(0x9a5e32), kProp);
        // Keeps only the part of the ellipse above its middle line at 76, as the rounded lid over
        // a body that starts at 74.
        Draw(c, Intersect(Ellipse({80, 76}, {42, 26}), Box({36, 46, 88, 30}, 0)), Hex(0xa86a3a), kProp);
        for (float x : {54.f, 106.f}) Fill(c, Box({x - 4, 50, 8, 70}, 2), kGold);
        Draw(c, Box({71, 72, 18, 20}, 3), kGold, kShiny);
        break;
    }
    case 4: {
        Draw(c, Polygon({{42, 50}, {112, 46}, {116, 108}, {46, 112}}), Hex(0xf4e6c6), kProp);
        for (float x : {40.f, 116.f}) Draw(c, Capsule({x, 46}, {x, 112}, 7), Hex(0x8a5a34), kProp);
        Fill(c, Star({78, 80}, 18, 8, 6), Hex(0x9a6af0));
        Draw(c, Leaf({96, 96}, {126, 34}, 16), Hex(0xfffaf0), {.outline = 2.5f, .bevel = 3});
        break;
    }
    // Number 5, the map room. The full needle is drawn in grey first, then its upper half again in
    // red.
    default: {
        Draw(c, Circle(o, 38), Hex(0xf4e6c6), kShiny);
        Fill(c, Ring(o, 30, 2), Hex(0x8a6a4a));
        Fill(c, Polygon({o + Vec2{0, -32}, o + Vec2{9, 0}, o + Vec2{0, 32}, o + Vec2{-9, 0}}), Hex(0x5a6a7a));
        Fill(c, Polygon({o + Vec2{0, -32}, o + Vec2{9, 0}, o + Vec2{-9, 0}}), Hex(0xd0443a));
        Draw(c, Circle(o, 5), kGold, {.outline = 2, .bevel = 2});
        break;
    }
    }
}

// ---- The mine map ----

// Where each mine stands on the map, fractions of its width and height. The road
// ends high enough that the name under the last mine clears the frame.
const Vec2 kMapPlaces[12] = {{0.30f, 0.090f}, {0.70f, 0.163f}, {0.32f, 0.236f}, {0.72f, 0.310f},
                             {0.30f, 0.383f}, {0.70f, 0.456f}, {0.30f, 0.529f}, {0.70f, 0.602f},
                             {0.30f, 0.676f}, {0.70f, 0.749f}, {0.32f, 0.822f}, {0.70f, 0.895f}};

// The vignette of mine k (0 plains, then the places of the maps in order).
int PlaceOfMine(int k) { return k == 0 ? 11 : k - 1; }

// The ground colour around each mine on the map.
const Color kMapGround[12] = {Hex(0x8ac05a), Hex(0x9a9aa0), Hex(0xe8c07a), Hex(0x5a9ad0), Hex(0x4a9a5a), Hex(0x7a6a5a),
                              Hex(0xb0a080), Hex(0x3a8a6a), Hex(0x6a5a6a), Hex(0x6ab0d0), Hex(0xb0d8f0), Hex(0x5a5060)};

// Paints in layers: parchment, ground patches, road, mine discs, compass, frame. The patches and
// the discs need separate loops, because the road has to run over all the patches and under all
// the discs.
void MineMap(PixelCanvas& c)
{
    const float MW = static_cast<float>(c.Width()), MH = static_cast<float>(c.Height());
    // Parchment, deepening in tone as the mines go deeper.
    Fill(c, Box({0, 0, MW, MH}), [=](Vec2 p) {
        const Color top = Hex(0xf4e2b4), bottom = Hex(0xc8a070);
        const Color base = eng::Mix(top, bottom, p.y / MH);
        // The noise darkens the parchment by a fraction scaled by 0.15, which mottles it without
        // hiding the change in tone from top to bottom.
        return Darker(base, 0.15f * eng::FractalNoise(p.x / 90, p.y / 90, 5));
    });
    for (int k = 0; k < 12; ++k) {
        const Vec2 p{kMapPlaces[k].x * MW, kMapPlaces[k].y * MH};
        // The ground colours are indexed by mine, not by vignette, so `PlaceOfMine` is not applied
        // here. Using k as the seed gives each patch a different ragged edge.
        Fill(c, Rough(Ellipse(p, {150, 70}), 18, 50, static_cast<std::uint32_t>(k)), WithAlpha(kMapGround[k], 0.55f));
    }
    // The winding road from the town down through every mine.
    std::vector<Vec2> road{{MW * 0.5f, 0}};
    // The points must stay in mine order, since the road joins each one to the next.
    for (const Vec2& q : kMapPlaces) road.push_back({q.x * MW, q.y * MH});
    // Starts at 1 because each stretch runs from the previous point to this one: 13 points make 12
    // stretches of 9 dots.
    for (std::size_t i = 1; i < road.size(); ++i)
        for (int s = 0; s < 9; ++s) {
            // t runs from 0 to 8/9 and leaves out 1, because the next stretch puts its first dot
            // there. The final mine gets no dot, but its disc would cover it anyway.
            const float t = s / 9.f;
            // The sine is zero at the start of a stretch and largest near its middle, so the road
            // sags there by nearly 18 units yet still passes through each mine's position.
            const Vec2 p = Lerp(road[i - 1], road[i], t) + Vec2{0, std::sin(t * kPi) * 18};
            Fill(c, Circle(p, 5), WithAlpha(Hex(0x8a4a2a), 0.8f));
        }
    for (int k = 0; k < 12; ++k) {
        const Vec2 p{kMapPlaces[k].x * MW, kMapPlaces[k].y * MH};
        Shadow(c, Circle(p, 64), {0, 8}, 10, 0.4f);
        Draw(c, Circle(p, 66), Hex(0x8a6a4a), kProp);
        // The vignette's size of 56 inside a disc of radius 66 leaves a wooden rim. k = 0 shows
        // vignette 11, k = 1 shows 0 and k = 11 shows 10.
        PaintPlaceVignette(c, PlaceOfMine(k), p, 56);
    }
    // A compass rose and the frame.
    const Vec2 cr{MW - 90, 90};
    Draw(c, Circle(cr, 56), Hex(0xe8d0a0), kProp);
    Fill(c, Star(cr, 50, 12, 4), Hex(0x8a6a4a));
    Fill(c, Polygon({cr + Vec2{0, -50}, cr + Vec2{10, 0}, cr + Vec2{-10, 0}}), Hex(0xd0443a));
    Fill(c, Minus(Box({0, 0, MW, MH}), Box({18, 18, MW - 36, MH - 36}, 12)), Hex(0x6a4428));
    Fill(c, Minus(Box({18, 18, MW - 36, MH - 36}, 12), Box({24, 24, MW - 48, MH - 48}, 10)), kGold);
}

// ---- Mine panels ----

void MinePanel(PixelCanvas& c, int mine)
{
    const float PW = static_cast<float>(c.Width()), PH = static_cast<float>(c.Height());
    const int place = PlaceOfMine(mine - 1);
    struct Palette {
        Color skyTop, skyBottom, far, near;
    };
    const Palette palettes[12] = {
        {Hex(0x8ad0f8), Hex(0xe8f8ff), Hex(0x8ab86a), Hex(0x6aa04a)},   // mountain
        {Hex(0xf8c070), Hex(0xffe8b0), Hex(0xe0b070), Hex(0xd09a58)},   // desert
        {Hex(0x0a2a5a), Hex(0x2a6aa8), Hex(0x1a4a7a), Hex(0x3a5a6a)},   // deep sea
        {Hex(0x9ad8a0), Hex(0xe0f8d0), Hex(0x3a8a4a), Hex(0x2a6a3a)},   // sea of trees
        {Hex(0x3a2a32), Hex(0x5a4a48), Hex(0x4a3a38), Hex(0x3a2c28)},   // cave
        {Hex(0xf0b890), Hex(0xfff0d0), Hex(0xa89a7a), Hex(0x8a9a6a)},   // ancient tower
        {Hex(0x2a5a5a), Hex(0x6ab0a0), Hex(0x2a5a4a), Hex(0x1e4a3a)},   // ancient forest
        {Hex(0x2a2040), Hex(0x4a3a6a), Hex(0x3a3050), Hex(0x2a2238)},   // ancient cave
        {Hex(0x7ac8f0), Hex(0xd8f4ff), Hex(0x6a8a7a), Hex(0x5a7a5a)},   // great falls
        {Hex(0x5ab0f8), Hex(0xf0faff), Hex(0xa0d880), Hex(0x7ac05a)},   // sky hill
        {Hex(0x1e1a24), Hex(0x3a3444), Hex(0x4a4454), Hex(0x34303c)},   // dungeon
        {Hex(0x8ad0f8), Hex(0xf0fbff), Hex(0x9ad070), Hex(0x7ab850)},   // plains
    };
    const Palette& pal = palettes[place];
    Fill(c, Box({0, 0, PW, PH}), eng::LinearGradient({0, 0}, {0, PH * 0.7f}, pal.skyTop, pal.skyBottom));
    // Far hills, the place's own landmark, then the near ground and the mine mouth.
    Fill(c, Box({0, 0, PW, PH}), [&](Vec2 p) {
        const float ridge = PH * 0.55f + 22 * std::sin(p.x / 60 + place) + 14 * eng::FractalNoise(p.x / 40, 3, 7);
        return p.y > ridge ? pal.far : eng::kClear;
    });
    // What lies inside is painted on a round signboard that stands on two posts
    // beside the mine, framed in wood and casting its shadow on the ground.
    const Vec2 sign{PW * 0.28f, PH * 0.4f};
    const float signR = PH * 0.3f;
    for (float dx : {-0.45f, 0.45f})
        Draw(c, Box({sign.x + dx * signR - 6, sign.y, 12, PH * 0.78f - sign.y}, 3), Hex(0x7a4e2c), kProp);
    Fill(c, Box({0, 0, PW, PH}), [&](Vec2 p) {
        const float ground = PH * 0.76f + 10 * std::sin(p.x / 90 + 1.7f * place);
        return p.y > ground ? Darker(pal.near, 0.2f * eng::FractalNoise(p.x / 30, p.y / 30, 9)) : eng::kClear;
    });
    Fill(c, Ellipse({sign.x + 10, PH * 0.8f}, {signR * 0.8f, 8}), WithAlpha(kInk, 0.3f));
    Shadow(c, Circle(sign, signR + 8), {4, 6}, 8, 0.45f);
    Draw(c, Circle(sign, signR + 9), Banded(Hex(0x9a6a3e), Hex(0x7a5030), {1, 0.3f}, 9, 3, 5), kProp);
    PaintPlaceVignette(c, place, sign, signR);
    for (int i = 0; i < 4; ++i)  // the nails that hold the picture in its frame
        Fill(c, Circle(Polar(sign, signR + 4.5f, kPi / 4 + i * kPi / 2), 2.6f), Hex(0xd8c8a0));
    const Vec2 door{PW * 0.72f, PH * 0.78f};
    Fill(c, Union(Circle(door + Vec2{0, -60}, 56), Box({door.x - 56, door.y - 60, 112, 60}, 0)), Hex(0x5a4a40));
    Fill(c, Union(Circle(door + Vec2{0, -56}, 42), Box({door.x - 42, door.y - 56, 84, 56}, 0)), Hex(0x140e10));
    for (float dx : {-46.f, 46.f}) Draw(c, Box({door.x + dx - 7, door.y - 110, 14, 112}, 3), Hex(0x8a5a34), kProp);
    Draw(c, Box({door.x - 62, door.y - 118, 124, 16}, 3), Hex(0x8a5a34), kProp);
    Lamp(c, {door.x + 78, door.y - 80}, 0.5f);
    // The mine's number on a plaque.
    const std::string num = std::to_string(mine);
    const float h = 40, tw = GlyphsWidth(num, h);
    Draw(c, Box({16, 16, tw + 36, 60}, 12), Hex(0x5a3a24), kProp);
    const Shape text = Glyphs(num, {34, 26}, h, 8);
    Fill(c, text, Hex(0xfff0c0));
    Fill(c, Minus(Box({0, 0, PW, PH}), Box({6, 6, PW - 12, PH - 12}, 14)), kInk);
}

// ---- Backgrounds ----

void CaveCeiling(PixelCanvas& c, float depth, Color rock, std::uint32_t seed)
{
    Dice dice(seed);
    Fill(c, Box({0, 0, W, depth}), Noisy(rock, Darker(rock, 0.3f), 50, seed));
    // The steps are 40 to 70 units and the half-widths 14 to 26, so close neighbours can overlap,
    // which breaks up the regular row.
    for (float x = 10; x < W; x += dice.Range(40, 70)) {
        const float len = dice.Range(40, 130), w = dice.Range(14, 26);
        Draw(c, Polygon({{x - w, depth - 4}, {x + w, depth - 4}, {x + dice.Range(-4, 4), depth + len}}), rock, {.outline = 3, .bevel = 6, .rim = 0.5f});
    }
}

void TitleBackground(PixelCanvas& c)
{
    Fill(c, Box({0, 0, W, H}), eng::LinearGradient({0, 0}, {0, H}, Hex(0x2a1e3a), Hex(0x5a3a4a)));
    Dice dice(7);
    for (int i = 0; i < 40; ++i) Fill(c, Circle({dice.Range(0, W), dice.Range(160, H * 0.6f)}, dice.Range(1, 2.5f)), WithAlpha(Hex(0xd0f0ff), dice.Range(0.3f, 0.8f)));
    // Glowing crystals in the far walls.
    for (int i = 0; i < 6; ++i) {
        // Even numbers stand near the left wall and odd ones near the right. With three colours in
        // turn over six crystals, each side gets every colour once: 0, 2 and 4 on the left are
        // green, violet and blue.
        const Vec2 b{i % 2 ? W - dice.Range(20, 90) : dice.Range(20, 90), dice.Range(300, 640)};
        const Color col = i % 3 == 0 ? Hex(0x7dff9a) : i % 3 == 1 ? Hex(0x4fc0ff) : Hex(0xc07aff);
        Light(c, b, 90, WithAlpha(col, 0.4f));
        // The tip is shifted 30 units towards the middle of the picture, so crystals on both sides
        // lean inwards.
        Crystal(c, b, b + Vec2{i % 2 ? -30.f : 30.f, -50}, 22, col, 3);
    }
    CaveCeiling(c, 110, Hex(0x4a3a44), 9);
    // The town below: houses with lit windows along the cavern floor.
    const float ground = H * 0.78f;
    for (int i = 0; i < 6; ++i) {
        // The houses start 92 units apart and are at most 88 wide, so the walls never touch,
        // though the eaves, 8 units out on each side, may overlap.
        const float x = 10 + i * 92.f, hw = dice.Range(34, 44), hh = dice.Range(70, 110);
        const Color wall = Shift(Hex(0xb08a6a), dice.Range(-10, 10), 1, dice.Range(0.8f, 1.0f));
        Draw(c, Box({x, ground - hh, 2 * hw, hh}, 3), wall, kProp);
        Draw(c, Polygon({{x - 8, ground - hh + 4}, {x + hw, ground - hh - 40}, {x + 2 * hw + 8, ground - hh + 4}}), Hex(0x8a3a34), kProp);
        // The light goes on before the window, so that it spills over the wall while the pane
        // stays clear.
        Light(c, {x + hw, ground - hh * 0.55f}, 50, WithAlpha(Hex(0xffc060), 0.6f));
        Draw(c, Box({x + hw - 12, ground - hh * 0.7f, 24, 26}, 3), Hex(0xffd070), {.outline = 3, .bevel = 3});
    }
    // Painted after the houses so that the ground covers whatever part of their outlines falls
    // below its line.
    Fill(c, Box({0, ground, W, H - ground}), Noisy(Hex(0x5a4238), Hex(0x3a2a24), 40, 3));
    for (float x = 40; x < W; x += 120) Lamp(c, {x, ground + 40}, 0.6f);
}

void MineBackdrop(PixelCanvas& c)
{
    Fill(c, Box({0, 0, W, H}), Noisy(Hex(0x4a3a34), Hex(0x2a201c), 60, 13, 5));
    Dice dice(13);
    for (int i = 0; i < 30; ++i) {
        const Vec2 p{dice.Range(0, W), dice.Range(0, H)};
        const float r = dice.Range(10, 30);
        Fill(c, Ellipse(p, {r * 1.4f, r}), WithAlpha(Hex(0x5a4a44), 0.5f));
    }
    // Timber supports down both sides and across the top.
    for (float x : {16.f, W - 46}) Draw(c, Box({x, 0, 30, H}, 4), Banded(Hex(0x8a5a34), Hex(0x6a4428), {1, 0}, 8, 3, 3), kProp);
    // The crossbeams come after the posts and so pass in front of them. Their banding is turned
    // from x to y to suit timber that lies flat.
    for (float y : {80.f, H - 120}) Draw(c, Box({0, y, W, 30}, 4), Banded(Hex(0x8a5a34), Hex(0x6a4428), {0, 1}, 8, 3, 5), kProp);
    Lamp(c, {70, 160}, 0.6f);
    Lamp(c, {W - 70, 160}, 0.6f);
    Vignetting(c);
}

}  // namespace

void RegisterPlacePictures(eng::Pictures& pictures)
{
    using PaintFn = void (*)(PixelCanvas&);
    // The position in this array decides which room belongs to `pic::Facility(n)`. Its order must
    // match the cases in `FacilityButton`, or a button would show the emblem of another room.
    const PaintFn interiors[5] = {Guild, Smithy, Storehouse, Workshop, MapRoom};
    // The full-screen scenes (wood grain, plaster, parchment, sky) and the mines'
    // landscape panels are stored lossy: most of the game's download. A panel's number
    // badge is a bold painted numeral, the same to the eye at three times its size.
    constexpr auto kPainterly = eng::PictureStore::Painterly;
    for (int n = 1; n <= 5; ++n) {
        pictures.AddDrawn(pic::Facility(n), kSceneWidth, kSceneHeight, interiors[n - 1], kPainterly);
        // The number is captured by value, so each painter keeps its own n whatever the loop does
        // afterwards. The buttons are added without the painterly setting and use the default
        // storage.
        pictures.AddDrawn(pic::FacilityButton(n), 160, 160, [n](PixelCanvas& c) { FacilityButton(c, n); });
    }
    pictures.AddDrawn(pic::kMap, kMapWidth, kMapHeight, MineMap, kPainterly);
    for (int mine = 1; mine <= 12; ++mine)
        pictures.AddDrawn(pic::Mine(mine), kMinePanelWidth, kMinePanelHeight, [mine](PixelCanvas& c) { MinePanel(c, mine); },
                          kPainterly);
    pictures.AddDrawn(pic::kTitleBackground, kSceneWidth, kSceneHeight, TitleBackground, kPainterly);
    pictures.AddDrawn(pic::kMineBackdrop, kSceneWidth, kSceneHeight, MineBackdrop, kPainterly);
}

}  // namespace art

// Gives a mine's position as fractions of the map's width and height, read from the same table
// that `MineMap` paints from, so buttons and picture cannot drift apart. `mapIndex` counts from 0,
// unlike `pic::Mine`: 0 gives (0.30, 0.090).
eng::Vec2 MapButtonPosition(int mapIndex)
{
    // An index outside the twelve places gives the middle of the map instead of reading past the
    // table.
    if (mapIndex < 0 || mapIndex > 11) return {0.5f, 0.5f};
    return art::kMapPlaces[mapIndex];
}
