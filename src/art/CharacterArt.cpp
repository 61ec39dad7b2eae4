// The four townsfolk, waist up behind their counters: the guild's receptionist, the
// gruff blacksmith, the terse scroll maker and the cheerful guide. One figure
// builder is dressed differently for each; pose 0 is at rest, 1 and 2 are what the
// story scenes switch to (talking, and each one's own gesture).
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtFamilies.h"
#include "art/ArtKit.h"
#include "art/GameArt.h"
#include "art/ObjectArt.h"
#include "engine/pictures/Pictures.h"
#include "ui/PictureNames.h"

namespace art {

namespace {

// Half of 384, so the figure's axis is x 192. Shapes that come in pairs are mostly placed as plus
// or minus offsets from it.
constexpr float CX = kCharacterWidth / 2.f;
// With y growing downward and a radius of 80, the round of the head runs from y 88 to 248. The
// torso starts at 262, and the neck box in Head spans the gap.
const Vec2 kHead{CX, 168};
constexpr float kHeadR = 80;
const Look kCloth{.outline = 4, .bevel = 12, .rim = 0.5f, .gradient = 0.25f};
const Look kSkin{.outline = 4, .bevel = 14, .rim = 0.35f, .gradient = 0.15f};
const Look kHair{.outline = 4, .bevel = 12, .rim = 0.6f, .gradient = 0.3f, .gloss = 0.25f};

// A new member needs a case in FigureOf, Torso and Head, a look at the conditionals in Face and
// PaintCharacter, and a row in RegisterCharacterPictures.
enum class Who { Guild, Smith, Scroll, Guide };

// FigureOf fills this by position, so the order of the fields matters: the four colours come
// first, then the two sizes in pixels.
struct Figure {
    // The accent colours a different garment on each figure: blouse, shirt, gold trim or scarf.
    Color skin, hair, outfit, accent;
    float shoulders;  // half width at the shoulders
    float arm;        // arm thickness
};

Figure FigureOf(Who w)
{
    switch (w) {
    case Who::Guild: return {Hex(0xffe0c8), Hex(0xb8583a), Hex(0x2e7a4a), Hex(0xf4f0e8), 104, 22};
    case Who::Smith: return {Hex(0xd8a07a), Hex(0x5a3a2a), Hex(0x8a5a34), Hex(0x3a3a4a), 140, 34};
    case Who::Scroll: return {Hex(0xf4dcc8), Hex(0xd8dce8), Hex(0x5a3a8a), Hex(0xf0b429), 108, 22};
    case Who::Guide: return {Hex(0xffd8b8), Hex(0xe8843a), Hex(0x2a8a8a), Hex(0xe0483a), 112, 24};
    }
    // Reached only by a value outside the enumerators; shoulders and arm are then zero.
    return {};
}

// Paints the body first and the clothes over it in layers, so later calls cover earlier ones. It
// must run before Arm and Head, which overlap its edges.
void Torso(PixelCanvas& c, Who w, const Figure& f)
{
    const float s = f.shoulders;
    // The first box ends at y 502, but its 60 pixel corners start to curve in at 442, still inside
    // the 480 pixel picture. The second, squarer box fills out those lower corners, so the body
    // runs off the bottom edge at nearly full width.
    const Shape body = SmoothUnion(Box({CX - s, 262, 2 * s, 240}, 60), Box({CX - s * 0.9f, 330, 1.8f * s, 180}, 10), 20);
    Draw(c, body, f.outfit, kCloth);
    switch (w) {
    case Who::Guild:
        // A white blouse under the green vest, a ribbon at the collar and the guild badge.
        Draw(c, Polygon({{CX - 46, 258}, {CX + 46, 258}, {CX + 20, 400}, {CX - 20, 400}}), f.accent, kCloth);
        Draw(c, Union(Leaf({CX, 286}, {CX - 34, 276}, 22), Leaf({CX, 286}, {CX + 34, 276}, 22)), Hex(0xd0443a), kCloth);
        Draw(c, Circle({CX, 286}, 8), Hex(0xb8343a), kCloth);
        Draw(c, Star({CX + 66, 340}, 18, 8, 5), Hex(0xf0b429), {.outline = 3, .bevel = 4, .gloss = 0.5f});
        for (float y : {360.f, 400.f, 440.f}) Draw(c, Circle({CX - 30, y}, 5), Hex(0xf0b429), {.outline = 2, .bevel = 2});
        break;
    case Who::Smith:
        // A dark shirt, a leather apron with its strap, sleeves rolled up.
        Draw(c, Polygon({{CX - 60, 262}, {CX + 60, 262}, {CX + 30, 330}, {CX - 30, 330}}), f.accent, kCloth);
        Draw(c, Box({CX - 92, 330, 184, 200}, 24), Hex(0x7a4a2a), kCloth);
        // Each strap is laid twice along the same points, first wide in ink and then narrower in
        // leather, which leaves a dark edge on both sides. In the reverse order the ink would hide
        // the leather.
        Fill(c, Path({{CX - 80, 336}, {CX - 56, 270}}, 14), kInk);
        Fill(c, Path({{CX + 80, 336}, {CX + 56, 270}}, 14), kInk);
        Fill(c, Path({{CX - 80, 336}, {CX - 56, 270}}, 8), Hex(0x6a3e22));
        Fill(c, Path({{CX + 80, 336}, {CX + 56, 270}}, 8), Hex(0x6a3e22));
        Draw(c, Box({CX - 40, 380, 80, 50}, 8), Hex(0x6a3e22), kCloth);
        Tool(c, 1, {CX + 18, 470}, {CX + 18, 408}, 0.45f);
        break;
    case Who::Scroll:
        // A robe with a gold-trimmed front and a book clasp.
        Fill(c, Box({CX - 8, 270, 16, 240}, 4), f.accent);
        Draw(c, Polygon({{CX - 60, 262}, {CX + 60, 262}, {CX, 340}}), Hex(0x3a2460), kCloth);
        Gem(c, {CX, 318}, 14, Hex(0x9a6af0), 6, 0, 3);
        break;
    case Who::Guide:
        // A jacket over a cream shirt, a red scarf, a strap with a pouch.
        Draw(c, Polygon({{CX - 40, 262}, {CX + 40, 262}, {CX + 24, 480}, {CX - 24, 480}}), Hex(0xf4e6c6), kCloth);
        Draw(c, Union(Capsule({CX - 56, 270}, {CX + 56, 270}, 18), Polygon({{CX + 20, 270}, {CX + 50, 270}, {CX + 36, 350}, {CX + 14, 344}})), f.accent, kCloth);
        Fill(c, Path({{CX - 96, 300}, {CX + 60, 470}}, 18), kInk);
        Fill(c, Path({{CX - 96, 300}, {CX + 60, 470}}, 11), Hex(0x8a5a34));
        Draw(c, Box({CX + 30, 420, 60, 50}, 10), Hex(0x9a6a3e), kCloth);
        break;
    }
}

// Draws one arm from shoulder to hand through the elbow, with the hand last so that it covers the
// wrist. The thickness tapers: for the smith's 34 the bare forearm gets 28.9 and the hand 32.3.
void Arm(PixelCanvas& c, const Figure& f, Vec2 shoulder, Vec2 elbow, Vec2 hand, Color sleeve, bool bareForearm)
{
    // With a bare forearm the second capsule shrinks to the elbow point, so the sleeve stops there
    // and the next line adds the forearm in skin colour.
    Draw(c, Union(Capsule(shoulder, elbow, f.arm), Capsule(elbow, bareForearm ? elbow : hand, f.arm * 0.92f)), sleeve, kCloth);
    if (bareForearm) Draw(c, Capsule(elbow, hand, f.arm * 0.85f), f.skin, kSkin);
    Draw(c, Circle(hand, f.arm * 0.95f), f.skin, kSkin);
}

// Paints eyes, brows, cheeks and mouth onto the face that Head has just drawn. Head calls it
// before adding fringe, beard, hood front or spectacles, so those lie over the features.
void Face(PixelCanvas& c, Who w, int pose)
{
    const Vec2 o = kHead;
    // Only these two smile with their eyes in the gesture pose. The flag changes the eyes alone;
    // the mouth is chosen separately below.
    const bool happy = pose == 2 && (w == Who::Guild || w == Who::Guide);
    const bool talking = pose == 1;
    const float eyeY = o.y + 12;
    for (int side : {-1, 1}) {
        const Vec2 e{o.x + side * 30.f, eyeY};
        if (happy) {
            // Angles between pi and two pi lie above the centre here, so the eye becomes an upward
            // arch, closed in a smile.
            Fill(c, Arc(e + Vec2{0, 6}, 12, 5, kPi * 1.15f, kPi * 1.85f), kInk);
        } else if (w == Who::Scroll) {
            // Half-closed, unimpressed.
            Fill(c, Intersect(Ellipse(e, {11, 13}), Box({e.x - 12, e.y - 2, 24, 16}, 0)), Hex(0x3a2a4a));
            Fill(c, Capsule(e + Vec2{-13, -2}, e + Vec2{13, -2}, 2.5f), kInk);
        } else {
            const float ry = w == Who::Smith ? 8 : 14;
            Fill(c, Ellipse(e, {w == Who::Smith ? 7.f : 10.f, ry}), Hex(0x2a1a24));
            // The highlight is shifted left in both eyes rather than mirrored, so the light seems
            // to come from one side.
            Fill(c, Circle(e + Vec2{-3, -ry * 0.4f}, w == Who::Smith ? 2.5f : 4), Hex(0xffffff));
        }
        // Brows: heavy and low for the smith, arched for the guide.
        const float browY = eyeY - (w == Who::Smith ? 16 : 26);
        // A positive value lowers the brow's inner end and raises the outer one, giving a scowl; a
        // negative one does the opposite. The smith's brow sits at y 164, so at rest its ends are
        // at 168 and 160, and in pose 2 at 171 and 157.
        const float frown = w == Who::Smith ? (pose == 2 ? 7.f : 4.f) : w == Who::Scroll ? 0.f : -3.f;
        const Vec2 outer{e.x + side * 13.f, browY - frown}, inner{e.x - side * 13.f, browY + frown};
        Fill(c, Capsule(inner, outer, w == Who::Smith ? 6.f : 3.f), w == Who::Smith ? Hex(0x4a2a1a) : Darker(FigureOf(w).hair, 0.35f));
        if (w == Who::Guild || w == Who::Guide) Fill(c, Ellipse({o.x + side * 46.f, eyeY + 24}, {12, 7}), WithAlpha(Hex(0xff8a8a), 0.45f));
    }
    const Vec2 m{o.x, o.y + 50};
    if (w == Who::Smith) return;  // his beard covers the mouth; drawn with it
    // Tested before the individual mouths, so everyone who gets this far shares the same open
    // mouth in pose 1.
    if (talking) {
        Fill(c, Grow(Ellipse(m, {11, 9}), 2), kInk);
        Fill(c, Ellipse(m, {11, 9}), Hex(0x8a2a2a));
        Fill(c, Ellipse(m + Vec2{0, 4}, {7, 4}), Hex(0xe87a7a));
    } else if (w == Who::Scroll) {
        Fill(c, Capsule(m + Vec2{-8, 0}, m + Vec2{8, 0}, 2), kInk);
    } else if (w == Who::Guide) {
        // The box keeps only the lower half of the ellipse, giving a flat upper lip at y 214. The
        // teeth reuse the shape with a 6 pixel box, so they cannot spill past its corners.
        const Shape grin = Intersect(Ellipse(m + Vec2{0, -4}, {22, 16}), Box({m.x - 24, m.y - 4, 48, 20}, 0));
        Fill(c, Grow(grin, 2), kInk);
        Fill(c, grin, Hex(0x8a2a2a));
        Fill(c, Intersect(grin, Box({m.x - 24, m.y - 4, 48, 6}, 0)), Hex(0xffffff));
    } else {
        // Only the guild's receptionist gets here. Angles between 0 and pi lie below the centre,
        // which makes the arc a smile.
        Fill(c, Arc(m + Vec2{0, -10}, 12, 3.5f, kPi * 0.2f, kPi * 0.8f), kInk);
    }
}

// Builds the head from back to front: rear hair or hood, neck, ears, face, features, then whatever
// lies over the face. The pose matters only to Face and to the smith's mouth.
void Head(PixelCanvas& c, Who w, const Figure& f, int pose)
{
    const Vec2 o = kHead;
    // Hair or hood behind the head.
    if (w == Who::Guild) Draw(c, Union(Ellipse(o + Vec2{0, 10}, {96, 100}), Box({o.x - 96, o.y, 192, 100}, 30)), f.hair, kHair);
    if (w == Who::Scroll) Draw(c, Union(Ellipse(o + Vec2{0, -4}, {104, 104}), Box({o.x - 104, o.y, 208, 110}, 40)), f.outfit, kCloth);
    Draw(c, Box({o.x - 24, o.y + 60, 48, 50}, 10), Darker(f.skin, 0.1f), kSkin);
    // Ears, then the face.
    for (int side : {-1, 1}) Draw(c, Ellipse(o + Vec2{side * 76.f, 14}, {14, 20}), f.skin, kSkin);
    // The ellipse reaches y 254, 6 pixels below the circle, and the smooth join turns that into a
    // soft chin.
    Draw(c, SmoothUnion(Circle(o, kHeadR), Ellipse(o + Vec2{0, 30}, {66, 56}), 20), f.skin, kSkin);
    Face(c, w, pose);
    switch (w) {
    case Who::Guild: {
        // Clipping to a circle 6 pixels larger than the head makes the hair follow the skull with
        // a little thickness. The box sets the hairline at y 142, above the brows, and the leaves
        // hang lower at the sides.
        const Shape fringe = Intersect(Circle(o, kHeadR + 6),
                                       Union({Box({o.x - 90, o.y - 90, 180, 64}, 0), Leaf({o.x - 86, o.y - 10}, {o.x - 10, o.y - 60}, 50),
                                              Leaf({o.x + 86, o.y - 4}, {o.x + 6, o.y - 66}, 52)}));
        Draw(c, fringe, f.hair, kHair);
        Draw(c, Union(Leaf({o.x + 54, o.y - 66}, {o.x + 96, o.y - 90}, 30), Leaf({o.x + 54, o.y - 66}, {o.x + 92, o.y - 40}, 30)), Hex(0x2e7a4a), kCloth);
        Draw(c, Circle({o.x + 54, o.y - 66}, 11), Hex(0x3a9a5a), kCloth);
        break;
    }
    case Who::Smith: {
        // A red bandana, bushy beard and moustache.
        Draw(c, Intersect(Circle(o, kHeadR + 4), Box({o.x - 90, o.y - 90, 180, 56}, 0)), Hex(0xc0403a), kCloth);
        for (float x : {-40.f, 0.f, 40.f}) Fill(c, Circle(o + Vec2{x, -52}, 5), WithAlpha(Hex(0xfff0e0), 0.8f));
        Draw(c, Leaf(o + Vec2{70, -44}, o + Vec2{110, -10}, 22), Hex(0xc0403a), kCloth);
        const Shape beard = Rough(Union({Ellipse(o + Vec2{0, 62}, {74, 56}), Ellipse(o + Vec2{-56, 34}, {22, 36}), Ellipse(o + Vec2{56, 34}, {22, 36})}), 5, 12, 4);
        // The cut-out keeps the middle of the face clear of the beard. The moustache then covers
        // the beard's top, and the nose goes over the moustache's root.
        Draw(c, Minus(beard, Ellipse(o + Vec2{0, 18}, {40, 16})), f.hair, kHair);
        Draw(c, Union(Leaf(o + Vec2{0, 38}, o + Vec2{-46, 50}, 22), Leaf(o + Vec2{0, 38}, o + Vec2{46, 50}, 22)), Darker(f.hair, 0.15f), kHair);
        Fill(c, Ellipse(o + Vec2{0, 26}, {14, 12}), Darker(f.skin, 0.15f));
        // Painted here because the beard would cover a mouth drawn in Face. In the other poses he
        // shows none.
        if (pose == 1) {
            Fill(c, Grow(Ellipse(o + Vec2{0, 62}, {14, 9}), 2), kInk);
            Fill(c, Ellipse(o + Vec2{0, 62}, {14, 9}), Hex(0x8a2a2a));
        }
        break;
    }
    case Who::Scroll: {
        const Shape fringe = Intersect(Circle(o, kHeadR + 4), Union(Box({o.x - 90, o.y - 90, 180, 52}, 0), Leaf({o.x - 80, o.y - 20}, {o.x + 10, o.y - 70}, 40)));
        Draw(c, fringe, f.hair, kHair);
        // The front of the hood is a band around the face. The added box opens it downward from
        // just below eye level, so it does not cross the chin.
        Draw(c, Minus(Ellipse(o + Vec2{0, -8}, {104, 104}), Union(Ellipse(o + Vec2{0, 16}, {84, 92}), Box({o.x - 84, o.y + 16, 168, 120}, 0))), f.outfit, kCloth);
        Fill(c, Minus(Ellipse(o + Vec2{0, -8}, {98, 98}), Ellipse(o + Vec2{0, -8}, {93, 93})), WithAlpha(f.accent, 0.9f));
        // Round spectacles.
        for (int side : {-1, 1}) {
            // The rings are centred 2 pixels below the eyes. With a radius of 20 at 30 pixels from
            // the axis, their inner edges stand at plus and minus 10, where the bridge begins and
            // ends.
            Fill(c, Ring(o + Vec2{side * 30.f, 14}, 20, 5), kInk);
            Fill(c, Ring(o + Vec2{side * 30.f, 14}, 20, 2.5f), f.accent);
            Fill(c, Arc(o + Vec2{side * 30.f - 4, 10}, 11, 3, kPi * 1.1f, kPi * 1.4f), WithAlpha(Hex(0xffffff), 0.7f));
        }
        Fill(c, Capsule(o + Vec2{-10, 12}, o + Vec2{10, 12}, 2.5f), f.accent);
        break;
    }
    case Who::Guide: {
        Draw(c, Intersect(Circle(o, kHeadR + 6), Union({Box({o.x - 90, o.y - 90, 180, 50}, 0), Leaf({o.x - 88, o.y - 30}, {o.x - 30, o.y - 50}, 30),
                                                          Leaf({o.x + 88, o.y - 30}, {o.x + 30, o.y - 50}, 30)})),
             f.hair, kHair);
        // The explorer's hat with goggles and a feather.
        Draw(c, Ellipse(o + Vec2{0, -56}, {130, 26}), Hex(0x9a6a3e), kCloth);
        // The box cuts the crown's ellipse flat at the brim's centre line, so the front half of
        // the brim stays visible below it. Band, goggles and feather follow because they lie on
        // the crown.
        Draw(c, Union(Intersect(Ellipse(o + Vec2{0, -70}, {80, 64}), Box({o.x - 90, o.y - 140, 180, 84}, 0)), Box({o.x - 80, o.y - 78, 160, 22}, 6)), Hex(0xa8783e), kCloth);
        Draw(c, Box({o.x - 80, o.y - 84, 160, 18}, 4), Hex(0x5a3a24), kCloth);
        for (int side : {-1, 1}) {
            Draw(c, Circle(o + Vec2{side * 26.f, -92}, 18), Hex(0x8a8a9a), {.outline = 4, .bevel = 4, .gloss = 0.4f});
            Fill(c, Circle(o + Vec2{side * 26.f, -92}, 11), Hex(0x8ad0f0));
            Fill(c, Circle(o + Vec2{side * 26.f - 4, -96}, 4), Hex(0xffffff));
        }
        Draw(c, Leaf(o + Vec2{70, -78}, o + Vec2{120, -150}, 26), Hex(0xe0483a), kCloth);
        Fill(c, Capsule(o + Vec2{72, -80}, o + Vec2{116, -144}, 1.5f), Hex(0xffb0a0));
        break;
    }
    }
}

// Paints one picture from back to front: torso, arms, head, then whatever is held in front of the
// body. A prop drawn earlier would be covered by the arms or the head.
void PaintCharacter(PixelCanvas& c, Who w, int pose)
{
    const Figure f = FigureOf(w);
    const float s = f.shoulders;
    // The joints are set in from the shoulder line by 0.6 of the arm's thickness, so the arms
    // overlap the torso. For the smith that gives x 72.4 and 311.6.
    const Vec2 ls{CX - s + f.arm * 0.6f, 300}, rs{CX + s - f.arm * 0.6f, 300};
    const bool bare = w == Who::Smith;
    const Color sleeve = w == Who::Smith ? f.accent : w == Who::Guild ? f.accent : w == Who::Guide ? f.outfit : f.outfit;
    Torso(c, w, f);
    // Arms by pose: down at the sides at rest; one raised to talk; each one's own gesture.
    Arm(c, f, ls, ls + Vec2{-12, 90}, ls + Vec2{6, 170}, sleeve, bare);
    // The chain tests for 0 and 1, and what remains is treated as the gesture, while Face and the
    // props below test for exactly 2. A further pose would need a branch in each place.
    if (pose == 0 || (pose == 2 && w == Who::Scroll)) {
        Arm(c, f, rs, rs + Vec2{12, 90}, rs + Vec2{-6, 170}, sleeve, bare);
    } else if (pose == 1) {
        Arm(c, f, rs, rs + Vec2{40, 40}, rs + Vec2{30, -50}, sleeve, bare);
        if (w == Who::Scroll) Draw(c, Leaf(rs + Vec2{30, -40}, rs + Vec2{60, -150}, 26), Hex(0xfffaf0), {.outline = 3, .bevel = 4});
    } else if (w == Who::Smith) {
        Arm(c, f, rs, rs + Vec2{40, 20}, rs + Vec2{20, -60}, sleeve, bare);
        Tool(c, 1, rs + Vec2{20, -30}, rs + Vec2{-20, -170}, 1.2f);
        // The hand is painted again at the same spot, over the tool, so that the fist seems to
        // close around the handle.
        Draw(c, Circle(rs + Vec2{20, -60}, f.arm * 0.95f), f.skin, kSkin);
    } else if (w == Who::Guild) {
        Arm(c, f, rs, rs + Vec2{8, 80}, {CX + 20, 420}, sleeve, bare);
    } else {
        Arm(c, f, rs, rs + Vec2{12, 90}, rs + Vec2{-6, 170}, sleeve, bare);
    }
    Head(c, w, f, pose);
    if (pose == 2 && w == Who::Scroll) {
        // She reads a scroll held in both hands.
        Draw(c, Box({CX - 90, 380, 180, 90}, 8), Hex(0xf4e6c6), kCloth);
        // The rollers at x 98 and 286 fall on her lowered hands, which are at about x 103 and 281.
        for (float x : {CX - 94, CX + 94}) Draw(c, Capsule({x, 372}, {x, 478}, 12), Hex(0x8a5a34), kCloth);
        for (float y : {400.f, 420.f, 440.f}) Fill(c, Box({CX - 70, y, 140, 4}), WithAlpha(Hex(0x6a5a8a), 0.7f));
    }
    if (pose == 2 && w == Who::Guild) Sparkle(c, {CX + 110, 90}, 20);
    if (pose == 2 && w == Who::Guide) {
        // He holds up a map of the mines, thumb on its corner.
        const Shape sheet = Polygon({{CX - 120, 350}, {CX + 120, 338}, {CX + 128, 470}, {CX - 112, 480}});
        Draw(c, sheet, Hex(0xf2dcaa), kCloth);
        Fill(c, Path({{CX - 90, 450}, {CX - 40, 400}, {CX + 10, 430}, {CX + 70, 380}}, 5), Hex(0xa04a3a));
        Fill(c, Union(Capsule({CX + 64, 368}, {CX + 80, 384}, 5), Capsule({CX + 80, 368}, {CX + 64, 384}, 5)), Hex(0xd0342a));
        // The sheet was painted over the arms and mostly hides the lowered hands, so new ones are
        // drawn on its side edges.
        for (float x : {CX - 112, CX + 118}) Draw(c, Circle({x, 410}, f.arm * 0.95f), f.skin, kSkin);
    }
}

}  // namespace

// Adds three pictures for each of the four people. The poses counted here must match those
// PaintCharacter tells apart.
void RegisterCharacterPictures(eng::Pictures& pictures)
{
    const std::pair<const char*, Who> people[] = {{"guild", Who::Guild}, {"smith", Who::Smith}, {"scroll", Who::Scroll}, {"guide", Who::Guide}};
    for (const auto& [name, who] : people)
        for (int pose = 0; pose < 3; ++pose)
            pictures.AddDrawn(pic::Character(name, pose), kCharacterWidth, kCharacterHeight,
                              [who = who, pose](PixelCanvas& c) { PaintCharacter(c, who, pose); });
}

}  // namespace art
