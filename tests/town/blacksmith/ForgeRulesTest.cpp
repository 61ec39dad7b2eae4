// The forge's draws and bonuses, on a small table of two materials and one kind,
// without a scene.
#include <gtest/gtest.h>

#include "../../support/ScriptedRandom.h"
#include "data/DB.h"
#include "town/blacksmith/ForgeRules.h"

namespace {

constexpr int kOre = 1, kWood = 2, kOddOre = 3, kKind = 0;

// Ore draws power 2-4, quality 10-20, need 5-6, durability 7-9; wood 1-1, 0-2,
// 3-4, 10-12; the odd ore's maxima lie below its minima. The kind doubles power,
// triples need and keeps the rest.
void FillSmallTables(DataTables& t)
{
    struct Row {
        int item, pMin, pMax, qMin, qMax, nMin, nMax, dMin, dMax;
    };
    // Item 0 stands in an empty slot and adds nothing.
    for (const Row& r : {Row{0, 0, 0, 0, 0, 0, 0, 0, 0}, Row{kOre, 2, 4, 10, 20, 5, 6, 7, 9}, Row{kWood, 1, 1, 0, 2, 3, 4, 10, 12},
                         Row{kOddOre, 5, 0, 3, 1, 9, 0, 4, 4}}) {
        t.ItemPowerMin.Set(r.item, r.pMin);
        t.ItemPowerMax.Set(r.item, r.pMax);
        t.ItemQualityMin.Set(r.item, r.qMin);
        t.ItemQualityMax.Set(r.item, r.qMax);
        t.ItemNeedMin.Set(r.item, r.nMin);
        t.ItemNeedMax.Set(r.item, r.nMax);
        t.ItemDurableMin.Set(r.item, r.dMin);
        t.ItemDurableMax.Set(r.item, r.dMax);
    }
    t.PickaxePowerCorrection.Set(kKind, 2);
    t.PickaxeQualityCorrection.Set(kKind, 1);
    t.PickaxeNeedCorrection.Set(kKind, 3);
    t.PickaxeDurableCorrection.Set(kKind, 1);
}

// The small tables, held ahead of the registry that reads them.
struct OwnTables {
    OwnTables() { FillSmallTables(own); }
    DataTables own;
};

struct SmallTables : OwnTables, DB {
    SmallTables() : DB(own) {}
};

TEST(ForgeRules, EachMaterialDrawsItsFourValuesInTurnAndTheKindScalesTheSums)
{
    const SmallTables tables;
    ScriptedRandom rand;
    rand.next = {3, 15, 6, 8, 1, 2, 4, 11};
    const PickaxeValues v = ForgeRules(tables).Draw(kKind, {kOre, kWood}, rand);
    EXPECT_EQ(v, (PickaxeValues{.power = 2 * (3 + 1), .quality = 15 + 2, .need = 3 * (6 + 4), .durable = 8 + 11}));
    // Every range runs to one past its maximum, material by material.
    const std::vector<std::pair<int, int>> asked{{2, 5}, {10, 21}, {5, 7}, {7, 10}, {1, 2}, {0, 3}, {3, 5}, {10, 13}};
    EXPECT_EQ(rand.asked, asked);
}

TEST(ForgeRules, ThePreviewSpansTheDrawsAndAMaximumBelowTheMinimumGivesTheMinimum)
{
    const SmallTables tables;
    const ForgeRules rules(tables);
    EXPECT_EQ(rules.Lowest(kKind, {kOre, kWood, 0}).power, 2 * (2 + 1));
    EXPECT_EQ(rules.Highest(kKind, {kOre, kWood, 0}).power, 2 * (4 + 1));
    EXPECT_EQ(rules.Lowest(kKind, {kOddOre}), (PickaxeValues{10, 3, 27, 4}));
    EXPECT_EQ(rules.Highest(kKind, {kOddOre}), (PickaxeValues{10, 3, 27, 4}));
}

TEST(ForgeRules, ArtifactBonusesRoundHalvesToEven)
{
    struct Case {
        int base, ten, five, bonus;
    };
    for (const Case& c : {Case{50, 0, 1, 2}, Case{30, 0, 1, 2}, Case{10, 0, 1, 0}, Case{25, 1, 0, 2},
                          Case{35, 1, 0, 4}, Case{33, 1, 0, 3}, Case{100, 2, 2, 30}, Case{0, 2, 2, 0},
                          Case{-40, 1, 0, -4}})
        EXPECT_EQ(ForgeRules::ArtifactBonus(c.base, c.ten, c.five), c.bonus)
            << c.base << " with " << c.ten << " x 10% and " << c.five << " x 5%";
}

TEST(ForgeRules, ForgingArtifactsRaiseThreeValuesAndLowerTheNeed)
{
    // Power +10 % and +5 %, quality +5 %, need -10 % twice and -5 %, durability +10 %.
    const ForgeArtifacts held{.power10 = 1, .power5 = 1, .quality5 = 1, .need10 = 2, .need5 = 1, .durable10 = 1};
    const PickaxeValues forged = ForgeRules::WithArtifacts({54, 14, 87, 28}, held);
    EXPECT_EQ(forged, (PickaxeValues{62, 15, 65, 31}));  // 54 + 8.1, 14 + 0.7, 87 - 21.75, 28 + 2.8
}

}  // namespace
