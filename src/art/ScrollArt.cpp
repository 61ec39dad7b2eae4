// Scrolls: an opened scroll between two rods, its sheet showing the emblem of what
// it does. The three grades are written on the three blank papers of the
// workshop (paper, leather, enchanted paper) and carry a "+" or "++" badge.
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

// The order matters, because LookOf casts numbers to these values: the first four families have
// their grades interleaved, the last three have them in a row.
enum class Family { Recovery, Destruction, Durability, Discovery, Digger, Explorer, Silver };

struct ScrollLook {
    Family family;
    int grade;  // 0 plain, 1 "+", 2 "++"
};

// Splits a scroll number from 0 to 20 into family and grade. Numbers 0 to 11 run through the first
// four families once per grade, so 6 gives 6 % 4 = 2, Durability, and 6 / 4 = 1, the "+" grade.
// From 12 on each family takes three numbers in a row, so 16 gives 4 + 4 / 3 = 5, Explorer, and 4
// % 3 = 1. A number above 20 would cast to a value outside Family.
ScrollLook LookOf(int n)
{
    if (n < 12) return {static_cast<Family>(n % 4), n / 4};
    return {static_cast<Family>(4 + (n - 12) / 3), (n - 12) % 3};
}

Color FamilyColour(Family f)
{
    switch (f) {
    case Family::Recovery: return Hex(0x3fb86a);
    case Family::Destruction: return Hex(0xe0483a);
    case Family::Durability: return Hex(0x9a5ae0);
    case Family::Discovery: return Hex(0xf09a2a);
    case Family::Digger: return Hex(0xb8503a);
    case Family::Explorer: return Hex(0x3a9ad0);
    case Family::Silver: return Hex(0xa8b4c8);
    }
    // Reached only by a value outside the enum, since each named family returns above.
    return kInk;
}

// Draws the emblem in offsets from o, later shapes covering earlier ones. There is no default
// case, so a family without its own case would leave the sheet bare.
void Emblem(PixelCanvas& c, Family f, Vec2 o, Color colour)
{
    const Look flat{.outline = 2.5f, .bevel = 4, .rim = 0.5f, .gradient = 0.2f};
    switch (f) {
    case Family::Recovery: {
        const Shape heart = Union({Circle(o + Vec2{-8, -4}, 9.5f), Circle(o + Vec2{8, -4}, 9.5f),
                                   Polygon({o + Vec2{-17, 0}, o + Vec2{17, 0}, o + Vec2{0, 19}})});
        Draw(c, heart, Hex(0xff6f8e), flat);
        Draw(c, Leaf(o + Vec2{2, -12}, o + Vec2{14, -24}, 8), colour, {.outline = 2, .bevel = 2});
        Fill(c, Circle(o + Vec2{-8, -6}, 3), WithAlpha(Hex(0xffffff), 0.8f));
        break;
    }
    case Family::Destruction: {
        std::vector<Vec2> burst;
        // Eighteen points 20 degrees apart: the odd ones at radius 9 are the notches, the even
        // ones the nine spikes. The radii repeat as 24, 9, 20, 9, but 18 is not a multiple of 4,
        // so the long spikes at i = 16 and i = 0 end up as neighbours.
        for (int i = 0; i < 18; ++i) burst.push_back(Polar(o, i % 2 ? 9.f : (i % 4 ? 20.f : 24.f), i * kPi / 9));
        Draw(c, Polygon(burst), Hex(0xffb03a), flat);
        Draw(c, Star(o, 11, 5, 5), colour, {.outline = 2, .bevel = 2});
        break;
    }
    case Family::Durability: {
        // The box ends at o.y - 2 and the polygon begins at o.y - 4, so the two overlap and merge
        // into one outline.
        const Shape shield = Union(Box({o.x - 17, o.y - 20, 34, 18}, 4),
                                   Polygon({o + Vec2{-17, -4}, o + Vec2{17, -4}, o + Vec2{12, 10}, o + Vec2{0, 21}, o + Vec2{-12, 10}}));
        Draw(c, shield, colour, flat);
        Fill(c, Union(Box({o.x - 2.5f, o.y - 15, 5, 30}, 1.5f), Box({o.x - 11, o.y - 6, 22, 5}, 1.5f)), Hex(0xf4e6ff));
        break;
    }
    case Family::Discovery: {
        const Shape eye = Leaf(o + Vec2{-22, 0}, o + Vec2{22, 0}, 26);
        Draw(c, eye, Hex(0xfff6e0), flat);
        // Clipping to the eye shape keeps the iris from spilling over the lids.
        Fill(c, Intersect(eye, Circle(o, 10)), colour);
        Fill(c, Circle(o, 4.5f), kInk);
        Fill(c, Circle(o + Vec2{-3, -3}, 2.2f), Hex(0xffffff));
        for (int k = -1; k <= 1; ++k) Fill(c, Capsule(Polar(o, 17, -kPi / 2 + k * 0.6f), Polar(o, 23, -kPi / 2 + k * 0.6f), 1.6f), colour);
        break;
    }
    // The tool takes no colour, so this family's colour shows only on the ribbon and seal.
    case Family::Digger: Tool(c, 0, o + Vec2{-16, 18}, o + Vec2{8, -10}, 0.42f); break;
    case Family::Explorer: {
        Draw(c, Circle(o, 19), Hex(0xf6e8c8), flat);
        Fill(c, Ring(o, 15, 1.5f), WithAlpha(colour, 0.7f));
        Fill(c, Polygon({o + Vec2{0, -16}, o + Vec2{5, 0}, o + Vec2{0, 16}, o + Vec2{-5, 0}}), Hex(0x5a6a7a));
        // Shares its top and side corners with the grey needle, so it has to be filled afterwards
        // to turn the upper half red.
        Fill(c, Polygon({o + Vec2{0, -16}, o + Vec2{5, 0}, o + Vec2{-5, 0}}), Hex(0xe0483a));
        Fill(c, Circle(o, 2.5f), Hex(0xf5c842));
        break;
    }
    case Family::Silver: {
        Glow(c, Star(o, 20, 9, 6), 8, WithAlpha(Hex(0xe8f0ff), 0.7f));
        Draw(c, Star(o, 21, 9, 6), eng::LinearGradient(o + Vec2{-12, -16}, o + Vec2{12, 16}, Hex(0xffffff), Hex(0x8a9ab4)), flat);
        Fill(c, Circle(o, 4), Hex(0xffffff));
        break;
    }
    }
}

// Paints from back to front, so the order of the calls decides what covers what. The grade indexes
// the three colour tables and must stay within 0 to 2.
void PaintScroll(PixelCanvas& c, int n)
{
    const ScrollLook look = LookOf(n);
    const Color colour = FamilyColour(look.family);
    const Color paper[] = {Hex(0xf4e6c6), Hex(0xc89a66), Hex(0xeadcff)};
    const Color rod[] = {Hex(0x8a5a34), Hex(0x5a3a24), Hex(0x4a3a6a)};
    const Color cap[] = {Hex(0xc08a4a), Hex(0xc0a060), Hex(0xf5c842)};
    const int g = look.grade;

    if (g == 2) Light(c, {64, 62}, 62, WithAlpha(Hex(0xc8a0ff), 0.5f));
    Ground(c, {64, 114}, 46);
    // The sheet, its lower edge waving a little, then the rods at both sides.
    const Shape sheet = Polygon({{24, 26}, {104, 22}, {104, 100}, {64, 96}, {24, 102}});
    // Mixing n into the noise gives each scroll its own grain, the same one at every painting.
    Draw(c, sheet, Noisy(paper[g], Darker(paper[g], 0.14f), 12, static_cast<std::uint32_t>(n) + 9),
         {.outline = 3, .bevel = 6, .rim = 0.35f, .gradient = 0.15f});
    Fill(c, Minus(Box({30, 30, 68, 64}, 4), Box({32, 32, 64, 60}, 3)), WithAlpha(Darker(paper[g], 0.4f), 0.45f));
    if (g == 1)
        for (float y = 34; y < 92; y += 7) {
            Fill(c, Capsule({28, y}, {28, y + 3}, 0.9f), WithAlpha(Darker(paper[g], 0.5f), 0.8f));
            Fill(c, Capsule({100, y}, {100, y + 3}, 0.9f), WithAlpha(Darker(paper[g], 0.5f), 0.8f));
        }
    // The rods come after the sheet so that they cover its straight side edges at x = 24 and x =
    // 104.
    for (float x : {22.f, 106.f}) {
        Draw(c, Capsule({x, 22}, {x, 104}, 7), rod[g], {.outline = 3, .bevel = 4, .rim = 0.6f});
        for (float y : {16.f, 110.f}) Draw(c, Circle({x, y}, 7.5f), cap[g], {.outline = 3, .bevel = 3, .rim = 0.6f, .gloss = 0.5f});
    }
    Emblem(c, look.family, {64, 58}, colour);
    // A ribbon seal in the family's colour.
    Draw(c, Polygon({{58, 84}, {70, 84}, {72, 112}, {64, 106}, {56, 112}}), Darker(colour, 0.1f), {.outline = 2.5f, .bevel = 3});
    Draw(c, Circle({64, 86}, 9), colour, {.outline = 2.5f, .bevel = 3, .rim = 0.6f, .gloss = 0.3f});
    Fill(c, Ring({64, 86}, 5, 1.5f), WithAlpha(Lighter(colour, 0.5f), 0.9f));
    if (g > 0) {
        // The grade badge: gold for "+", a glowing violet for "++".
        const Vec2 o{102, 26};
        const Color badge = g == 1 ? Hex(0xf5c842) : Hex(0xb070ff);
        // The glow's circle is one unit smaller than the badge drawn over it, so only the halo
        // outside remains visible.
        if (g == 2) Glow(c, Circle(o, 17), 10, WithAlpha(badge, 0.7f));
        Draw(c, Circle(o, 18), badge, {.outline = 3, .bevel = 4, .rim = 0.6f, .gloss = 0.4f});
        // One cross for "+", two smaller ones for "++".
        std::vector<Shape> crosses;
        // Half the length and half the thickness of a cross bar. For "++" the centres lie 7 to
        // each side and the arms reach 6.5, which leaves a gap of 1 between the crosses and keeps
        // them inside the badge's radius of 18.
        const float arm = g == 1 ? 10 : 6.5f, w = g == 1 ? 3.2f : 2.4f;
        for (int k = 0; k < g; ++k) {
            const Vec2 p = o + Vec2{g == 1 ? 0 : (k ? 7.f : -7.f), 0};
            crosses.push_back(Union(Box({p.x - arm, p.y - w, 2 * arm, 2 * w}, w * 0.6f), Box({p.x - w, p.y - arm, 2 * w, 2 * arm}, w * 0.6f)));
        }
        const Shape text = Union(crosses);
        Fill(c, Move(text, {0.8f, 1.4f}), WithAlpha(kInk, 0.6f));
        Fill(c, text, Hex(0xfffbe8));
    }
    if (g == 2) {
        Sparkle(c, {32, 20}, 8, Hex(0xf4e8ff));
        Sparkle(c, {96, 100}, 7, Hex(0xf4e8ff));
    }
}

}  // namespace

void RegisterScrollPictures(eng::Pictures& pictures)
{
    // Four families and then three, with three grades each, make 21. The number is captured by
    // value, so each painter keeps its own even if it runs after the loop.
    for (int n = 0; n < 21; ++n)
        pictures.AddDrawn(pic::Scroll(n), kIconPixels, kIconPixels, [n](PixelCanvas& c) { PaintScroll(c, n); });
}

}  // namespace art
