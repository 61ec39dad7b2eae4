// The interface's pictures: top-bar icons, the effects of striking and breaking,
// the banner and achievement plates, the title logo, the pinball table and the
// roulette wheel, and the app icon.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "art/ArtFamilies.h"
#include "art/ArtKit.h"
#include "art/GameArt.h"
#include "art/ObjectArt.h"
#include "engine/pictures/Pictures.h"
#include "engine/text/FontLocator.h"
#include "ui/PictureNames.h"

namespace art {

namespace {

// Painters here build their pictures back to front: shadows and light first, then solid bodies,
// then marks and sparkles, so the order of calls decides what hides what.
// RegisterInterfacePictures pairs them with names and canvas sizes. Some read the size from the
// canvas, others use fixed coordinates that suit only the size they are registered with. Random
// details come from dice with fixed seeds, so a repaint rolls the same numbers. The painters share
// the font library, which TextMask guards with a lock, and the wheel painter shares one table of
// sector edges with the exported RouletteSectorStart.
const Color kGold = Hex(0xf0b429);
// The usual look for metal and enamel parts. Fields left out, such as ink, keep the defaults of
// Look, and the named ones must stay in the order in which Look declares them or the initializer
// does not compile.
const Look kShiny{.outline = 3.5f, .bevel = 7, .rim = 0.65f, .gradient = 0.25f, .gloss = 0.45f};

// ---- Icons ----

void GoldIcon(PixelCanvas& c)
{
    const Vec2 o{64, 64};
    // The rear coin goes down first so that the larger one overlaps it. The front coin is centred
    // at (58, 60) with radius 42 and so covers x from 16 to 100, leaving the rear coin showing at
    // the lower right.
    Draw(c, Circle(o + Vec2{18, 16}, 30), Darker(kGold, 0.1f), kShiny);
    Draw(c, Circle(o + Vec2{-6, -4}, 42), kGold, kShiny);
    Draw(c, Circle(o + Vec2{-6, -4}, 31), Hex(0xf7c948), {.outline = 0, .bevel = 5, .rim = -0.5f});
    const Shape star = Star(o + Vec2{-6, -4}, 20, 9, 5);
    // The darker copy, grown by 2 pixels, lies under the star and shows only as a thin border
    // around it.
    Fill(c, Grow(star, 2), Darker(kGold, 0.3f));
    Fill(c, star, Hex(0xffe48a));
    Sparkle(c, {36, 30}, 12);
}

void LanternIcon(PixelCanvas& c)
{
    Light(c, {64, 70}, 60, WithAlpha(Hex(0xffb040), 0.55f));
    const Color iron = Hex(0x4a4a56);
    // Angles run clockwise from the right on a canvas whose y points down, so pi to 2 pi is the
    // upper half of the circle. The 5-pixel ink arc shows 1.25 pixels on either side of the
    // 2.5-pixel metal arc above it.
    Fill(c, Arc({64, 20}, 14, 5, kPi, 2 * kPi), kInk);
    Fill(c, Arc({64, 20}, 14, 2.5f, kPi, 2 * kPi), Hex(0x8a8a9a));
    Draw(c, Polygon({{38, 40}, {90, 40}, {78, 22}, {50, 22}}), iron, kShiny);
    Draw(c, Box({36, 100, 56, 14}, 5), iron, kShiny);
    Fill(c, Grow(Box({42, 40, 44, 60}, 6), 3), kInk);
    Fill(c, Box({42, 40, 44, 60}, 6), Hex(0xffe8b0));
    // The glow comes after the glass, which would otherwise paint over it, and before the two
    // leaves that make the flame.
    Glow(c, Leaf({64, 92}, {64, 52}, 22), 16, WithAlpha(Hex(0xff9a2a), 0.9f));
    Fill(c, Leaf({64, 94}, {64, 54}, 20), Hex(0xffa030));
    Fill(c, Leaf({64, 94}, {64, 70}, 10), Hex(0xfff4b0));
    // The posts are 7 wide and centred on x = 42 and 86, exactly the left and right edges of the
    // glass, so they cover its seams.
    for (float x : {42.f, 86.f}) Draw(c, Box({x - 3.5f, 38, 7, 64}, 2), iron, {.outline = 2.5f, .bevel = 2});
    // The middle post is painted last because it stands in front of the flame. Its alpha of 0.9
    // lets a little of the light through.
    Draw(c, Box({60.5f, 38, 7, 64}, 2), WithAlpha(iron, 0.9f), {.outline = 2, .bevel = 2});
}

void DigPointIcon(PixelCanvas& c)
{
    const Vec2 o{64, 64};
    Draw(c, Circle(o, 50), eng::RadialGradient({52, 48}, 64, Hex(0x5ad0a0), Hex(0x1a7a6a)), kShiny);
    Fill(c, Ring(o, 42, 3), WithAlpha(Hex(0xe8fff4), 0.5f));
    // The pick lies under the bolt, so this call has to come before the glow and the bolt are
    // painted.
    Tool(c, 0, {36, 96}, {76, 48}, 0.62f);
    const Shape bolt = Polygon({{90, 20}, {72, 54}, {86, 54}, {74, 88}, {104, 46}, {90, 46}, {100, 20}});
    Glow(c, bolt, 10, WithAlpha(Hex(0xfff080), 0.8f));
    Draw(c, bolt, Hex(0xffe040), {.outline = 3, .bevel = 3, .rim = 0.5f});
}

void LevelIcon(PixelCanvas& c)
{
    const Vec2 o{64, 66};
    const Shape star = Star(o, 56, 30, 5);
    Draw(c, Grow(star, -2), eng::LinearGradient({20, 10}, {108, 120}, Hex(0xffe07a), Hex(0xe08a1a)),
         {.outline = 4, .bevel = 8, .rim = 0.7f, .gradient = 0.2f});
    // The width is measured at the same height the glyphs are drawn with; changing only one of the
    // two would push the text off centre.
    const float h = 30, w = GlyphsWidth("Lv", h);
    // The glyphs are placed by their top left corner. With o.y = 66 and h = 30 the top is 66 - 15
    // + 2 = 53, which sets the text 2 pixels below the star's centre.
    const Shape text = Glyphs("Lv", {o.x - w / 2, o.y - h / 2 + 2}, h, 7);
    Fill(c, Grow(text, 3), Hex(0x8a4a10));
    Fill(c, text, Hex(0xfffbe8));
}

// A padlock: the mine behind it waits for its map.
void LockIcon(PixelCanvas& c)
{
    const Color iron = Hex(0x8a8a9a);
    const Shape shackle = Arc({64, 52}, 26, 11, kPi, 2 * kPi);
    // The arc ends at y = 52, at x = 38 and 90. The legs carry it on down to y = 66, which is 8
    // pixels below the top of the body, so no gap shows between them.
    const Shape legs = Union(Box({33, 50, 11, 16}, 3), Box({84, 50, 11, 16}, 3));
    // Arc and legs are joined before drawing so that one outline runs around both, with no ink
    // line where they meet. The body is painted later and hides the lower ends.
    Draw(c, Union(shackle, legs), iron, {.outline = 3.5f, .bevel = 4, .rim = 0.6f});
    const Shape body = Box({24, 58, 80, 58}, 12);
    // Coming after the shackle and before the body, the shadow also falls on the legs and sets the
    // body in front of them.
    Shadow(c, body, {0, 4}, 6, 0.4f);
    Draw(c, body, eng::LinearGradient({24, 58}, {104, 116}, Hex(0xf0c050), Hex(0xb07a20)), kShiny);
    const Shape hole = Union(Circle({64, 80}, 8), Polygon({{59, 82}, {69, 82}, {72, 102}, {56, 102}}));
    Fill(c, hole, kInk);
    Sparkle(c, {40, 70}, 8);
}

// ---- Effects ----

void BreakEffect(PixelCanvas& c, int n)
{
    const Vec2 o{128, 128};
    // The seed depends on n, so the three variants differ while each one repeats its own rolls. An
    // extra roll anywhere in a branch changes everything rolled after it in that branch.
    Dice dice(900u + static_cast<std::uint32_t>(n));
    if (n == 0) {
        // Rock chips flying out of a puff of dust.
        Light(c, o, 90, WithAlpha(Hex(0xe8d8c0), 0.6f));
        // Eleven chips stand about 32.7 degrees apart. The jitter of 0.2 radians is about 11.5
        // degrees either way, so neighbours stay at least some 9 degrees apart and the spray keeps
        // its even spread.
        for (int i = 0; i < 11; ++i) {
            const float a = i * 2 * kPi / 11 + dice.Range(-0.2f, 0.2f);
            const Vec2 p = Polar(o, dice.Range(50, 100), a);
            // The trail starts 26 pixels from the centre and stops 14 short of the chip, because a
            // negative distance in Polar steps back towards the middle. A chip at distance 50 has
            // a trail from 26 to 36.
            Fill(c, Capsule(Polar(o, 26, a), Polar(p, -14, a), 3), WithAlpha(Hex(0xfff4e0), 0.5f));
            Draw(c, Polygon(RegularPolygon(p, dice.Range(8, 15), 3 + dice.Int(2), dice.Range(0, 3))),
                 Hex(0x9a8070), {.outline = 3, .bevel = 4, .rim = 0.6f});
        }
    } else if (n == 1) {
        // A ring of dust clouds.
        for (int i = 0; i < 9; ++i) {
            // Nine centres on a circle of radius 66 lie about 45 pixels apart. With radii from 20
            // to 30 neighbouring clouds mostly overlap, which closes the ring.
            const Vec2 p = Polar(o, 66, i * 2 * kPi / 9);
            Draw(c, Circle(p, dice.Range(20, 30)), WithAlpha(Hex(0xe8dccc), 0.95f), {.outline = 3, .ink = Hex(0x8a7a6a), .bevel = 8, .rim = 0.4f});
        }
        // Painted over the clouds, so that their inner sides are lit from the middle.
        Light(c, o, 60, WithAlpha(Hex(0xfff4e0), 0.7f));
        for (int i = 0; i < 6; ++i) Fill(c, Circle(Polar(o, dice.Range(90, 116), dice.Range(0, 2 * kPi)), dice.Range(4, 7)), Hex(0x8a7060));
    } else {
        // A bright burst of stars and sparks.
        Light(c, o, 110, WithAlpha(Hex(0xffe890), 0.7f));
        Draw(c, Star(o, 70, 30, 8, 0.2f), Hex(0xfff0a0), {.outline = 3, .ink = Hex(0xc87a1a), .bevel = 10, .rim = 0.4f});
        for (int i = 0; i < 7; ++i) Sparkle(c, Polar(o, dice.Range(70, 110), dice.Range(0, 2 * kPi)), dice.Range(10, 18));
        for (int i = 0; i < 6; ++i) Fill(c, Polygon(RegularPolygon(Polar(o, dice.Range(80, 112), dice.Range(0, 2 * kPi)), 6, 3, dice.Range(0, 3))), Hex(0x9a8070));
    }
}

// Paints one frame of a blow: kind 0 is the pick, 1 the hammer, and any other value falls through
// to the shovel. The hammer's branch rolls no dice, so the seed matters only to the other two.
void StrikeEffect(PixelCanvas& c, int kind)
{
    const Vec2 o{128, 128};
    Dice dice(700u + static_cast<std::uint32_t>(kind));
    if (kind == 0) {
        // The pick's point: a sharp slash and a spray of sparks.
        Glow(c, Arc({150, 150}, 86, 10, kPi * 1.05f, kPi * 1.55f), 18, WithAlpha(Hex(0xfff0a0), 0.8f));
        // The crescent is the disc of radius 92 less a disc of radius 90 shifted by (14, 10). The
        // shift is about 17 pixels, so the blade is about 19 thick at the upper left and thins to
        // nothing on the way round.
        const Shape slash = Intersect(Circle({150, 150}, 92), Minus(Circle({150, 150}, 92), Circle({164, 160}, 90)));
        Fill(c, Grow(slash, 3), Hex(0xe8801a));
        Fill(c, slash, Hex(0xfffbe8));
        for (int i = 0; i < 9; ++i) {
            // Negative angles point above the centre, so the sparks fly upwards and only a few, up
            // to 0.2 radians, dip below the level on the right.
            const float a = dice.Range(-kPi, 0.2f);
            const Vec2 p = Polar(o, dice.Range(20, 34), a);
            Fill(c, Capsule(p, Polar(p, dice.Range(26, 60), a), 4), Hex(0xd8601a));
            // The pale core starts at the same point and runs in the same direction as the orange
            // streak, but its length is a separate roll, so the two ends seldom coincide.
            Fill(c, Capsule(p, Polar(p, dice.Range(26, 56), a), 2), Hex(0xfff080));
        }
        Sparkle(c, o, 30);
    } else if (kind == 1) {
        // The hammer's blow: a shock ring and a heavy star.
        for (int k = 0; k < 2; ++k) Fill(c, Ring(o, 74.f + k * 28, 10.f - k * 4), WithAlpha(Hex(0xfff4d8), 0.8f - k * 0.35f));
        // The star's points reach 60 pixels and stay inside the first shock ring, which has radius
        // 74. The second ring, at 102, is thinner and fainter to suggest a wave that spreads out.
        Draw(c, Star(o, 60, 26, 6), Hex(0xffe070), {.outline = 4, .ink = Hex(0xc8641a), .bevel = 10, .rim = 0.4f});
        Fill(c, Circle(o, 16), Hex(0xffffff));
    } else {
        // The shovel's scoop: an arc of earth thrown up.
        Fill(c, Arc(o + Vec2{0, 40}, 80, 20, kPi * 1.1f, kPi * 1.9f), WithAlpha(Hex(0xfff0d8), 0.55f));
        for (int i = 0; i < 10; ++i) {
            // Ten clods step from 1.1 pi to 1.82 pi, along the arc painted before them. Both use
            // the centre moved 40 pixels down, which puts the curve over the point of impact.
            const float a = kPi * (1.1f + 0.08f * i);
            const Vec2 p = Polar(o + Vec2{0, 40}, 80 + dice.Range(-10, 16), a);
            // The loop index seeds the roughening, so the clods get different outlines that stay
            // the same on every repaint.
            Draw(c, Rough(Circle(p, dice.Range(8, 14)), 2, 5, static_cast<std::uint32_t>(i)), Hex(0x9a6a40), {.outline = 3, .bevel = 4, .rim = 0.6f});
        }
        Sparkle(c, o + Vec2{0, 20}, 18);
    }
}

void ArtifactFind(PixelCanvas& c)
{
    const Vec2 o{192, 192};
    // Sixteen steps of 22.5 degrees close the circle. A ray is 0.18 radians wide, about 10
    // degrees, which leaves gaps a little wider than the rays, and its length of 190 keeps it
    // inside the 384-pixel canvas.
    for (int k = 0; k < 16; ++k) {
        const float a = k * kPi / 8;
        Fill(c, Polygon({o, Polar(o, 190, a - 0.09f), Polar(o, 190, a + 0.09f)}), WithAlpha(Hex(0xfff0a0), k % 2 ? 0.25f : 0.45f));
    }
    // Both lights go over the rays to melt their meeting point into one bright core; the ring and
    // the star then stand on top of it.
    Light(c, o, 170, WithAlpha(Hex(0xffe070), 0.8f));
    Light(c, o, 80, WithAlpha(Hex(0xffffff), 0.8f));
    Fill(c, Ring(o, 96, 6), WithAlpha(Hex(0xe89a2a), 0.85f));
    Draw(c, Star(o, 44, 18, 4), Hex(0xfff4c0), {.outline = 4, .ink = Hex(0xc8641a), .bevel = 8, .rim = 0.5f});
    Dice dice(4242);
    for (int i = 0; i < 10; ++i) Sparkle(c, Polar(o, dice.Range(60, 170), dice.Range(0, 2 * kPi)), dice.Range(10, 22));
}

// ---- Plates ----

void Plate(PixelCanvas& c, const Rect& r, Color face, Color trim)
{
    // Corner radii follow the height, so a taller plate keeps the same character. The caller must
    // leave room inside the canvas for the shadow, which is shifted 6 pixels down: the 170-pixel
    // banner ends its plate at 154.
    Shadow(c, Box(r, r.h * 0.25f), {0, 6}, 10, 0.45f);
    Draw(c, Box(r, r.h * 0.25f), trim, {.outline = 4, .bevel = 6, .rim = 0.7f});
    // The face is inset by 9 on all sides, and what stays visible of the first box is the trim.
    // For the banner the outer box is 940 by 140 and the face 922 by 122.
    const Rect in{r.x + 9, r.y + 9, r.w - 18, r.h - 18};
    Draw(c, Box(in, in.h * 0.22f), Noisy(face, Darker(face, 0.2f), 30, 5), {.outline = 2.5f, .bevel = 10, .rim = -0.4f, .gradient = 0.2f});
    Fill(c, Minus(Box({in.x + 6, in.y + 6, in.w - 12, in.h - 12}, in.h * 0.18f), Box({in.x + 8, in.y + 8, in.w - 16, in.h - 16}, in.h * 0.16f)),
         WithAlpha(trim, 0.45f));
}

void Banner(PixelCanvas& c)
{
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    Plate(c, {10, 14, w - 20, h - 30}, Hex(0x3a2a2a), kGold);
    // The studs sit 34 pixels from either end of the canvas, so they follow the ends if the
    // banner's width is changed.
    for (float x : {34.f, w - 34}) {
        Draw(c, Polygon(RegularPolygon({x, h / 2 - 2}, 18, 4)), Hex(0xe8404a), kShiny);
        Sparkle(c, {x - 4, h / 2 - 8}, 6);
    }
}

void AchievementBar(PixelCanvas& c)
{
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    Plate(c, {8, 10, w - 16, h - 24}, Hex(0x4a3424), Hex(0xc08a4a));
    // The medal on the left, ribbon behind it.
    const Vec2 m{78, h / 2 - 4};
    // Both ribbon tails start at the medal's centre and share the line straight down from it. They
    // are painted before the medal, whose radius of 38 hides the join.
    Draw(c, Polygon({m + Vec2{-20, 0}, m + Vec2{-28, 54}, m + Vec2{-12, 44}, m + Vec2{0, 56}}), Hex(0x3a7ad0), {.outline = 3, .bevel = 3});
    Draw(c, Polygon({m + Vec2{20, 0}, m + Vec2{28, 54}, m + Vec2{12, 44}, m + Vec2{0, 56}}), Hex(0xd0443a), {.outline = 3, .bevel = 3});
    Draw(c, Circle(m, 38), kGold, kShiny);
    Draw(c, Star(m, 24, 11, 5), Hex(0xffe48a), {.outline = 2.5f, .ink = Hex(0xa8641a), .bevel = 4});
    Sparkle(c, m + Vec2{-22, -24}, 10);
}

// ---- Title ----

// Black text on clear ground from the Japanese face, as an alpha mask; false when
// no font can be opened.
bool TextMask(const std::string& text, int pixels, std::vector<float>& alpha, int& w, int& h)
{
    // The font library is one for the whole program: painters on several threads take turns.
    static std::mutex fontTurn;
    // The lock is held until the function returns, by whichever path, so starting the library,
    // opening the font and rendering all fall under one turn.
    std::lock_guard<std::mutex> turn(fontTurn);
    eng::text::FontFiles files;
    std::string error;
    if (!eng::text::LocateFonts(eng::text::FontSearch{}, files, error)) return false;
    // The library is started by whoever comes first and left running, since later calls find it
    // initialised. Failures up to the conversion below return before alpha, w and h are written.
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFontIndex(files.bold.path.c_str(), pixels, files.bold.index);
    if (!font) return false;
    // Set when the located bold file needs its weight made up by the font library; the style must
    // be chosen before rendering.
    if (files.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The rendered surface does not depend on the font, so the font can be closed before the
    // result is tested, and a failed render leaks nothing.
    TTF_CloseFont(font);
    if (!s) return false;
    // RGBA32 means the bytes are red, green, blue, alpha in memory on any byte order, which is
    // what the fixed offset of 3 below relies on. The text colour is irrelevant because only alpha
    // is read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    // The mask is packed, w values to a row, while surface rows are pitch bytes apart and may be
    // padded. That is why the loop indexes the two differently: pixel x = 2 reads byte 11 of its
    // row.
    alpha.assign(static_cast<std::size_t>(w) * h, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y) * w + x] = static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] / 255.f;
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

void TitleLogo(PixelCanvas& c)
{
    const float W = static_cast<float>(c.Width());
    // A carved stone plaque behind the name, with two crossed picks.
    const Shape plaque = Rough(Box({70, 70, W - 140, 200}, 40), 3, 14, 3);
    // Shadow, picks, plaque is the order that matters: the plaque covers the middle of the crossed
    // tools and leaves only their ends in sight.
    Shadow(c, plaque, {0, 10}, 14, 0.5f);
    Tool(c, 0, {W * 0.3f, 400}, {W * 0.66f, 66}, 1.7f);
    Tool(c, 0, {W * 0.7f, 400}, {W * 0.34f, 66}, 1.7f);
    Draw(c, plaque, Noisy(Hex(0x6a5a52), Hex(0x3e322e), 40, 8), {.outline = 6, .bevel = 20, .rim = 0.7f});
    for (int i = 0; i < 4; ++i) {
        // i < 2 picks the left side and odd i the lower row. At a width of 900 the gems land at
        // (110, 110), (110, 230), (790, 110) and (790, 230), blue in the lower row and green in
        // the upper.
        Gem(c, {i < 2 ? 110.f : W - 110, i % 2 ? 230.f : 110.f}, 16, i % 2 ? Hex(0x4fc0ff) : Hex(0x7dff9a), 6, 0, 3);
    }
    const std::string name = "-DELVERDOM-";
    // The name is as tall as fits, at most 118, within the canvas width less 200. This assumes
    // that width grows in step with height: if the name measured 1000 at 118, a 900-pixel canvas
    // would give 82.6. Stroke weight scales with it, about 26 at full height.
    const float h = std::min(118.f, 118 * (W - 200) / GlyphsWidth(name, 118)), wt = h * 0.22f;
    const float tw = GlyphsWidth(name, h);
    // The letters are centred at y = 170, the middle of the plaque, which runs from 70 to 270.
    const Shape letters = Glyphs(name, {(W - tw) / 2, 170 - h / 2}, h, wt);
    Fill(c, Move(Grow(letters, 10), {0, 8}), WithAlpha(kInk, 0.6f));
    Draw(c, letters, eng::LinearGradient({0, 110}, {0, 226}, Hex(0xfff2b0), Hex(0xe08a1a)),
         {.outline = 8, .ink = Hex(0x3a1e10), .bevel = 8, .rim = 0.8f, .gradient = 0.1f});
    // Clipping the band to the letters puts a highlight on their upper part and leaves the plaque
    // between them untouched.
    Fill(c, Intersect(letters, Box({0, 110, W, 26}, 0)), WithAlpha(Hex(0xffffff), 0.35f));
    Sparkle(c, {(W - tw) / 2 + 170, 112}, 20);
    Sparkle(c, {(W + tw) / 2 - 120, 210}, 14);
    // The Japanese name on a ribbon below.
    const Shape ribbon = Polygon({{W / 2 - 230, 300}, {W / 2 + 230, 300}, {W / 2 + 260, 340}, {W / 2 + 230, 380}, {W / 2 - 230, 380}, {W / 2 - 260, 340}});
    Draw(c, ribbon, Hex(0xb8343a), {.outline = 5, .bevel = 8, .rim = 0.5f});
    // A ribbon shrunk by 8 less one shrunk by 11 gives a 3-pixel line inside the edge.
    Fill(c, Minus(Grow(ribbon, -8), Grow(ribbon, -11)), WithAlpha(Hex(0xffd070), 0.8f));
    std::vector<float> alpha;
    int mw = 0, mh = 0;
    // Without a usable font the ribbon is left blank and the rest of the logo still stands.
    if (TextMask("地底探訪", 64, alpha, mw, mh)) {
        const float scale = 1.0f;
        // The mask is centred on (W / 2, 340), the middle of the ribbon, and raised by 2 to make
        // room for the shadow below it.
        const Shape kanji = MaskShape(alpha, mw, mh, {W / 2 - mw * scale / 2, 340 - mh * scale / 2 - 2}, scale);
        Fill(c, Move(Grow(kanji, 3), {0, 3}), WithAlpha(kInk, 0.6f));
        Draw(c, kanji, Hex(0xfff4dc), {.outline = 3, .ink = Hex(0x5a1a1a), .bevel = 3, .rim = 0.5f});
    }
}

// A card of the ending in the title logo's manner: a carved stone plaque with gems
// at its corners and the words in gold letters, lit along their tops.
void TitleCard(PixelCanvas& c, const std::string& words)
{
    const float W = static_cast<float>(c.Width()), H = static_cast<float>(c.Height());
    const Shape plaque = Rough(Box({26, 26, W - 52, H - 64}, 44), 3, 14, 5);
    Shadow(c, plaque, {0, 10}, 14, 0.5f);
    Draw(c, plaque, Noisy(Hex(0x6a5a52), Hex(0x3e322e), 40, 8), {.outline = 6, .bevel = 20, .rim = 0.7f});
    Fill(c, Minus(Grow(plaque, -22), Grow(plaque, -26)), WithAlpha(Hex(0xe0b060), 0.55f));
    for (int i = 0; i < 4; ++i)
        Gem(c, {i < 2 ? 72.f : W - 72, i % 2 ? H - 104.f : 72.f}, 15, i % 2 ? Hex(0x4fc0ff) : Hex(0x7dff9a), 6, 0, 3);
    const float mid = (H - 38) / 2;
    const float h = std::min(112.f, 112 * (W - 240) / GlyphsWidth(words, 112)), wt = h * 0.22f;
    const float tw = GlyphsWidth(words, h);
    const float top = mid - h / 2;
    const Shape letters = Glyphs(words, {(W - tw) / 2, top}, h, wt);
    Fill(c, Move(Grow(letters, 9), {0, 7}), WithAlpha(kInk, 0.6f));
    Draw(c, letters, eng::LinearGradient({0, top - wt / 2}, {0, top + h + wt / 2}, Hex(0xfff2b0), Hex(0xe08a1a)),
         {.outline = 7, .ink = Hex(0x3a1e10), .bevel = 7, .rim = 0.8f, .gradient = 0.1f});
    Fill(c, Intersect(letters, Box({0, top - wt / 2, W, h * 0.24f}, 0)), WithAlpha(Hex(0xffffff), 0.35f));
    Sparkle(c, {(W - tw) / 2 + h * 0.9f, top}, 18);
    Sparkle(c, {(W + tw) / 2 - h * 0.7f, top + h}, 13);
}

// ---- Mini-games ----

void PinballBoard(PixelCanvas& c)
{
    const float W = static_cast<float>(c.Width()), H = static_cast<float>(c.Height());
    // The wooden cabinet and the starry playfield inside it.
    Draw(c, Box({0, 0, W, H}, 40), Banded(Hex(0x9a5a34), Hex(0x7a4424), {1, 0.1f}, 22, 20, 4), {.outline = 0, .bevel = 24, .rim = 0.6f});
    // The box gives straight sides down to 30 pixels from the bottom, and the ellipse adds an
    // arched top that reaches y = 30. Joined, they take one continuous outline.
    const Shape field = Union(Box({30, 150, W - 60, H - 180}, 16), Ellipse({W / 2, 170}, {W / 2 - 30, 140}));
    Fill(c, Grow(field, 6), Hex(0xd8a040));
    Draw(c, field, eng::LinearGradient({0, 30}, {0, H}, Hex(0x24305a), Hex(0x121830)), {.outline = 3, .bevel = 16, .rim = -0.5f});
    Dice dice(31);
    for (int i = 0; i < 50; ++i) {
        const Vec2 p{dice.Range(40, W - 40), dice.Range(60, H - 200)};
        // Calling a shape gives its signed distance, negative inside, so stars centred within 6
        // pixels of the wall are dropped. Size and brightness are rolled only for stars that are
        // kept, so a change to the field's shape also changes the stars after it.
        if (field(p) < -6) Fill(c, Circle(p, dice.Range(0.8f, 2)), WithAlpha(Hex(0xfff4d0), dice.Range(0.3f, 0.8f)));
    }
    for (int i = 0; i < 4; ++i) Sparkle(c, {dice.Range(60, W - 60), dice.Range(260, H - 300)}, dice.Range(6, 10), Hex(0xfff0c0));
    // The lane the ball rides before it is launched.
    Fill(c, Box({60, 92, W - 120, 6}, 3), WithAlpha(Hex(0xd8a040), 0.8f));
    for (float x = 80; x < W - 60; x += 40) Light(c, {x, 70}, 10, WithAlpha(Hex(0xffe070), 0.9f));
    // Four goals along the bottom, their multipliers painted on.
    const char* labels[] = {"x1", "x2", "x2", "x3"};
    // Colours go with the labels by index, and the two x2 goals share the green.
    const Color pockets[] = {Hex(0x3a7ad0), Hex(0x3aa05a), Hex(0x3aa05a), Hex(0xd0443a)};
    // The goals split the field's inner width evenly. On a canvas 540 wide gw would be 120, and
    // the pockets would start at 34, 154, 274 and 394, each 112 wide.
    const float gw = (W - 60) / 4;
    for (int k = 0; k < 4; ++k) {
        const Rect r{30 + k * gw + 4, H - 150, gw - 8, 120};
        Draw(c, Box(r, 12), pockets[k], {.outline = 3, .bevel = 8, .rim = -0.5f});
        const float h = 44, tw = GlyphsWidth(labels[k], h);
        const Shape text = Glyphs(labels[k], {r.x + (r.w - tw) / 2, r.y + 40}, h, 8);
        Fill(c, Grow(text, 3), kInk);
        Fill(c, text, Hex(0xfff4d8));
        // The divider is centred on the boundary to the left of pocket k, and both pockets it
        // overlaps are painted by then. Pocket 0 has the cabinet wall there instead.
        if (k > 0) Draw(c, Box({30 + k * gw - 5, H - 170, 10, 140}, 5), Hex(0xd8a040), {.outline = 3, .bevel = 3, .gloss = 0.4f});
    }
}

// Measures come from half the canvas width, so the ball keeps its proportions at any size. At 64
// pixels the radius is 29, which leaves 3 pixels around it for the outline.
void PinballBall(PixelCanvas& c)
{
    const float r = c.Width() / 2.f;
    Draw(c, Circle({r, r}, r - 3), eng::RadialGradient({r * 0.7f, r * 0.65f}, r * 1.4f, Hex(0xffffff), Hex(0x5a6478)),
         {.outline = 2.5f, .bevel = r * 0.3f, .rim = 0.5f, .gloss = 0.6f});
    Fill(c, Ellipse({r * 0.72f, r * 0.62f}, {r * 0.28f, r * 0.18f}), WithAlpha(Hex(0xffffff), 0.9f));
}

void PinballBumper(PixelCanvas& c)
{
    const Vec2 o{64, 64};
    Draw(c, Circle(o, 58), Hex(0xd8a040), kShiny);
    Draw(c, Circle(o, 44), eng::RadialGradient({54, 50}, 50, Hex(0xff8a7a), Hex(0xb8202a)), kShiny);
    Fill(c, Star(o, 24, 11, 5), Hex(0xfff4d8));
}

void PinballSpinner(PixelCanvas& c)
{
    const Vec2 o{64, 64};
    // One vane from the top down to the centre is turned in quarter turns about that centre. The
    // hub painted afterwards hides where the four meet.
    for (int k = 0; k < 4; ++k) Draw(c, Turn(Box({58, 8, 12, 56}, 6), o, k * kPi / 2), Hex(0x5ac0e0), kShiny);
    Draw(c, Circle(o, 16), Hex(0xd8a040), kShiny);
}

// Gives the angle, in degrees clockwise from the top, where sector k begins. A sector ends where
// the next begins, so the entries must stay in wheel order.
float SectorStartDegrees(int k)
{
    // The edges of the prize sectors: the wheel's angles (rounded up) where the
    // payout changes.
    static const float kStarts[8] = {335, 25, 66, 113, 157, 206, 248, 295};
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 7
    // and gives 295, while 8 wraps to 0 and gives 335.
    return kStarts[((k % 8) + 8) % 8];
}

// Paints the wheel in its resting position, with sector 0 across the top. The colours, the amounts
// and the gold test are parallel to the table in SectorStartDegrees and must be changed together
// with it.
void RouletteWheel(PixelCanvas& c)
{
    const float R = c.Width() / 2.f;
    const Vec2 o{R, R};
    Shadow(c, Circle(o, R - 16), {0, 8}, 14, 0.5f);
    Draw(c, Circle(o, R - 12), kGold, {.outline = 5, .bevel = 14, .rim = 0.7f});
    const float inner = R - 44;
    // Sectors 0 and 5 pay 100 lanterns, 1 and 4 pay 50, 2 and 6 pay 2000 gold, 3 and 7 pay 1000.
    const Color fills[8] = {Hex(0xd0443a), Hex(0x3a7ad0), Hex(0xf0b429), Hex(0x3aa05a), Hex(0x3a7ad0), Hex(0xd0443a), Hex(0xf0b429), Hex(0x3aa05a)};
    const char* amounts[8] = {"100", "50", "2000", "1000", "50", "100", "2000", "1000"};
    for (int k = 0; k < 8; ++k) {
        float a0 = SectorStartDegrees(k), a1 = SectorStartDegrees(k + 1);
        // Sector 0 crosses the top: it starts at 335 and ends at 25, which becomes 385, a span of
        // 50 degrees. Without this its points would run the long way round the wheel.
        if (a1 <= a0) a1 += 360;
        // Degrees clockwise from the top to the canvas's own angle (0 = right, clockwise).
        const float r0 = (a0 - 90) * kPi / 180, r1 = (a1 - 90) * kPi / 180;
        std::vector<Vec2> pts{o};
        // The centre and 25 rim points make the wedge. In the widest sector a step is about 2
        // degrees, so the straight edges stay within a tenth of a pixel of the true circle.
        for (int i = 0; i <= 24; ++i) pts.push_back(Polar(o, inner, r0 + (r1 - r0) * i / 24));
        Fill(c, Polygon(pts), eng::RadialGradient(o, inner, Lighter(fills[k], 0.25f), fills[k]));
        // A sector draws only its starting spoke; the far side gets its line from the sector that
        // starts there.
        Fill(c, Capsule(o, Polar(o, inner, r0), 3), Hex(0xfff0c0));
        // The prize, upright along the sector's middle, reading outwards.
        const float mid = (r0 + r1) / 2;
        const bool gold = k == 2 || k == 3 || k == 6 || k == 7;
        const float h = std::string(amounts[k]).size() > 3 ? 34 : 40;
        const float tw = GlyphsWidth(amounts[k], h);
        const Vec2 at = Polar(o, inner * 0.62f, mid);
        Shape text = Glyphs(amounts[k], {at.x - tw / 2, at.y - h / 2}, h, 7);
        // The text is laid out upright and then turned about its own centre. For sector 0 the
        // middle is 270 degrees, the turn comes to a full circle and the text stays upright; other
        // prizes come upright when the wheel brings them to the top.
        text = Turn(text, at, mid + kPi / 2);
        Fill(c, Grow(text, 3), kInk);
        Fill(c, text, Hex(0xfffbe8));
        const Vec2 icon = Polar(o, inner * 0.86f, mid);
        if (gold) {
            Draw(c, Circle(icon, 17), kGold, {.outline = 3, .bevel = 3, .gloss = 0.5f});
            // The star is turned with the text, so that it too stands upright when its sector is
            // on top.
            Fill(c, Turn(Star(icon, 9, 4, 5), icon, mid + kPi / 2), Hex(0xfff0b0));
        } else {
            Glow(c, Turn(Leaf(icon + Vec2{0, 12}, icon + Vec2{0, -14}, 18), icon, mid + kPi / 2), 8, WithAlpha(Hex(0xffb040), 0.8f));
            Draw(c, Turn(Leaf(icon + Vec2{0, 12}, icon + Vec2{0, -14}, 16), icon, mid + kPi / 2), Hex(0xffa030), {.outline = 3, .bevel = 3});
        }
    }
    // Covers the outer ends of the wedges and spokes with one clean circle.
    Fill(c, Ring(o, inner, 6), kInk);
    // Bulbs every 15 degrees at R - 28, halfway across the golden rim between the sectors' edge at
    // R - 44 and the wheel's edge at R - 12.
    for (int k = 0; k < 24; ++k) {
        const Vec2 p = Polar(o, R - 28, k * kPi / 12);
        Light(c, p, 11, WithAlpha(Hex(0xfff4b0), 0.9f));
        Draw(c, Circle(p, 6), Hex(0xfff8d8), {.outline = 2, .bevel = 2});
    }
    // The hub goes on last to hide the point where all wedges and spokes converge.
    Draw(c, Circle(o, 46), kGold, kShiny);
    Draw(c, Circle(o, 24), Hex(0xd0443a), kShiny);
}

void RoulettePointer(PixelCanvas& c)
{
    const float W = static_cast<float>(c.Width());
    // The triangle's top corners, 24 from the middle at y = 44, lie just inside the disc, which is
    // about 26 wide to a side there, so the union has no notches. The tip is at y = 118.
    const Shape pin = Union(Circle({W / 2, 34}, 28), Polygon({{W / 2 - 24, 44}, {W / 2 + 24, 44}, {W / 2, 118}}));
    Shadow(c, pin, {0, 5}, 6, 0.45f);
    Draw(c, pin, Hex(0xd0443a), kShiny);
    Draw(c, Circle({W / 2, 34}, 12), kGold, kShiny);
}

// ---- App icon ----

void AppIcon(PixelCanvas& c)
{
    // Positions and sizes are fractions of the width, but the roughness of the rock and the rim
    // around the mouth are in pixels and would look coarser on a smaller canvas.
    const float S = static_cast<float>(c.Width());
    const Shape tile = Box({0, 0, S, S}, S * 0.2f);
    Fill(c, tile, Noisy(Hex(0x6a5a52), Hex(0x3a2e2a), 60, 5));
    // The mouth of a mine glowing with crystals, a pickaxe leaning before it.
    const Shape mouth = Rough(Union(Ellipse({S / 2, S * 0.5f}, {S * 0.34f, S * 0.34f}), Box({S * 0.16f, S * 0.5f, S * 0.68f, S * 0.5f}, 0)), 8, 30, 4);
    // The mouth runs down to the bottom edge and would spill over the tile's rounded corners, so
    // its parts are clipped to the tile.
    Fill(c, Intersect(tile, Grow(mouth, 10)), Hex(0x2a1e1a));
    Fill(c, Intersect(tile, mouth), eng::RadialGradient({S / 2, S * 0.6f}, S * 0.5f, Hex(0x5a4a7a), Hex(0x1e1628)));
    Light(c, {S / 2, S * 0.62f}, S * 0.4f, WithAlpha(Hex(0x7dffb0), 0.5f));
    Crystal(c, {S * 0.38f, S * 0.82f}, {S * 0.3f, S * 0.46f}, S * 0.12f, Hex(0x5ad0ff), 7);
    Crystal(c, {S * 0.62f, S * 0.82f}, {S * 0.7f, S * 0.48f}, S * 0.12f, Hex(0xb07aff), 7);
    // The tallest crystal comes after the two beside it because it stands in front.
    Crystal(c, {S * 0.5f, S * 0.84f}, {S * 0.5f, S * 0.32f}, S * 0.16f, Hex(0x7dff9a), 7);
    // The floor starts at 0.82 of the height and is painted over the crystals' feet, which makes
    // them seem to grow out of it.
    Fill(c, Intersect(tile, Box({0, S * 0.82f, S, S * 0.18f}, 0)), Noisy(Hex(0x7a5a42), Hex(0x4a3426), 30, 9));
    // The tool's scale is stated for a 128-pixel canvas and multiplied up: at 512 pixels it is
    // 3.4.
    Tool(c, 0, {S * 0.26f, S * 0.9f}, {S * 0.6f, S * 0.42f}, S / 128 * 0.85f);
    Sparkle(c, {S * 0.36f, S * 0.36f}, S * 0.05f);
    Sparkle(c, {S * 0.68f, S * 0.4f}, S * 0.035f);
}

}  // namespace

void RegisterInterfacePictures(eng::Pictures& pictures)
{
    pictures.AddDrawn(pic::kIconGold, kIconPixels, kIconPixels, GoldIcon);
    pictures.AddDrawn(pic::kIconLantern, kIconPixels, kIconPixels, LanternIcon);
    pictures.AddDrawn(pic::kIconDigPoint, kIconPixels, kIconPixels, DigPointIcon);
    pictures.AddDrawn(pic::kIconLevel, kIconPixels, kIconPixels, LevelIcon);
    pictures.AddDrawn(pic::kIconLock, kIconPixels, kIconPixels, LockIcon);
    for (int n = 0; n < 3; ++n) {
        pictures.AddDrawn(pic::BreakEffect(n), kEffectPixels, kEffectPixels, [n](PixelCanvas& c) { BreakEffect(c, n); });
        pictures.AddDrawn(pic::StrikeEffect(n), kEffectPixels, kEffectPixels, [n](PixelCanvas& c) { StrikeEffect(c, n); });
    }
    pictures.AddDrawn(pic::kArtifactFind, 384, 384, ArtifactFind);
    pictures.AddDrawn(pic::kAchievementBar, 960, 150, AchievementBar);
    pictures.AddDrawn(pic::kBanner, 960, 170, Banner);
    pictures.AddDrawn(pic::kTitleLogo, 900, 420, TitleLogo);
    pictures.AddDrawn(pic::kCardGameClear, 1000, 420, [](PixelCanvas& c) { TitleCard(c, "-GAME CLEAR-"); });
    pictures.AddDrawn(pic::kCardThanks, 1000, 420, [](PixelCanvas& c) { TitleCard(c, "-THANK YOU FOR PLAYING-"); });
    pictures.AddDrawn(pic::kPinballBoard, kSceneWidth, kSceneHeight, PinballBoard);
    pictures.AddDrawn(pic::kPinballBall, 64, 64, PinballBall);
    pictures.AddDrawn(pic::kPinballBumper, 128, 128, PinballBumper);
    pictures.AddDrawn(pic::kPinballSpinner, 128, 128, PinballSpinner);
    pictures.AddDrawn(pic::kRouletteWheel, 640, 640, RouletteWheel);
    pictures.AddDrawn(pic::kRoulettePointer, 96, 128, RoulettePointer);
    pictures.AddDrawn(pic::kAppIcon, 512, 512, AppIcon);
}

}  // namespace art

// Gives code outside this namespace the same edges the wheel is painted with, and takes any sector
// number, wrapped to the eight sectors.
float RouletteSectorStart(int sector) { return art::SectorStartDegrees(sector); }
