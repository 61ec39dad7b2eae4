#include "mine/MineTemplates.h"

#include <array>
#include <string>

#include "engine/Ui.h"
#include "mine/BlockObj.h"
#include "ui/BrakeObj.h"
#include "ui/DigDirection.h"
#include "ui/PictureNames.h"
#include "ui/UiKit.h"

namespace {

// Starting durability by block kind. The first pickaxe strikes with power 3 and
// a dig holds about 20 of its strikes, so the plain blocks of the first mine fall
// in one to three strikes, and each family grows harder with the first mine it
// appears in and with how rare it is there. From the fourth mine on most blocks
// outlast a whole dig of the first pickaxe: they want a forged tool. Kinds 54 and
// 55 are laid out by no mine.
//
//   kind   first mine   what it is
//   0      every mine   loose earth: one strike
//   1-10   1,1,2,3,4,5,6,7,10,10   the mine's rock, the bulk of each field
//   11-20  1,2,3,4,4,6,7,10,10,10  ore veins
//   21-25  2,5,5,8,11              green-stone veins
//   26-30  4,4,7,10,10             purple-stone veins
//   31-35  1,3,3,9,12              orange-stone veins
//   36-40  1,5,5,8,11              roots and fungi
//   41-45  1,2,5,8,11              buried wood
//   46-50  1,4,4,7,10              blue-stone veins
//   51-53  12                      the dungeon's relic walls
//   56-61  3,4,6,12,9,12           treasure chests, rare and tough
constexpr std::array<int, 62> kStartDurability{
    3,                                          // 0
    6,   9,   15,  24,  36,  50,  70,  100, 160, 200,  // 1-10
    12,  20,  30,  45,  60,  90,  120, 220, 260, 300,  // 11-20
    20,  55,  80,  130, 280,                    // 21-25
    40,  60,  110, 230, 300,                    // 26-30
    15,  30,  50,  150, 350,                    // 31-35
    12,  45,  70,  140, 300,                    // 36-40
    12,  24,  65,  140, 300,                    // 41-45
    15,  50,  80,  130, 260,                    // 46-50
    400, 400, 400,                              // 51-53
    999, 999,                                   // 54-55
    60,  90,  150, 250, 200, 500,               // 56-61
};

eng::SceneObject& MakeBlock(eng::SceneObject& slot, int kind)
{
    auto& root = slot.AddChild("BlockPrefab[" + std::to_string(kind) + "]");
    root.Stretch(4, 4, 4, 4);
    auto& face = root.Add<eng::Image>();
    face.picture = pic::Block(kind);
    auto& block = root.Add<BlockObj>();
    block.BlockDurability = kStartDurability[static_cast<std::size_t>(kind)];
    block.BlockKind = kind;
    root.Add<eng::Button>().Bind(eng::Op("BlockButton"), [&block] { block.BlockButton(); });

    auto& crack = root.AddChild("Crack").Stretch();
    block.Crack = &ui::Picture(crack, "", eng::kClear);

    auto& bar = root.AddChild("DurabilityBar");
    bar.GetLayout() = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-20, 16}};
    bar.SetLocalPosition({0, -8});
    auto& fill = bar.Add<eng::Bar>();
    fill.fillColor = eng::Color::Rgb255(120, 220, 100);
    fill.back = eng::Color::Rgb255(20, 14, 10, 220);
    fill.radius = 8;
    block.DurabilityBar = &bar;
    block.DurabilitySlider = &fill;
    bar.SetActive(false);
    return root;
}

eng::SceneObject& MakeBreakEffect(eng::SceneObject& slot, int n)
{
    auto& o = slot.AddChild("BrakeObj[" + std::to_string(n) + "]");
    o.Stretch(-20, -20, -20, -20);
    ui::Picture(o, pic::BreakEffect(n));
    o.Add<BrakeObj>();
    return o;
}

eng::SceneObject& MakeStrikeEffect(eng::SceneObject& slot, int kind)
{
    auto& o = slot.AddChild("DirectionDig[" + std::to_string(kind) + "]");
    o.Stretch(10, -30, -30, 10);
    ui::Picture(o, pic::StrikeEffect(kind));
    o.Add<DigDirection>();
    return o;
}

}  // namespace

int BlockStartDurability(int kind) { return kStartDurability.at(static_cast<std::size_t>(kind)); }

std::vector<Prefab> MakeBlockTemplates()
{
    std::vector<Prefab> out;
    for (int kind = 0; kind < static_cast<int>(kStartDurability.size()); ++kind)
        out.push_back([kind](eng::SceneObject& slot) -> eng::SceneObject& { return MakeBlock(slot, kind); });
    return out;
}

std::vector<Prefab> MakeBreakEffects()
{
    std::vector<Prefab> out;
    for (int n = 0; n < 3; ++n)
        out.push_back([n](eng::SceneObject& slot) -> eng::SceneObject& { return MakeBreakEffect(slot, n); });
    return out;
}

std::vector<Prefab> MakeStrikeEffects()
{
    std::vector<Prefab> out;
    for (int kind = 0; kind < 3; ++kind)
        out.push_back([kind](eng::SceneObject& slot) -> eng::SceneObject& { return MakeStrikeEffect(slot, kind); });
    return out;
}
