// The weighted lottery and the two draws built on it: which block kind a mine lays
// out and what a broken block yields.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/DB.h"
#include "engine/Random.h"

namespace {

// Hands out the unit draws it was given, in order, and counts them. Running out
// fails loudly, so a lottery that must not draw can be given none.
class ScriptedRandom : public eng::Random {
public:
    explicit ScriptedRandom(std::vector<float> units = {}) : units_(std::move(units)) {}

    float Value() override
    {
        if (next_ >= units_.size()) throw std::runtime_error("no unit draw left");
        return units_[next_++];
    }
    int Range(int, int) override { throw std::logic_error("the lotteries take unit draws only"); }
    float Range(float, float) override { throw std::logic_error("the lotteries take unit draws only"); }

    std::size_t Draws() const { return next_; }

private:
    std::vector<float> units_;
    std::size_t next_ = 0;
};

std::vector<std::pair<int, int>> Entries(const IntTable& table) { return {table.begin(), table.end()}; }

class LotteryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.DicSetUp();
        db.SetRandom(&random);
    }

    // Scripts the next unit draws.
    void Script(std::vector<float> units) { random = ScriptedRandom(std::move(units)); }

    DB db;
    ScriptedRandom random;
};

// --- the weighted lottery itself -------------------------------------------------

struct DrawCase {
    const char* what;
    IntTable weights;
    float unit;
    int expected;
};

TEST(WeightedDraw, WalksInInsertionOrderWithAStrictComparison)
{
    const DrawCase cases[] = {
        // A zero weight can never be hit, not even by a draw of 0.
        {"u = 0 skips a leading zero weight", {{5, 0}, {7, 3}, {9, 1}}, 0.0f, 7},
        {"u = 0 takes the first entry", {{7, 3}, {9, 1}}, 0.0f, 7},
        // r = 3 is not below 3, so the walk moves on to the next entry.
        {"r equal to a weight passes it", {{7, 3}, {9, 1}}, 0.75f, 9},
        {"r just below a weight stops there", {{7, 3}, {9, 1}}, 0.74f, 7},
        // u = 1 runs off the end: the last comparison is 1 < 1.
        {"u = 1 yields 0 whatever the keys", {{7, 3}, {9, 1}}, 1.0f, 0},
        {"an empty table yields 0", {}, 0.5f, 0},
        // The same weights in another order give another key for the same draw.
        {"order decides: 9 first", {{9, 1}, {7, 3}}, 0.2f, 9},
        {"order decides: 7 first", {{7, 3}, {9, 1}}, 0.2f, 7},
        // 1 + 2^24 is not a float: the float sum stays 2^24 and u = 1 lands in the
        // last entry. Summing in double would run off the end and give 0.
        {"the sum is single precision", {{1, 1}, {2, 16777216}}, 1.0f, 2},
    };
    for (const DrawCase& c : cases) EXPECT_EQ(DB::WeightedDraw(c.weights, c.unit), c.expected) << c.what;
}

// --- the stage lottery --------------------------------------------------------------

struct StageCase {
    int stage;
    float total;      // the stage's weights added up
    float first;      // the weight of its first entry (block kind 0)
    int secondKind;   // the kind just after it
    int lastKind;     // the kind at the end of the table
};

// Mine n draws from the n-th stage table: a draw just past the first entry and one
// just short of the end pick kinds that tell the twelve tables apart.
TEST_F(LotteryTest, EachMineDrawsFromItsOwnTable)
{
    const StageCase cases[] = {
        {1, 129, 20, 1, 46},  {2, 135, 20, 2, 42},  {3, 142, 20, 2, 56},  {4, 127, 10, 2, 57},
        {5, 155, 10, 3, 43},  {6, 119, 20, 4, 58},  {7, 146, 10, 5, 58},  {8, 160, 10, 3, 44},
        {9, 126, 20, 4, 60},  {10, 150, 10, 9, 50}, {11, 210, 10, 9, 45}, {12, 156, 20, 9, 61},
    };
    for (const StageCase& c : cases) {
        Script({(c.first + 0.5f) / c.total, (c.total - 0.5f) / c.total, 0.0f, 1.0f});
        EXPECT_EQ(db.Lotttery(c.stage), c.secondKind) << "stage " << c.stage;
        EXPECT_EQ(db.Lotttery(c.stage), c.lastKind) << "stage " << c.stage;
        EXPECT_EQ(db.Lotttery(c.stage), 0) << "stage " << c.stage << ", u = 0";
        EXPECT_EQ(db.Lotttery(c.stage), 0) << "stage " << c.stage << ", u = 1";
        EXPECT_EQ(random.Draws(), 4u) << "one unit draw per lottery";
    }
}

TEST_F(LotteryTest, AStageOutsideOneToTwelveGivesKindZeroWithoutDrawing)
{
    for (int stage : {0, 13, -1, 99}) {
        EXPECT_EQ(db.Lotttery(stage), 0) << "stage " << stage;
        EXPECT_EQ(random.Draws(), 0u) << "stage " << stage;
    }
}

// --- the drop lottery ---------------------------------------------------------------

struct DropCase {
    int block;
    int quality;
    float unit;
    int expected;
};

TEST_F(LotteryTest, DropDrawsFollowTheTablesAndTheQuality)
{
    const DropCase cases[] = {
        // u = 0 gives the first entry of the block's table.
        {1, 0, 0.0f, 0},
        {12, 0, 0.0f, 1},
        {21, 0, 0.0f, 6},
        {32, 0, 0.0f, 12},
        // u = 1 runs off the end of every table and yields gold.
        {12, 0, 1.0f, 0},
        {54, 0, 1.0f, 0},
        // Kinds 54 and 55 hold nothing but the no-drop entry.
        {54, 0, 0.0f, 999},
        {54, 1000, 0.999f, 999},
        {55, 50, 0.5f, 999},
        // Table 1 weighs 617 in use (no-drop 560): u = 0.95 is deep in the no-drop
        // entry, but with quality 500 it thins to 60 and the same draw finds the
        // artifact behind it.
        {1, 0, 0.95f, 999},
        {1, 500, 0.95f, 1003},
        // Table 56 without its no-drop entry weighs 85. With quality 10 the no-drop
        // weight stops at 1, so r = 85.5 still lands on it; an unfloored weight of
        // -6 would shrink the sum to 79 and the draw would land on the artifact.
        {56, 10, 85.5f / 86.0f, 999},
        {56, 0, 88.5f / 89.0f, 999},
        {56, 0, 84.5f / 89.0f, 1013},
    };
    for (const DropCase& c : cases) {
        Script({c.unit});
        EXPECT_EQ(db.ItemLotttery(c.block, c.quality), c.expected)
            << "block " << c.block << ", quality " << c.quality << ", u = " << c.unit;
        EXPECT_EQ(random.Draws(), 1u);
    }
}

struct FloorCase {
    int block;
    int quality;
    int weightDuringDraw;
};

// The no-drop weight is lowered by the quality for the draw, never below 1: each
// draw falls as the plain lottery falls over the table with that weight, at every
// unit of a fine grid, and the shared table itself is left as it was built.
TEST_F(LotteryTest, QualityThinsTheNoDropWeightForOneDrawOnly)
{
    const FloorCase cases[] = {
        {1, 0, 560},   {1, 60, 500},  {1, 559, 1},  {1, 560, 1}, {1, 10000, 1},
        {56, 0, 4},    {56, 2, 2},    {56, 3, 1},   {61, 4, 1},  {61, 50, 1},
        {54, 399, 1},  {21, 79, 1},   {21, 30, 50},
    };
    constexpr int kSteps = 512;
    for (const FloorCase& c : cases) {
        const IntTable& table = db.DropTable(c.block);
        const auto before = Entries(table);
        IntTable thinned = table;
        thinned.Set(DB::NoDropKey, c.weightDuringDraw);
        for (int step = 0; step <= kSteps; ++step) {
            const float unit = static_cast<float>(step) / kSteps;
            Script({unit});
            ASSERT_EQ(db.ItemLotttery(c.block, c.quality), DB::WeightedDraw(thinned, unit))
                << "block " << c.block << ", quality " << c.quality << ", unit " << unit;
        }
        EXPECT_EQ(Entries(table), before) << "block " << c.block << ", quality " << c.quality;
    }
}

TEST_F(LotteryTest, TheNoDropWeightIsUnchangedWhenTheDrawFails)
{
    Script({});  // the draw throws
    EXPECT_THROW(db.ItemLotttery(56, 100), std::runtime_error);
    EXPECT_EQ(db.ItemLottery56[DB::NoDropKey], 4);
}

TEST_F(LotteryTest, ABlockKindOutsideOneToSixtyOneGivesGoldWithoutDrawing)
{
    std::vector<std::vector<std::pair<int, int>>> before;
    for (int kind = 1; kind <= 61; ++kind) before.push_back(Entries(db.DropTable(kind)));
    for (int kind : {0, 62, -1, 1000}) {
        EXPECT_EQ(db.ItemLotttery(kind, 5), 0) << "block " << kind;
        EXPECT_EQ(random.Draws(), 0u) << "block " << kind;
    }
    for (int kind = 1; kind <= 61; ++kind) EXPECT_EQ(Entries(db.DropTable(kind)), before[kind - 1]);
}

}  // namespace
