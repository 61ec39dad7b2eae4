// The mine's blocks: a bevelled tile of the rock of its depth, with what it holds
// showing on its face (ore flecks, glowing crystals, logs, roots, fossils, a chest),
// and the crack overlays laid over a damaged block. Hidden blocks are drawn at 39%
// brightness, so every block keeps a strong light rim and a dark base to stay a
// block when dimmed.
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

// Layouts below mix S with literal coordinates, so a new block size moves some parts and leaves
// others behind. The chest body, for example, spans x 30 to 130 while its lid is centred on S / 2;
// the two line up when S is 160.
constexpr float S = kBlockPixels;

// Each value picks one branch of the switch in PaintBlock, which has no default, so a new value
// also needs a case there or its block shows bare rock.
enum class Holds {
    Nothing,     // the rock itself
    Loose,       // soft soil clumps
    Cobbles,     // a heap of stones
    Ore,         // metal flecks
    Glow,        // glowing crystals
    Ancient,     // carved dark rock
    WhiteRock,   // pale ringing stone
    Wood,        // log ends and roots
    Roots,       // roots and sprouts
    Mushrooms,   // caps and lamp flowers
    Frost,       // ice and snow blossoms
    Prism,       // crystals of every colour
    LeafFossil,
    BoneFossil,
    Bedrock,
    Sealed,
    Treasure,
};

// One row of kBlocks. Rows are filled by position, so reordering fields silently changes the
// meaning of every row, and a row that sets strata must spell out the fields before it.
struct BlockLook {
    Color rockLight;
    Color rockDark;
    Holds holds;
    // Read differently by each painter: the nugget colour for ore, the moss for roots, the log
    // wood, the gem of a chest.
    Color accent = kInk;   // the ore, crystal, wood or chest colour
    // A count for some painters (Flecks, WhiteRock) and a threshold for others: Wood picks its log
    // layout by it, BoneFossil its scale, and Chest treats it as the rank.
    int amount = 0;        // how much of it shows
    // kInk works as the "none" mark tested by Has, so ink itself can't be a second find. Chest
    // uses this colour for its trim without that test, so treasure rows have to set it.
    Color second = kInk;   // a second find mixed in (kInk: none)
    int strata = 0;        // 1: layered rock
};

// clang-format off
const BlockLook kBlocks[62] = {
    /* 0 loose soil      */ {Hex(0xc08a55), Hex(0x94613a), Holds::Loose},
    /* 1 topsoil         */ {Hex(0x9a6a3e), Hex(0x6e4627), Holds::Roots, Hex(0x7fae4a), 1},
    /* 2 clay            */ {Hex(0xa4664a), Hex(0x7a432d), Holds::Nothing, kInk, 0, kInk, 1},
    /* 3 sandstone       */ {Hex(0xd3a566), Hex(0xa97a44), Holds::Nothing, kInk, 0, kInk, 1},
    /* 4 ochre stone     */ {Hex(0xb09572), Hex(0x86694d), Holds::Cobbles, Hex(0xa08b70), 2},
    /* 5 grey stone      */ {Hex(0x99958e), Hex(0x6e6a65), Holds::Nothing},
    /* 6 mossy stone     */ {Hex(0x8d9672), Hex(0x5f6a4c), Holds::Roots, Hex(0x6fa04a), 0},
    /* 7 slate           */ {Hex(0x7b8798), Hex(0x515a6b), Holds::Nothing, kInk, 0, kInk, 1},
    /* 8 granite         */ {Hex(0xa39890), Hex(0x6d625c), Holds::Cobbles, Hex(0xc9bfb5), 1},
    /* 9 basalt          */ {Hex(0x6a6470), Hex(0x403a46), Holds::Nothing},
    /* 10 deep rock      */ {Hex(0x67597e), Hex(0x372f4c), Holds::Nothing, kInk, 0, kInk, 1},
    /* 11 cobbles        */ {Hex(0x8a827a), Hex(0x5e5852), Holds::Cobbles, Hex(0x9d958c), 5},
    /* 12 iron ore       */ {Hex(0x8f8780), Hex(0x625b55), Holds::Ore, Hex(0x8d9aa8), 3},
    /* 13 iron ore       */ {Hex(0x8a8079), Hex(0x5c544e), Holds::Ore, Hex(0x8d9aa8), 5},
    /* 14 rich iron      */ {Hex(0x7e7570), Hex(0x524a45), Holds::Ore, Hex(0x9aa8b8), 7},
    /* 15 copper ore     */ {Hex(0x8e7a6c), Hex(0x5e4c40), Holds::Ore, Hex(0xe0843f), 5, Hex(0x8d9aa8)},
    /* 16 ancient rock   */ {Hex(0x64544a), Hex(0x3a2d27), Holds::Ancient, Hex(0xe0b24a), 1},
    /* 17 ancient rock   */ {Hex(0x5e5058), Hex(0x352a33), Holds::Ancient, Hex(0x6fd6c8), 2},
    /* 18 white rock     */ {Hex(0x9b938c), Hex(0x6a625d), Holds::WhiteRock, Hex(0xf4f0ea), 2},
    /* 19 white rock     */ {Hex(0xa8a19b), Hex(0x736b66), Holds::WhiteRock, Hex(0xf4f0ea), 3},
    /* 20 white rock     */ {Hex(0xc4bdb6), Hex(0x8d8580), Holds::WhiteRock, Hex(0xfffdf8), 4},
    /* 21 jade earth     */ {Hex(0x7d8a5f), Hex(0x55613f), Holds::Ore, Hex(0x5fd09a), 3, Hex(0xffd45e)},
    /* 22 jade rock      */ {Hex(0x74857a), Hex(0x4a5a50), Holds::Ore, Hex(0x4fc98d), 6},
    /* 23 jade, glowing  */ {Hex(0x6b7c72), Hex(0x43534a), Holds::Glow, Hex(0x7dff9a), 1, Hex(0x4fc98d)},
    /* 24 globrite       */ {Hex(0x5c6d60), Hex(0x38463c), Holds::Glow, Hex(0x7dff9a), 3},
    /* 25 rich globrite  */ {Hex(0x4a5c50), Hex(0x263429), Holds::Glow, Hex(0x9dff7a), 5},
    /* 26 blue earth     */ {Hex(0x6d7590), Hex(0x474d66), Holds::Ore, Hex(0x5a92e0), 3, Hex(0xb17ae6)},
    /* 27 blue rock      */ {Hex(0x626e8c), Hex(0x3d4662), Holds::Ore, Hex(0x4f86e8), 6},
    /* 28 blue silver    */ {Hex(0x5f6a86), Hex(0x3a425e), Holds::Ore, Hex(0xe4ecf4), 4, Hex(0x4f86e8)},
    /* 29 abysslite      */ {Hex(0x4d5878), Hex(0x2a3150), Holds::Glow, Hex(0x4fc0ff), 2, Hex(0x4f86e8)},
    /* 30 rich abysslite */ {Hex(0x414a6e), Hex(0x1f2444), Holds::Glow, Hex(0x5fd0ff), 4, Hex(0xf5c842)},
    /* 31 red earth      */ {Hex(0xa86650), Hex(0x7a3f30), Holds::Ore, Hex(0xffa640), 3},
    /* 32 red rock       */ {Hex(0x9a5646), Hex(0x6a3328), Holds::Ore, Hex(0xe0843f), 5, Hex(0xd0443a)},
    /* 33 red rock, warm */ {Hex(0x8c4a40), Hex(0x5c2a24), Holds::Glow, Hex(0xff7a30), 1, Hex(0xd0443a)},
    /* 34 magmalite      */ {Hex(0x74403a), Hex(0x44201c), Holds::Glow, Hex(0xff7a30), 3},
    /* 35 rich magmalite */ {Hex(0x643630), Hex(0x361614), Holds::Glow, Hex(0xffa040), 5, Hex(0xfffaf0)},
    /* 36 root earth     */ {Hex(0x8e6440), Hex(0x5e3e25), Holds::Roots, Hex(0x6fb04a), 3},
    /* 37 sprouting soil */ {Hex(0x86603e), Hex(0x573a22), Holds::Mushrooms, Hex(0xc98a5a), 1},
    /* 38 mushroom soil  */ {Hex(0x7a5a40), Hex(0x4c3424), Holds::Mushrooms, Hex(0xd8a070), 2},
    /* 39 lamp flowers   */ {Hex(0x5a4a52), Hex(0x352a33), Holds::Mushrooms, Hex(0x9fd8ff), 3},
    /* 40 frost          */ {Hex(0xaec4d8), Hex(0x7690ae), Holds::Frost, Hex(0xf4fbff), 4},
    /* 41 brittle wood   */ {Hex(0x8e6e50), Hex(0x604a36), Holds::Wood, Hex(0xb8a58a), 2},
    /* 42 wood           */ {Hex(0x8a6242), Hex(0x5a3c26), Holds::Wood, Hex(0xc48a52), 3},
    /* 43 hard wood      */ {Hex(0x7e5840), Hex(0x4e3424), Holds::Wood, Hex(0x9a6034), 3},
    /* 44 sturdy wood    */ {Hex(0x735a3e), Hex(0x463422), Holds::Wood, Hex(0xc9894a), 4, Hex(0x7fc04a)},
    /* 45 robust wood    */ {Hex(0x6e4a3a), Hex(0x402820), Holds::Wood, Hex(0xb8503a), 4, Hex(0xf5c842)},
    /* 46 sea rock       */ {Hex(0x5f8a8c), Hex(0x385a5e), Holds::Ore, Hex(0x8d9aa8), 3, Hex(0xb17ae6)},
    /* 47 sea rock       */ {Hex(0x5a8287), Hex(0x345458), Holds::BoneFossil, Hex(0xeadcc0), 1, Hex(0x8d9aa8)},
    /* 48 sea rock, blue */ {Hex(0x4f7a86), Hex(0x2c4c58), Holds::Ore, Hex(0x4f86e8), 5, Hex(0x4fc0ff)},
    /* 49 sea rock       */ {Hex(0x4a7280), Hex(0x284652), Holds::Ore, Hex(0xe4ecf4), 4, Hex(0xe0843f)},
    /* 50 sea rock, deep */ {Hex(0x3f6274), Hex(0x1f3a4a), Holds::Glow, Hex(0x4fc0ff), 2, Hex(0xfffaf0)},
    /* 51 crystal cave   */ {Hex(0x4a4466), Hex(0x27223c), Holds::Prism, kInk, 5},
    /* 52 leaf fossil    */ {Hex(0xd2be94), Hex(0xa48e66), Holds::LeafFossil, Hex(0x7a6444), 1},
    /* 53 bone fossil    */ {Hex(0xc4b69c), Hex(0x958670), Holds::BoneFossil, Hex(0xf2e8d4), 2},
    /* 54 bedrock        */ {Hex(0x3d3a44), Hex(0x1e1c24), Holds::Bedrock, Hex(0x8d8a94)},
    /* 55 sealed stone   */ {Hex(0x5a5a6e), Hex(0x33334a), Holds::Sealed, Hex(0x9fd0ff)},
    /* 56 treasure       */ {Hex(0x8e6440), Hex(0x5e3e25), Holds::Treasure, Hex(0x4f86e8), 2, Hex(0x8d9aa8)},
    /* 57 treasure       */ {Hex(0x8a6a44), Hex(0x5a4026), Holds::Treasure, Hex(0xffd23a), 3, Hex(0xc08a3a)},
    /* 58 treasure       */ {Hex(0x7a6a4a), Hex(0x4c3e28), Holds::Treasure, Hex(0x4fd07a), 3, Hex(0xc08a3a)},
    /* 59 treasure       */ {Hex(0x7a5a48), Hex(0x4c3428), Holds::Treasure, Hex(0xe8404a), 4, Hex(0xf5c842)},
    /* 60 treasure       */ {Hex(0x6a5468), Hex(0x40303e), Holds::Treasure, Hex(0xb55ae8), 5, Hex(0xdfe6ee)},
    /* 61 treasure       */ {Hex(0x6a5a44), Hex(0x3e3426), Holds::Treasure, Hex(0xfff0a0), 6, Hex(0xf5c842)},
};
// clang-format on

bool Has(Color c) { return !(c == kInk); }

// Points spread over the block's face, not too close to each other.
std::vector<Vec2> Spread(Dice& dice, int n, float margin, float gap)
{
    // Rejection sampling: a random point is kept if it lies at least gap from those already kept.
    // The 400 tries stop a crowded request from looping forever, so fewer than n points may come
    // back; callers loop over what they get rather than counting to n.
    std::vector<Vec2> pts;
    for (int tries = 0; tries < 400 && static_cast<int>(pts.size()) < n; ++tries) {
        // Braces evaluate left to right, so x is rolled before y.
        const Vec2 p{dice.Range(margin, S - margin), dice.Range(margin, S - margin)};
        bool ok = true;
        for (Vec2 q : pts) ok = ok && (p - q).Length() >= gap;
        if (ok) pts.push_back(p);
    }
    return pts;
}

const Shape& Tile()
{
    // Built on the first call and then shared. Roots and Frost also intersect with it, which keeps
    // moss and snow inside the tile's outline; a change here reshapes those too.
    static const Shape tile = Box({4, 4, S - 8, S - 8}, 20);
    return tile;
}

// The tile, its rock and the rock's own small marks.
void RockFace(PixelCanvas& c, const BlockLook& b, std::uint32_t seed)
{
    // Paints the ground that the other painters draw on, so it has to run first.
    const Shape& tile = Tile();
    Paint rock = Noisy(b.rockLight, b.rockDark, 34, seed, 5);
    if (b.strata) {
        Paint bands = Banded(Lighter(b.rockLight, 0.05f), Darker(b.rockDark, 0.05f), {0.25f, 1}, 26, 30, seed + 3);
        // The lambda copies the old rock paint before the result is assigned back to rock.
        // Capturing by reference would make the paint call itself without end.
        rock = [rock, bands](Vec2 p) { return eng::Mix(rock(p), bands(p), 0.45f); };
    }
    Draw(c, tile, rock, {.outline = 4, .bevel = 18, .rim = 0.75f, .gradient = 0.35f});
    // The face's inner edge: a soft groove that sets the rim apart.
    Fill(c, Minus(Box({15, 15, S - 30, S - 30}, 12), Box({17, 17, S - 34, S - 34}, 11)), WithAlpha(Darker(b.rockDark, 0.3f), 0.35f));
    // Starts from the bare seed, while PaintBlock starts its own dice at seed + 1, so the rock's
    // marks and the contents don't follow the same run of rolls.
    Dice dice(seed);
    // Each pit is a dark oval with a smaller pale one on top, nudged up and left so the dark shows
    // as a lower edge. With r = 4 the dark oval has radii 5.2 by 4 and the pale one 3.6 by 2.4.
    for (Vec2 p : Spread(dice, 9, 22, 18)) {
        const float r = dice.Range(2.5f, 5.5f);
        Fill(c, Ellipse(p, {r * 1.3f, r}), WithAlpha(Darker(b.rockDark, 0.25f), 0.55f));
        Fill(c, Ellipse(p + Vec2{-0.8f, -1.0f}, {r * 0.9f, r * 0.6f}), WithAlpha(Lighter(b.rockLight, 0.25f), 0.5f));
    }
    // Two hairline cracks of five points each. The y step is 4 to 12, so a crack runs downward
    // while drifting sideways by up to 11 a step.
    for (int i = 0; i < 2; ++i) {
        Vec2 p{dice.Range(30, S - 30), dice.Range(30, S - 30)};
        std::vector<Vec2> crack{p};
        for (int k = 0; k < 4; ++k) crack.push_back(crack.back() + Vec2{dice.Range(-11, 11), dice.Range(4, 12)});
        Fill(c, Path(crack, 2.2f), WithAlpha(Darker(b.rockDark, 0.45f), 0.6f));
    }
}

// Asks for one stone more than amount, so a row with 5 gets up to six. Sizes run to 19 with
// centres as close as 34, which lets neighbours touch and read as a heap.
void Cobbles(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    for (Vec2 p : Spread(dice, b.amount + 1, 36, 34))
        Nugget(c, p, dice.Range(13, 19), b.accent, static_cast<std::uint32_t>(dice.Unit() * 1e6f), 3);
}

// Scatters n nuggets whose spacing grows with size: size 16 gives radii from 11.2 to 16 and
// centres at least 30.4 apart. Spread knows just the points of its own call, so flecks from two
// calls can overlap and the later call lies on top.
void Flecks(PixelCanvas& c, Color colour, int n, Dice& dice, float size)
{
    for (Vec2 p : Spread(dice, n, 30, size * 1.9f)) {
        const float r = dice.Range(size * 0.7f, size);
        // The socket the ore sits in, so pale ore still stands out on pale rock.
        Fill(c, Rough(Circle(p + Vec2{1, 2}, r + 4), 2, 6, static_cast<std::uint32_t>(p.x)), WithAlpha(Hex(0x1e1418), 0.45f));
        Nugget(c, p, r, colour, static_cast<std::uint32_t>(dice.Unit() * 1e6f), 2.5f);
        // The roll is taken for each nugget whether or not it sparkles, so changing the 0.6 leaves
        // the later rolls as they were.
        if (dice.Unit() < 0.6f) Sparkle(c, p + Vec2{r * 0.4f, -r * 0.5f}, r * 0.55f);
    }
}

void GlowCrystals(PixelCanvas& c, Color colour, int n, Dice& dice)
{
    // Crystals shrink as their number grows so that more fit: 40 for one, 34 for two or three, 28
    // beyond that. The spacing follows, from 36 down to about 25.
    const float size = n <= 1 ? 40 : n <= 3 ? 34 : 28;
    std::vector<Vec2> bases = Spread(dice, n, 40, size * 0.9f);
    // The wash of light over the face strengthens with the count, from 0.23 opacity for one
    // crystal to 0.43 for five. It goes down before the crystals so it doesn't veil them.
    Light(c, {S / 2, S / 2}, S * 0.55f, WithAlpha(colour, 0.18f + 0.05f * n));
    for (Vec2 p : bases) {
        // Lean is an angle from upright in radians; y grows downward, hence the minus on the
        // cosine. A lean of 0 puts the tip straight above p.
        const float lean = dice.Range(-0.5f, 0.5f);
        const Vec2 tip = p + Vec2{std::sin(lean) * size, -std::cos(lean) * size};
        // The halo is laid before its crystal, or it would cover the facets.
        Glow(c, Capsule(p, tip, size * 0.18f), size * 0.7f, WithAlpha(colour, 0.55f));
        Crystal(c, p + Vec2{0, size * 0.25f}, tip, size * 0.5f, colour, 2.5f);
        // Some crystals get a shorter partner from nearly the same foot. Adding 0.7 to a lean of
        // -0.5 to 0.5 gives 0.2 to 1.2, so the partner leans right whichever way the first one
        // goes.
        if (dice.Unit() < 0.5f) {
            const Vec2 t2 = p + Vec2{std::sin(lean + 0.7f) * size * 0.6f, -std::cos(lean + 0.7f) * size * 0.6f};
            Crystal(c, p + Vec2{4, size * 0.25f}, t2, size * 0.34f, Shift(colour, 12), 2.5f);
        }
    }
    for (int i = 0; i < n + 1; ++i) Sparkle(c, {dice.Range(30, S - 30), dice.Range(30, S - 30)}, dice.Range(4, 8), Lighter(colour, 0.6f));
}

// Clumps are 22.5 to 37.5 wide but may sit 26 apart, so larger ones overlap into a loose pile. The
// dark crumbs come last and can lie on top of them.
void Loose(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    for (Vec2 p : Spread(dice, 7, 32, 26)) {
        const float r = dice.Range(9, 15);
        // The outline's seed comes from the clump's position, which varies the shapes without
        // spending a roll.
        Draw(c, Rough(Ellipse(p, {r * 1.25f, r}), 2.5f, 9, static_cast<std::uint32_t>(p.x * 7 + p.y)),
             Lighter(b.rockLight, 0.08f), {.outline = 2, .bevel = 6, .rim = 0.6f});
    }
    for (Vec2 p : Spread(dice, 5, 26, 20)) Fill(c, Circle(p, dice.Range(2, 3.5f)), WithAlpha(Darker(b.rockDark, 0.4f), 0.7f));
}

void Ancient(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    // A carved spiral and rune ticks, filled with a thin vein of the accent colour.
    const Vec2 o{S / 2 + dice.Range(-8, 8), S / 2 + dice.Range(-8, 8)};
    // Forty-one points wind outward from radius 6 to 38 through 12.8 radians, about two turns. One
    // turn adds some 15.7 to the radius, well over the groove's 6, so the windings stay apart.
    std::vector<Vec2> spiral;
    for (int i = 0; i <= 40; ++i) spiral.push_back(Polar(o, 6 + i * 0.8f, i * 0.32f));
    // The same line is stroked twice, the dark groove first and the thin accent vein inside it;
    // swapping them would hide the vein.
    Fill(c, Path(spiral, 6), Darker(b.rockDark, 0.45f));
    Fill(c, Move(Path(spiral, 2.4f), {0, -0.5f}), b.accent);
    // Four T-shaped marks a quarter turn apart at radius 50, clear of the spiral's outermost 38.
    // The 0.4 turns the set off the axes, though the marks themselves stay upright.
    for (int k = 0; k < 4; ++k) {
        const Vec2 p = Polar(o, 50, k * kPi / 2 + 0.4f);
        const Shape tick = Union(Capsule(p + Vec2{-6, 0}, p + Vec2{6, 0}, 2.2f), Capsule(p, p + Vec2{0, 7}, 2.2f));
        Fill(c, Grow(tick, 1.2f), Darker(b.rockDark, 0.45f));
        Fill(c, tick, WithAlpha(b.accent, 0.85f));
    }
    // Of the two ancient rows, the one with amount 2 gets this glow and the one with amount 1
    // doesn't.
    if (b.amount > 1) Glow(c, Path(spiral, 2), 14, WithAlpha(b.accent, 0.35f));
    Sparkle(c, o + Vec2{22, -26}, 7, Lighter(b.accent, 0.5f));
}

// Each stone is drawn first, then two arcs above its edge and two tinted ovals over its face. Both
// arcs are centred on the angle -1.6; the outer one is shorter and fainter, so the ring fades as
// it spreads.
void WhiteRock(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    for (Vec2 p : Spread(dice, b.amount, 38, 40)) {
        const float r = dice.Range(15, 21);
        Nugget(c, p, r, b.accent, static_cast<std::uint32_t>(dice.Unit() * 1e6f), 3);
        // The stone's faint ring, which gives it its name.
        Fill(c, Arc(p, r + 6, 1.6f, -2.4f, -0.8f), WithAlpha(Hex(0xfff8e8), 0.6f));
        Fill(c, Arc(p, r + 11, 1.4f, -2.2f, -1.0f), WithAlpha(Hex(0xfff8e8), 0.35f));
        Fill(c, Ellipse(p + Vec2{2, 3}, {r * 0.5f, r * 0.3f}), WithAlpha(Hex(0xcfe8ff), 0.35f));
        Fill(c, Ellipse(p + Vec2{-3, 5}, {r * 0.35f, r * 0.2f}), WithAlpha(Hex(0xffd6f0), 0.3f));
    }
}

// A bark disc of radius r + 4 goes down first and the cut wood of radius r covers its middle,
// leaving a 4-pixel rim of bark.
void LogEnd(PixelCanvas& c, Vec2 p, float r, Color wood, Color bark, std::uint32_t seed, bool decayed)
{
    Draw(c, Rough(Circle(p, r + 4), 1.2f, 5, seed), bark, {.outline = 3, .bevel = 4, .rim = 0.5f});
    Fill(c, Circle(p, r), Noisy(Lighter(wood, 0.12f), wood, 6, seed));
    // Gives three growth rings, at 0.3, 0.52 and 0.74 of the radius; the next step, 0.96, is past
    // the limit and would crowd the bark.
    for (float k = 0.3f; k < 0.95f; k += 0.22f) Fill(c, Ring(p, r * k, 1.5f), WithAlpha(Darker(wood, 0.35f), 0.7f));
    Fill(c, Circle(p, 2.2f), Darker(wood, 0.45f));
    if (decayed) {
        // Decay is a split running down to the right and a hole left of centre, both scaled by r
        // so they stay on the wood.
        Fill(c, Capsule(p + Vec2{-r * 0.2f, -r * 0.1f}, p + Vec2{r * 0.5f, r * 0.6f}, 2), Darker(wood, 0.55f));
        Fill(c, Circle(p + Vec2{-r * 0.45f, r * 0.3f}, r * 0.18f), Darker(wood, 0.6f));
    }
}

void Wood(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    // A root winding through the earth, then the logs' cut ends.
    std::vector<Vec2> root;
    // Nine points from x 14 to 146, with y swinging up to 12 either side of 118. The roll inside
    // the sine makes the wave uneven.
    for (int i = 0; i <= 8; ++i) root.push_back({14.f + i * 16.5f, 118 + 12 * std::sin(i * 1.3f + dice.Range(0, 1))});
    Draw(c, Path(root, 9), Darker(b.accent, 0.35f), {.outline = 2.5f, .bevel = 3, .rim = 0.5f});
    const Color bark = Darker(b.accent, 0.5f);
    // Log positions are set by hand instead of by Spread: four for amount 4 or more, three for 3,
    // otherwise two. Two-log blocks are also the ones LogEnd draws as decayed.
    const std::vector<Vec2> at = b.amount >= 4 ? std::vector<Vec2>{{52, 56}, {106, 62}, {80, 104}, {124, 112}}
                                 : b.amount == 3 ? std::vector<Vec2>{{54, 60}, {108, 66}, {82, 108}}
                                                 : std::vector<Vec2>{{58, 66}, {104, 96}};
    for (std::size_t i = 0; i < at.size(); ++i)
        LogEnd(c, at[i], dice.Range(17, 22), b.accent, bark, static_cast<std::uint32_t>(i * 31 + b.amount), b.amount <= 2);
    if (Has(b.second)) {
        // The colour itself decides what the second find is. Greener than red, as 0x7fc04a, gives
        // a pair of leaves; otherwise, as with 0xf5c842, the logs get coloured rings. Retinting a
        // row can therefore swap one for the other.
        if (b.second.g > b.second.r) {
            Fill(c, Leaf({118, 38}, {140, 22}, 12), kInk);
            Draw(c, Leaf({118, 38}, {139, 23}, 9), b.second, {.outline = 2, .bevel = 3});
            Draw(c, Leaf({116, 38}, {100, 22}, 8), Shift(b.second, -10), {.outline = 2, .bevel = 3});
        } else {
            for (Vec2 p : at) Fill(c, Ring(p, 10, 2), WithAlpha(b.second, 0.8f));
            Sparkle(c, at[0] + Vec2{12, -14}, 8, Lighter(b.second, 0.4f));
        }
    }
}

// The moss uses fixed seeds, so its ragged edge is the same on every block with roots, while the
// hanging roots come from the dice.
void Roots(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    // Moss along the top, roots hanging from it.
    Fill(c, Intersect(Tile(), Rough(Box({0, 0, S, 30}, 0), 5, 10, 7)), Noisy(b.accent, Darker(b.accent, 0.3f), 8, 11));
    Fill(c, Intersect(Tile(), Rough(Box({0, 26, S, 3}, 0), 2, 8, 8)), WithAlpha(Darker(b.accent, 0.5f), 0.7f));
    for (int i = 0; i < 3 + b.amount; ++i) {
        // Roots start at y 28, just within the moss's lower edge, so they seem to grow out of it.
        Vec2 p{dice.Range(22, S - 22), 28};
        std::vector<Vec2> root{p};
        const int len = 3 + dice.Int(3);
        for (int k = 0; k < len; ++k) root.push_back(root.back() + Vec2{dice.Range(-10, 10), dice.Range(10, 18)});
        // A wide ink stroke under a narrower brown one along the same points makes the outline.
        Fill(c, Path(root, 5.5f), kInk);
        Fill(c, Path(root, 3), Hex(0xc89a6a));
    }
    for (int i = 0; i < b.amount; ++i) Sprout(c, {dice.Range(30, S - 30), dice.Range(80, S - 26)}, 10, b.accent);
    // With amount 0, as on mossy stone, the sprout loop above does nothing and flat patches of
    // moss fill the face instead.
    if (b.amount == 0)
        for (Vec2 p : Spread(dice, 4, 30, 30)) Fill(c, Ellipse(p, {12, 6}), WithAlpha(b.accent, 0.6f));
}

// The layout is fixed and takes no rolls. Amount adds to it by thresholds: from 2 a lamp flower,
// from 3 a second flower and a third mushroom, with Mushroom's last argument going from 1 to 2.
void Mushrooms(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    const bool glowing = b.amount >= 3;
    Mushroom(c, {58, 128}, 44, b.accent, Hex(0xf0e2c8), glowing ? 2 : 1);
    Mushroom(c, {108, 118}, 32, Shift(b.accent, 14, 1.1f, 0.95f), Hex(0xf0e2c8), glowing ? 2 : 1);
    if (b.amount >= 2) LampFlower(c, {118, 52}, 11, Hex(0xffd86a));
    if (b.amount >= 3) {
        LampFlower(c, {42, 48}, 9, Hex(0x9fe8ff));
        Mushroom(c, {132, 142}, 20, Hex(0x9fd8ff), Hex(0xf0e2c8), 2);
    }
    if (b.amount == 1) {
        Sprout(c, {116, 70}, 11, Hex(0x8fc04a));
        Draw(c, Circle({40, 52}, 8), Hex(0x9a6a4a), {.outline = 2.5f, .bevel = 3, .gloss = 0.3f});
    }
    (void)dice;
}

// Six arms a sixth of a turn apart, each with two barbs set 0.8 radians to either side. At r = 20
// the barbs leave the arm 11 out and are 6 long, so they end short of the arm's tip.
void Snowflake(PixelCanvas& c, Vec2 p, float r, Color colour)
{
    std::vector<Shape> arms;
    for (int k = 0; k < 6; ++k) {
        const float a = k * kPi / 3;
        arms.push_back(Capsule(p, Polar(p, r, a), r * 0.09f));
        arms.push_back(Capsule(Polar(p, r * 0.55f, a), Polar(Polar(p, r * 0.55f, a), r * 0.3f, a + 0.8f), r * 0.07f));
        arms.push_back(Capsule(Polar(p, r * 0.55f, a), Polar(Polar(p, r * 0.55f, a), r * 0.3f, a - 0.8f), r * 0.07f));
    }
    // Joined into one shape before growing, so the dark border runs round the whole flake; growing
    // arm by arm would draw borders across the middle.
    const Shape flake = Union(arms);
    Fill(c, Grow(flake, 2), Hex(0x3a5a80));
    Fill(c, flake, colour);
}

void Frost(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    // Each crystal runs from 14 below its point to 22 above it. The snowflakes and then the snow
    // are painted later and lie over the crystals.
    for (Vec2 p : Spread(dice, 3, 40, 44)) Crystal(c, p + Vec2{0, 14}, p + Vec2{dice.Range(-8, 8), -22}, 20, Hex(0xbfe6ff), 2.5f);
    Snowflake(c, {48, 50}, 20, b.accent);
    Snowflake(c, {116, 112}, 16, b.accent);
    // Snow lying along the top.
    Draw(c, Intersect(Tile(), Rough(Box({0, 0, S, 24}, 0), 5, 12, 9)), Hex(0xf6fbff), {.outline = 0, .bevel = 6, .rim = 0.3f});
    for (int i = 0; i < 4; ++i) Sparkle(c, {dice.Range(26, S - 26), dice.Range(40, S - 26)}, dice.Range(5, 8));
}

// The colours, bases, leans and lengths are parallel lists read with the same index k, so a sixth
// crystal needs an entry in each and a new count in the loop.
void Prism(PixelCanvas& c, Dice& dice)
{
    const Color colours[] = {Hex(0x7dff9a), Hex(0x4fc0ff), Hex(0xff7a30), Hex(0xf4f0ff), Hex(0xc07aff)};
    Light(c, {S / 2, S * 0.6f}, S * 0.6f, WithAlpha(Hex(0xc0a0ff), 0.3f));
    const Vec2 bases[] = {{40, 132}, {62, 128}, {88, 134}, {112, 128}, {128, 134}};
    const float lean[] = {-0.4f, -0.2f, 0.02f, 0.25f, 0.42f};
    const float len[] = {56, 84, 100, 76, 52};
    for (int i = 0; i < 5; ++i) {
        // Visits the crystals in the order 0, 3, 1, 4, 2, so the tallest, in the middle, is drawn
        // last and stands in front. Since 3 and 5 share no factor, each index comes up once.
        const int k = (i * 3) % 5;
        const Vec2 tip = bases[k] + Vec2{std::sin(lean[k]) * len[k], -std::cos(lean[k]) * len[k]};
        Glow(c, Capsule(bases[k], tip, 6), 18, WithAlpha(colours[k], 0.45f));
        Crystal(c, bases[k], tip, 24, colours[k], 2.5f);
    }
    for (int i = 0; i < 5; ++i) Sparkle(c, {dice.Range(24, S - 24), dice.Range(24, 100)}, dice.Range(4, 8));
}

// The pale copy is shifted down and right and then covered by the dark shape, leaving a lit sliver
// along that edge, which makes the mark look cut into the stone. The pale copy must go first.
void Engrave(PixelCanvas& c, const Shape& s, Color dark, Color light)
{
    Fill(c, Move(s, {0.8f, 1.2f}), WithAlpha(light, 0.7f));
    Fill(c, s, dark);
}

void LeafFossil(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    const Color dark = WithAlpha(Darker(b.accent, 0.2f), 0.85f), light = Lighter(b.rockLight, 0.4f);
    const Vec2 base{44, 128}, tip{118, 34};
    // The leaf's rim is a full leaf with a narrower, slightly shorter one taken out of it.
    Engrave(c, Minus(Leaf(base, tip, 58), Leaf(base + Vec2{3, -3}, tip + Vec2{-3, 4}, 50)), dark, light);
    Engrave(c, Capsule(base, tip, 1.8f), dark, light);
    // Six pairs of veins at 1/7 to 6/7 of the midrib, leaving both ends bare. They shorten toward
    // the tip: the right-hand offset goes from (9.7, 9) at k = 1 to (8.2, 4) at k = 6.
    for (int k = 1; k < 7; ++k) {
        const Vec2 m = Lerp(base, tip, k / 7.f);
        Engrave(c, Capsule(m, m + Vec2{-15.f + k, -4 - k * 0.4f}, 1.3f), dark, light);
        Engrave(c, Capsule(m, m + Vec2{10 - k * 0.3f, 10.f - k}, 1.3f), dark, light);
    }
    // A little amber bead caught beside it.
    Draw(c, Ellipse({122, 118}, {13, 11}), Hex(0xe89a2a), {.outline = 2.5f, .bevel = 5, .rim = 0.6f, .gloss = 0.5f});
    Sparkle(c, {118, 112}, 6);
    (void)dice;
}

void BoneFossil(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    // A fish-like skeleton: spine, ribs, skull and tail, raised from the stone.
    const float k = b.amount >= 2 ? 1.0f : 0.72f;
    const Vec2 o = b.amount >= 2 ? Vec2{S / 2, S / 2} : Vec2{S * 0.42f, S * 0.55f};
    // Maps coordinates measured from the skeleton's middle to the picture, so one set of numbers
    // serves both sizes. Widths and offsets that skip this helper have to be multiplied by k
    // themselves.
    auto at = [&](float x, float y) { return o + Vec2{x * k, y * k}; };
    std::vector<Shape> bones;
    bones.push_back(Capsule(at(-40, 4), at(34, -6), 4.2f * k));
    // Six pairs of ribs from the tail end toward the skull, losing 1.5 of height each time: 20 for
    // the first, 12.5 for the sixth, before scaling.
    for (int i = 0; i < 6; ++i) {
        const Vec2 s = Lerp(at(-30, 3), at(24, -5), i / 5.f);
        bones.push_back(Capsule(s, s + Vec2{-4 * k, -20 * k + i * 1.5f * k}, 2.6f * k));
        bones.push_back(Capsule(s, s + Vec2{-3 * k, 20 * k - i * 1.5f * k}, 2.6f * k));
    }
    bones.push_back(Polygon({at(-44, 4), at(-62, -12), at(-58, 4), at(-62, 20)}));
    // Spine, ribs and tail are merged so they share one outline. The skull stays separate and is
    // drawn over the front of the spine.
    const Shape skeleton = Union(bones);
    const Shape skull = Ellipse(at(44, -8), {16 * k, 12 * k});
    Draw(c, skeleton, b.accent, {.outline = 2.5f, .bevel = 3, .rim = 0.5f});
    Draw(c, skull, b.accent, {.outline = 2.5f, .bevel = 4, .rim = 0.5f});
    Fill(c, Circle(at(48, -11), 3.5f * k), kInk);
    if (Has(b.second)) Flecks(c, b.second, 3, dice, 9);
}

void Bedrock(PixelCanvas& c, const BlockLook& b)
{
    // Iron bands and rivets: a stone nothing can break.
    for (float y : {46.f, 114.f}) {
        Draw(c, Box({8, y - 9, S - 16, 18}, 3), b.accent, {.outline = 3, .bevel = 4, .rim = 0.6f});
        // Rivets sit every 36 pixels from x 26, ending before the band does; with S at 160 that is
        // 26, 62, 98 and 134.
        for (float x = 26; x < S - 16; x += 36) Draw(c, Circle({x, y}, 4), Lighter(b.accent, 0.2f), {.outline = 2, .bevel = 2, .gloss = 0.6f});
    }
    // The two strokes meet at (68, 92), so they read as one bent crack.
    Fill(c, Capsule({50, 70}, {68, 92}, 2.5f), Darker(b.rockDark, 0.4f));
    Fill(c, Capsule({68, 92}, {96, 88}, 2.5f), Darker(b.rockDark, 0.4f));
}

// Drawn from the back forward: halo, rings, star, ticks. The star's points reach 26 and its ink
// border 28, where the inner ring lies; the eight ticks stand at 52, outside the outer ring.
void Sealed(PixelCanvas& c, const BlockLook& b)
{
    const Vec2 o{S / 2, S / 2};
    Glow(c, Ring(o, 40, 4), 14, WithAlpha(b.accent, 0.5f));
    Fill(c, Ring(o, 40, 4), b.accent);
    Fill(c, Ring(o, 28, 2), WithAlpha(b.accent, 0.8f));
    const Shape star = Star(o, 26, 11, 6);
    Fill(c, Grow(star, 2), kInk);
    Fill(c, star, Lighter(b.accent, 0.3f));
    for (int k = 0; k < 8; ++k) {
        const Vec2 p = Polar(o, 52, k * kPi / 4);
        Fill(c, Capsule(p + Vec2{-3, -3}, p + Vec2{3, 3}, 1.8f), WithAlpha(b.accent, 0.85f));
    }
}

void Chest(PixelCanvas& c, const BlockLook& b, Dice& dice)
{
    // Rank 2 (blue) is a plain wooden chest; higher ranks shine brighter and richer.
    const int rank = b.amount;
    // Ranks below 4 share the brown wood, so ranks 2 and 3 differ by gem, light and the number of
    // coins.
    const Color wood = rank >= 6 ? Hex(0xe0a832) : rank == 5 ? Hex(0x6a3a7a) : rank == 4 ? Hex(0xa8342e) : Hex(0x9a5e32);
    const Color trim = b.second;
    Light(c, {S / 2, S * 0.55f}, S * 0.62f, WithAlpha(b.accent, 0.28f + 0.03f * rank));
    const Rect body{30, 70, 100, 58};
    Shadow(c, Box(body, 6), {4, 6}, 6, 0.5f);
    Draw(c, Box(body, 6), Banded(wood, Darker(wood, 0.15f), {1, 0}, 20, 6, 5), {.outline = 3.5f, .bevel = 6, .rim = 0.55f});
    // The box keeps the part of the ellipse above its centre line at y 76, which leaves a dome.
    // The rim joined to it below overlaps the body, hiding the seam.
    const Shape lid = Intersect(Ellipse({S / 2, 76}, {52, 34}), Box({26, 36, 108, 40}, 0));
    Draw(c, Union(lid, Box({26, 62, 108, 16}, 5)), Lighter(wood, 0.08f), {.outline = 3.5f, .bevel = 7, .rim = 0.6f});
    for (float x : {44.f, 116.f}) Draw(c, Box({x - 6, 40, 12, 88}, 3), trim, {.outline = 2.5f, .bevel = 3, .rim = 0.6f});
    Draw(c, Box({26, 72, 108, 9}, 3), trim, {.outline = 2.5f, .bevel = 3, .rim = 0.6f});
    // The lock with the chest's gem.
    Draw(c, Box({68, 70, 24, 30}, 5), trim, {.outline = 2.5f, .bevel = 4, .rim = 0.6f});
    Gem(c, {80, 83}, 9, b.accent, rank >= 4 ? 8 : 6, 0, 2);
    // Gold spilling from the lid.
    for (int i = 0; i < 3 + rank; ++i) {
        // Coins are drawn after lid and straps, so they lie in front. Their number is 3 + rank:
        // five at rank 2, nine at rank 6.
        const Vec2 p{dice.Range(40, 120), dice.Range(44, 62)};
        Draw(c, Circle(p, 5), Hex(0xf5c842), {.outline = 2, .bevel = 2, .gloss = 0.5f});
    }
    // Whole-number division, so the extra sparkles step up every second rank: three at ranks 2 and
    // 3, four at 4 and 5, five at 6.
    for (int i = 0; i < 2 + rank / 2; ++i) Sparkle(c, {dice.Range(20, S - 20), dice.Range(18, S - 18)}, dice.Range(6, 11));
    Sparkle(c, {112, 50}, 13);
}

void PaintBlock(PixelCanvas& c, int kind)
{
    // There is no range check: kind must be 0 to 61, and a row's place in the table is its block
    // number.
    const BlockLook& b = kBlocks[kind];
    // The seed depends on kind alone, so a block's dice start from the same place each time it is
    // painted. Adding or removing a roll in a painter shifts the rolls after it and so changes how
    // those blocks look.
    const std::uint32_t seed = 101u + static_cast<std::uint32_t>(kind) * 7919u;
    RockFace(c, b, seed);
    Dice dice(seed + 1);
    switch (b.holds) {
    case Holds::Nothing: break;
    case Holds::Loose: Loose(c, b, dice); break;
    case Holds::Cobbles: Cobbles(c, b, dice); break;
    case Holds::Ore:
        // The second find goes first, as two small flecks, so the main ore wins where they
        // overlap.
        if (Has(b.second)) Flecks(c, b.second, 2, dice, 9);
        // Above five flecks the size drops from 16 to 13, which cuts the needed spacing from 30.4
        // to 24.7 and gives Spread room for seven.
        Flecks(c, b.accent, b.amount, dice, b.amount > 5 ? 13 : 16);
        break;
    case Holds::Glow:
        if (Has(b.second)) Flecks(c, b.second, 2, dice, 10);
        GlowCrystals(c, b.accent, b.amount, dice);
        break;
    case Holds::Ancient: Ancient(c, b, dice); break;
    case Holds::WhiteRock: WhiteRock(c, b, dice); break;
    case Holds::Wood: Wood(c, b, dice); break;
    case Holds::Roots: Roots(c, b, dice); break;
    case Holds::Mushrooms: Mushrooms(c, b, dice); break;
    case Holds::Frost: Frost(c, b, dice); break;
    case Holds::Prism: Prism(c, dice); break;
    case Holds::LeafFossil: LeafFossil(c, b, dice); break;
    case Holds::BoneFossil: BoneFossil(c, b, dice); break;
    case Holds::Bedrock: Bedrock(c, b); break;
    case Holds::Sealed: Sealed(c, b); break;
    case Holds::Treasure: Chest(c, b, dice); break;
    }
}

// Cracks run from a point struck near the middle; heavier damage adds longer
// cracks, branches and chipped-out flakes.
void PaintCrack(PixelCanvas& c, int stage)
{
    Dice dice(77u + static_cast<std::uint32_t>(stage));
    const Vec2 o{S * 0.48f, S * 0.45f};
    const int arms = 1 + stage * 2;
    std::vector<Shape> lines;
    for (int i = 0; i < arms; ++i) {
        float a = 2 * kPi * i / arms + dice.Range(-0.35f, 0.35f);
        std::vector<Vec2> path{o};
        const int steps = 2 + stage + dice.Int(2);
        const float reach = 18 + stage * 14;
        for (int k = 0; k < steps; ++k) {
            a += dice.Range(-0.5f, 0.5f);
            path.push_back(Polar(path.back(), reach / steps * dice.Range(0.8f, 1.4f) + 4, a));
        }
        lines.push_back(Path(path, 4.5f - 0.4f * (i % 3)));
        if (stage >= 2 && path.size() > 2) {
            const Vec2 from = path[path.size() / 2];
            lines.push_back(Path({from, Polar(from, 12 + stage * 4, a + dice.Range(0.6f, 1.1f))}, 2.6f));
        }
    }
    // Cracks stay within the block's face, short of its outline: a crack that ran
    // past the edge would be drawn over the neighbouring block.
    const Shape face = Grow(Tile(), -7);
    const Shape cracks = Intersect(Union(lines), face);
    Fill(c, Intersect(Move(Grow(cracks, 0.6f), {1.2f, 1.6f}), face), WithAlpha(Hex(0xfff0dc), 0.55f));
    Fill(c, Intersect(Grow(cracks, 0.8f), face), WithAlpha(kInk, 0.95f));
    Fill(c, Grow(Circle(o, 3 + stage * 2.5f), 1), WithAlpha(kInk, 0.9f));
    if (stage >= 3)
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = Polar(o, dice.Range(24, 48), dice.Range(0, 2 * kPi));
            const Shape chip = Polygon(RegularPolygon(p, dice.Range(4, 7), 3, dice.Range(0, 2)));
            Fill(c, Intersect(Grow(chip, 1), face), WithAlpha(kInk, 0.9f));
            Fill(c, Intersect(chip, face), WithAlpha(Hex(0x5a4030), 0.9f));
        }
}

}  // namespace

void RegisterBlockPictures(eng::Pictures& pictures)
{
    // The 62 has to match the size of kBlocks. The lambda copies kind, so it still holds the right
    // number if the picture is painted after the loop has moved on.
    for (int kind = 0; kind < 62; ++kind)
        pictures.AddDrawn(pic::Block(kind), kBlockPixels, kBlockPixels, [kind](PixelCanvas& c) { PaintBlock(c, kind); });
    // Stages count from 1. PaintCrack's sizes all grow from that number, so a further stage needs
    // this bound raised and its picture name to exist.
    for (int stage = 1; stage <= 3; ++stage)
        pictures.AddDrawn(pic::Crack(stage), kBlockPixels, kBlockPixels, [stage](PixelCanvas& c) { PaintCrack(c, stage); });
}

}  // namespace art
