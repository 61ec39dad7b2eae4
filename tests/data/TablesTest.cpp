// The static tables of the registry: mines, drops, items, pickaxes and levels, as
// DicSetUp builds them.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/DB.h"

namespace {

using Entries = std::vector<std::pair<int, int>>;

// Copies a table in iteration order, so comparing two results checks order as well as contents:
// {{7, 3}, {9, 1}} and {{9, 1}, {7, 3}} hold the same weights but are not equal.
Entries EntriesOf(const IntTable& table) { return {table.begin(), table.end()}; }

// Both ends are included, so Range(0, 2) gives {0, 1, 2}. Compared with Keys(), it proves at once
// that a table has no gap, no extra key and no key out of order.
std::vector<int> Range(int first, int last)
{
    std::vector<int> keys;
    for (int k = first; k <= last; ++k) keys.push_back(k);
    return keys;
}

// Every test in this suite reads the same registry, which is built once. A test must leave the
// tables as it found them, or the outcome of later tests would depend on the order they run in.
class TablesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, when no fixture object exists yet, which is
    // why it and the pointer it fills are static.
    static void SetUpTestSuite()
    {
        db = new DB;
        db->DicSetUp();
    }
    static void TearDownTestSuite()
    {
        delete db;
        // Nulling the pointer keeps it from dangling between this teardown and a later setup, for
        // example when the tests are repeated in one process.
        db = nullptr;
    }
    static DB* db;
};

DB* TablesTest::db = nullptr;

// --- mines ----------------------------------------------------------------------------

TEST_F(TablesTest, StageTablesHoldTheirKindsInOrder)
{
    // Pairs of mine number and number of entries. A count alone would miss a swapped or replaced
    // kind, so two of the tables are also spelled out below.
    const std::pair<int, std::size_t> counts[] = {{1, 8},  {2, 9},  {3, 10}, {4, 12},  {5, 13},  {6, 13},
                                                  {7, 14}, {8, 11}, {9, 12}, {10, 12}, {11, 12}, {12, 22}};
    for (auto [stage, count] : counts) EXPECT_EQ(db->StageTable(stage).Count(), count) << "stage " << stage;

    // Out-of-order kinds are part of the odds and must stay where they are.
    EXPECT_EQ(db->StageBlock_5.Keys(), (std::vector<int>{0, 4, 7, 13, 14, 15, 16, 31, 32, 33, 42, 22, 58}));
    // These weights add up to 156, the total the stage lottery uses for mine 12. Each of the kinds
    // 56 to 61 has weight 1, so each comes up about once in 156 draws.
    EXPECT_EQ(EntriesOf(db->StageBlock_11),
              (Entries{{0, 20}, {9, 10},  {10, 10}, {18, 10}, {19, 10}, {20, 10}, {33, 10}, {34, 10},
                       {35, 10}, {44, 10}, {39, 10}, {24, 10}, {29, 5},  {51, 5},  {52, 5},  {53, 5},
                       {56, 1},  {57, 1},  {58, 1},  {59, 1},  {60, 1},  {61, 1}}));
    // The addresses are compared, not the contents: StageTable must hand out the member itself.
    // Mine numbers start at 1 and the members at 0, so mine 12 is StageBlock_11 and StageBlock_12
    // stays empty.
    EXPECT_EQ(&db->StageTable(1), &db->StageBlock_0);
    EXPECT_EQ(&db->StageTable(12), &db->StageBlock_11);
    EXPECT_TRUE(db->StageBlock_12.Empty());
}

TEST_F(TablesTest, EveryBlockKindButFiftyFourAndFiftyFiveIsLaidOutSomewhere)
{
    // A set, because a kind may be laid out in several mines; kind 0, for one, is in both tables
    // spelled out above.
    std::set<int> laidOut;
    for (int stage = 1; stage <= 12; ++stage)
        for (const auto& [kind, weight] : db->StageTable(stage)) laidOut.insert(kind);
    for (int kind = 0; kind <= 61; ++kind)
        EXPECT_EQ(laidOut.count(kind), (kind == 54 || kind == 55) ? 0u : 1u) << "kind " << kind;
    // The loop looks only at kinds 0 to 61, so a stray kind 62 would slip past it. The size closes
    // that gap: 62 kinds less the two exceptions leaves 60.
    EXPECT_EQ(laidOut.size(), 60u);
}

TEST_F(TablesTest, TicketsAreKeyedByMineNumberFromOne)
{
    // The keys are the mine numbers StageTable takes, without the shift by one that the StageBlock
    // members have.
    EXPECT_EQ(EntriesOf(db->StageNeedTicket), (Entries{{1, 10}, {2, 12}, {3, 12}, {4, 14}, {5, 14}, {6, 14},
                                                       {7, 16}, {8, 16}, {9, 16}, {10, 20}, {11, 20}, {12, 20}}));
    EXPECT_FALSE(db->StageNeedTicket.ContainsKey(0));
}

// One sampled block kind. The two gold bounds are held against GoldLoteMin and GoldLoteMax, and
// exp against BlockDurable.
struct BlockRow {
    int kind;
    int goldMin, goldMax, exp;
};

TEST_F(TablesTest, BlockKindTablesCoverEveryKindInOrder)
{
    // The three tables share one key range, so a kind valid in one can be looked up in the others.
    // Kinds 54 and 55 have rows too, although no mine lays them out.
    for (const IntTable* t : {&db->GoldLoteMin, &db->GoldLoteMax, &db->BlockDurable})
        EXPECT_EQ(t->Keys(), Range(0, 61));

    // The first and last kind of each row of ten, and the kinds no mine lays out.
    const BlockRow rows[] = {
        {0, 0, 0, 1},      {9, 14, 28, 32},    {10, 14, 28, 12},   {19, 8, 12, 180},  {20, 8, 12, 200},
        {29, 10, 14, 120}, {30, 12, 16, 160},  {39, 10, 14, 144},  {40, 12, 16, 288}, {49, 10, 14, 160},
        {50, 12, 16, 200}, {51, 10, 18, 160},  {54, 0, 0, 999},    {55, 0, 0, 999},   {57, 15, 25, 1},
        {59, 25, 35, 1},   {60, 30, 40, 1},    {61, 35, 45, 1},
    };
    for (const BlockRow& r : rows) {
        EXPECT_EQ(db->GoldLoteMin[r.kind], r.goldMin) << "kind " << r.kind;
        EXPECT_EQ(db->GoldLoteMax[r.kind], r.goldMax) << "kind " << r.kind;
        EXPECT_EQ(db->BlockDurable[r.kind], r.exp) << "kind " << r.kind;
    }
}

// --- drops ----------------------------------------------------------------------------

TEST_F(TablesTest, DropTablesHaveTheirEntryCounts)
{
    // Seven entries is the rule, with two exceptions: kinds 1 to 10 and 56 to 61 have six, and 54
    // and 55 have one. So kind 10 expects 6, kind 11 expects 7, kind 55 expects 1 and kind 56
    // expects 6.
    for (int kind = 1; kind <= 61; ++kind) {
        std::size_t expected = 7;
        if (kind <= 10 || kind >= 56) expected = 6;
        if (kind == 54 || kind == 55) expected = 1;
        EXPECT_EQ(db->DropTable(kind).Count(), expected) << "table " << kind;
        // The drop lottery lowers this entry by the quality before it draws, so each table has to
        // hold one.
        EXPECT_TRUE(db->DropTable(kind).ContainsKey(DB::NoDropKey)) << "table " << kind;
    }
    // Block kind 0 has no drop table to draw from; the lottery answers it with gold before any
    // draw.
    EXPECT_TRUE(db->ItemLottery0.Empty());
}

// The weight is listed before scaling, so a row can be read against the tuned value instead of the
// product stored in the table.
struct NoDropCase {
    int table;
    int built;  // the no-drop weight as tuned, before the balance rate
};

TEST_F(TablesTest, NoDropWeightsAreScaledByTheBalanceRateOnce)
{
    EXPECT_EQ(db->Nodrop_balancerate, 4);
    const NoDropCase cases[] = {{1, 140}, {9, 330},  {11, 80},  {21, 20}, {51, 350},
                                {53, 120}, {54, 100}, {55, 100}, {56, 1},  {61, 1}};
    // Table 1 must hold 4 * 140 = 560 and table 56 must hold 4 * 1 = 4, the weights the drop
    // lottery tests start from. Scaling twice would give 2240 and 16.
    for (const NoDropCase& c : cases) EXPECT_EQ(db->DropTable(c.table)[DB::NoDropKey], 4 * c.built) << c.table;
}

TEST_F(TablesTest, DropTablesKeepTheirInsertionOrder)
{
    // The no-drop entry is not always last, gold is not always first, and items
    // are not sorted: each of these orders changes what a given draw finds.
    EXPECT_EQ(EntriesOf(db->ItemLottery16), (Entries{{2, 10}, {3, 10}, {11, 15}, {34, 30}, {16, 5}, {999, 880}, {1027, 12}}));
    // The weights add up to 165, so at quality 0 a draw of 0.4 gives r = 66. The running total is
    // 55 after item 21 and 85 after 1029, so the draw finds 1029. With the no-drop entry moved to
    // the front, 66 would fall below its 80 and the same draw would find nothing.
    EXPECT_EQ(EntriesOf(db->ItemLottery21), (Entries{{6, 5}, {7, 5}, {13, 15}, {24, 20}, {21, 10}, {1029, 30}, {999, 80}}));
    // Gold is second here, so a draw of 0 gives item 12.
    EXPECT_EQ(EntriesOf(db->ItemLottery32), (Entries{{12, 15}, {0, 10}, {2, 10}, {3, 1}, {26, 3}, {1031, 6}, {999, 160}}));
    EXPECT_EQ(EntriesOf(db->ItemLottery61), (Entries{{0, 1}, {4, 2}, {5, 12}, {30, 6}, {1018, 15}, {999, 4}}));
}

// Building again replaces every table instead of adding to it, so nothing fails
// on a second add and the no-drop weights are not scaled twice.
TEST(TablesRebuild, ASecondDicSetUpGivesTheSameTables)
{
    DataTables once, twice;
    once.DicSetUp();
    twice.DicSetUp();
    ASSERT_NO_THROW(twice.DicSetUp());
    for (int kind = 1; kind <= 61; ++kind)
        EXPECT_EQ(EntriesOf(twice.DropTable(kind)), EntriesOf(once.DropTable(kind))) << "table " << kind;
    for (int stage = 1; stage <= 12; ++stage)
        EXPECT_EQ(EntriesOf(twice.StageTable(stage)), EntriesOf(once.StageTable(stage))) << "stage " << stage;
    EXPECT_EQ(EntriesOf(twice.ItemPowerMin), EntriesOf(once.ItemPowerMin));
    EXPECT_EQ(EntriesOf(twice.LevelEXP), EntriesOf(once.LevelEXP));
    EXPECT_EQ(twice.ItemRareName.Count(), once.ItemRareName.Count());
}

// --- items ----------------------------------------------------------------------------

TEST_F(TablesTest, ItemTablesCoverIdsZeroToThirtyFiveInOrder)
{
    for (const TextTable* t : {&db->ItemName, &db->ItemInfo}) EXPECT_EQ(t->Keys(), Range(0, 35));
    // The list holds pointers because a braced list of the tables themselves would copy each one.
    // Equal keys in all ten mean that one item id can index any of them.
    for (const IntTable* t : {&db->ItemRare, &db->ItemKind, &db->ItemPowerMin, &db->ItemPowerMax,
                              &db->ItemQualityMin, &db->ItemQualityMax, &db->ItemNeedMin, &db->ItemNeedMax,
                              &db->ItemDurableMin, &db->ItemDurableMax})
        EXPECT_EQ(t->Keys(), Range(0, 35));
}

// The rare and kind columns are themselves keys, into ItemRareName and ItemKindName. Item 23 has
// rare 6 and kind 2, which read as six stars and 植物.
struct ItemCase {
    int id;
    const char* name;
    int rare, kind;
    const char* info;
};

TEST_F(TablesTest, ItemsReadAsWritten)
{
    const ItemCase cases[] = {
        {0, "金貨", 1, 7, "現在でも流通している通貨"},  // no closing "。"
        {1, "岩", 1, 0, "ツルハシの素材として利用できる。脆いが、その分入手しやすく安価。"},
        {16, "革のスクロール", 3, 7, "まだ何も記入されていない、革製のスクロール。より良い効果の発揮に期待できる"},
        {20, "平々茸", 3, 2, "平らな茸。まだ辛うじて命を宿している。"},
        {21, "灯り花", 4, 2, "触れると明るく光花。地上には生えておらず珍しい。"},
        {23, "雪導", 6, 2, "触ると雪のように解けてなくなってしまう。とても珍しい。"},
        {31, "グロブライト", 4, 0, "緑色に輝く鉱石。日の光を当てると強く発光する。"},
        {35, "白鳴岩", 6, 0, "伝説上の存在だと伝えられていた岩。とても強固で粘り強い。"},
    };
    // Whole strings are compared, so a changed space, full stop or character in a name or
    // description fails here.
    for (const ItemCase& c : cases) {
        EXPECT_EQ(db->ItemName[c.id], c.name) << "item " << c.id;
        EXPECT_EQ(db->ItemRare[c.id], c.rare) << "item " << c.id;
        EXPECT_EQ(db->ItemKind[c.id], c.kind) << "item " << c.id;
        EXPECT_EQ(db->ItemInfo[c.id], c.info) << "item " << c.id;
    }
}

TEST_F(TablesTest, KindNamesAndRarityStars)
{
    const std::vector<std::string> kinds = {"鉱石", "木材", "植物", "宝石", "魔法", "生物", "遺物", "雑貨"};
    // The keys are asserted first, because the loop below looks up each of the eight.
    ASSERT_EQ(db->ItemKindName.Keys(), Range(0, 7));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(db->ItemKindName[k], kinds[k]) << "kind " << k;

    ASSERT_EQ(db->ItemRareName.Keys(), Range(0, 7));
    EXPECT_EQ(db->ItemRareName[0], "");
    EXPECT_EQ(db->ItemRareName[1], "★");
    EXPECT_EQ(db->ItemRareName[7], "★★★★★★★");  // artifacts only
    // Six stars is the most an item shows: 雪導 and 白鳴岩.
    EXPECT_EQ(db->ItemRareName[db->ItemRare[23]], "★★★★★★");
    EXPECT_EQ(db->ItemRareName[db->ItemRare[35]], "★★★★★★");
    // The range check covers all items, where the two lookups above cover only the rarest pair. It
    // also keeps rating 7 free for artifacts.
    for (const auto& [id, rare] : db->ItemRare) EXPECT_TRUE(rare >= 1 && rare <= 6) << "item " << id;
}

TEST_F(TablesTest, MaterialRanges)
{
    // An empty material slot holds item 0, so item 0 must add nothing.
    for (const IntTable* t : {&db->ItemPowerMin, &db->ItemPowerMax, &db->ItemQualityMin, &db->ItemQualityMax,
                              &db->ItemNeedMin, &db->ItemNeedMax, &db->ItemDurableMin, &db->ItemDurableMax})
        EXPECT_EQ((*t)[0], 0);
    // Item 13 has a zero need range as well, so a need of 0 does not by itself mean that a slot is
    // empty.
    EXPECT_EQ(db->ItemNeedMin[13], 0);
    EXPECT_EQ(db->ItemNeedMax[13], 0);
    EXPECT_EQ(db->ItemPowerMin[35], 12);
    EXPECT_EQ(db->ItemNeedMax[35], 42);

    // Exactly these pairs have their maximum below their minimum.
    std::set<int> powerInverted, needInverted, otherInverted;
    // The sets are compared whole, so the test fails both when a new id becomes inverted and when
    // a listed one stops being so. Equal bounds do not count: item 0, with 0 and 0, is in none of
    // the sets.
    for (int id = 0; id <= 35; ++id) {
        if (db->ItemPowerMax[id] < db->ItemPowerMin[id]) powerInverted.insert(id);
        if (db->ItemNeedMax[id] < db->ItemNeedMin[id]) needInverted.insert(id);
        // Quality and durability share one set because neither may have an inverted pair. If this
        // fails, the id is shown but not which of the two tables it came from.
        if (db->ItemQualityMax[id] < db->ItemQualityMin[id] || db->ItemDurableMax[id] < db->ItemDurableMin[id])
            otherInverted.insert(id);
    }
    EXPECT_EQ(powerInverted, (std::set<int>{3, 4, 5, 9, 10, 22, 23}));
    EXPECT_EQ(needInverted, (std::set<int>{3, 4, 5, 22, 23}));
    EXPECT_TRUE(otherInverted.empty());
}

// --- pickaxes -------------------------------------------------------------------------

struct PickaxeCase {
    int kind;
    const char* name;
    int power, quality, need, durable;
};

TEST_F(TablesTest, PickaxeKinds)
{
    const PickaxeCase cases[] = {
        {0, "ピッケル", 2, 7, 3, 2},
        {1, "ハンマー", 6, 2, 3, 2},
        {2, "シャベル", 1, 2, 1, 8},
    };
    EXPECT_EQ(db->PickaxeName.Keys(), Range(0, 2));
    // All four corrections need a value for each pickaxe that has a name, so a fourth pickaxe
    // means a new key in five tables.
    for (const IntTable* t : {&db->PickaxePowerCorrection, &db->PickaxeQualityCorrection, &db->PickaxeNeedCorrection,
                              &db->PickaxeDurableCorrection})
        EXPECT_EQ(t->Keys(), Range(0, 2));
    for (const PickaxeCase& c : cases) {
        EXPECT_EQ(db->PickaxeName[c.kind], c.name);
        EXPECT_EQ(db->PickaxePowerCorrection[c.kind], c.power) << "kind " << c.kind;
        EXPECT_EQ(db->PickaxeQualityCorrection[c.kind], c.quality) << "kind " << c.kind;
        EXPECT_EQ(db->PickaxeNeedCorrection[c.kind], c.need) << "kind " << c.kind;
        EXPECT_EQ(db->PickaxeDurableCorrection[c.kind], c.durable) << "kind " << c.kind;
    }
    // Two ores and one wood.
    EXPECT_EQ(EntriesOf(db->BlackSmithMaterial), (Entries{{0, 0}, {1, 0}, {2, 1}}));
}

// --- levels ---------------------------------------------------------------------------

TEST_F(TablesTest, LevelExperienceBounds)
{
    // Keys 1 to 78 follow 10 * (k * k + k + 1): key 10 gives 10 * 111 = 1110. Keys 79 to 95 use k
    // - 1 in its place, which is why 79 repeats 78, and keys 96 to 99 use k again, so the step
    // from 95 to 96 is 3820. Keys 0 and 100 stand outside the formula. A table regenerated from
    // the formula alone would fail here.
    const int expected[101] = {
        0,     30,    70,    130,   210,   310,   430,   570,   730,   910,   1110,  1330,  1570,  1830,  2110,
        2410,  2730,  3070,  3430,  3810,  4210,  4630,  5070,  5530,  6010,  6510,  7030,  7570,  8130,  8710,
        9310,  9930,  10570, 11230, 11910, 12610, 13330, 14070, 14830, 15610, 16410, 17230, 18070, 18930, 19810,
        20710, 21630, 22570, 23530, 24510, 25510, 26530, 27570, 28630, 29710, 30810, 31930, 33070, 34230, 35410,
        36610, 37830, 39070, 40330, 41610, 42910, 44230, 45570, 46930, 48310, 49710, 51130, 52570, 54030, 55510,
        57010, 58530, 60070, 61630, 61630, 63210, 64810, 66430, 68070, 69730, 71410, 73110, 74830, 76570, 78330,
        80110, 81910, 83730, 85570, 87430, 89310, 93130, 95070, 97030, 99010, 300000,
    };
    ASSERT_EQ(db->LevelEXP.Keys(), Range(0, 100));
    for (int key = 0; key <= 100; ++key) EXPECT_EQ(db->LevelEXP[key], expected[key]) << "key " << key;

    // Keys 78 and 79 are equal, so level 78 is skipped and level 79's bar is 1580 long.
    EXPECT_EQ(db->LevelEXP[78], db->LevelEXP[79]);
    EXPECT_EQ(db->LevelEXP[80] - db->LevelEXP[79], 1580);
    // The last step is about a hundred times the one before it, which is 99010 - 97030 = 1980.
    EXPECT_EQ(db->LevelEXP[100] - db->LevelEXP[99], 200990);
}

struct LevelCase {
    int level;
    int power, quality, point;
};

TEST_F(TablesTest, LevelBonuses)
{
    // The bonuses have a row for each key of LevelEXP, 0 and 100 included, so a level can index
    // all of these tables.
    for (const IntTable* t : {&db->LevelPower, &db->LevelQuality, &db->LevelPoint}) EXPECT_EQ(t->Keys(), Range(0, 100));
    // The rows sit where the pattern could break. Power grows by one every ten levels, so 19 gives
    // 1 and 20 gives 2. Quality equals the level. Points are 10 at level 1 and then 20 * (level -
    // 1), so level 10 gives 180. Level 100 leaves all three patterns.
    const LevelCase cases[] = {
        {0, 0, 0, 0},     {1, 0, 1, 10},     {2, 0, 2, 20},     {3, 0, 3, 40},       {9, 0, 9, 160},
        {10, 1, 10, 180}, {19, 1, 19, 360},  {20, 2, 20, 380},  {78, 7, 78, 1540},   {90, 9, 90, 1780},
        {99, 9, 99, 1960}, {100, 20, 300, 4000},
    };
    for (const LevelCase& c : cases) {
        EXPECT_EQ(db->LevelPower[c.level], c.power) << "level " << c.level;
        EXPECT_EQ(db->LevelQuality[c.level], c.quality) << "level " << c.level;
        EXPECT_EQ(db->LevelPoint[c.level], c.point) << "level " << c.level;
    }
}

}  // namespace

namespace {

// Every registry a scene makes reads the run's one copy of the tables: making one
// builds nothing, and a test's changed tables are seen only while their override
// lives.
TEST(TablesShared, EveryRegistryReadsTheRunsOneCopy)
{
    const DB first, second;
    EXPECT_EQ(&first.ItemName, &second.ItemName);
    EXPECT_EQ(&first.DropTable(56), &second.DropTable(56));
    EXPECT_EQ(&first.ItemName, &DataTables::Shared().ItemName);
    EXPECT_EQ(first.Nodrop_balancerate, 4);
}

TEST(TablesShared, AnOverrideIsSeenByTheRegistriesMadeWhileItLives)
{
    const std::string shipped = DataTables::Shared().ItemName[1];
    {
        const TablesOverride renamed([](DataTables& t) { t.ItemName.Set(1, "試験の岩"); });
        const DB during;
        EXPECT_EQ(during.ItemName[1], "試験の岩");
        EXPECT_EQ(DataTables::Shared().ItemName[1], "試験の岩");
    }
    const DB after;
    EXPECT_EQ(after.ItemName[1], shipped);
    EXPECT_EQ(DataTables::Shared().ItemName[1], shipped);
}

}  // namespace
