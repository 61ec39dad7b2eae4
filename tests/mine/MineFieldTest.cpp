// The mine field: how it is laid out from the stage lottery and which cells a
// broken block reveals.
#include <gtest/gtest.h>

#include <set>

#include "MineFixture.h"
#include "engine/Ui.h"
#include "mine/MineTemplates.h"

namespace {

std::set<int> CellsWith(const MineFixture& m, int status)
{
    std::set<int> cells;
    for (int p = 0; p < DigController::kCells; ++p)
        if (m.StatusOf(p) == status) cells.insert(p);
    return cells;
}

eng::Color TintOf(const MineFixture& m, int p) { return m.BlockAt(p)->Object().Get<eng::Image>()->color; }

TEST(MineField, AFreshFieldOpensTheEntranceAndRevealsOnlyItsThreeNeighbours)
{
    MineFixture m(1);
    EXPECT_EQ(CellsWith(m, DigController::kOpen), (std::set<int>{3}));
    EXPECT_EQ(CellsWith(m, DigController::kRevealed), (std::set<int>{2, 4, 10}));
    EXPECT_EQ(CellsWith(m, DigController::kHidden).size(), 52u);
    EXPECT_EQ(m.BlockAt(3), nullptr);  // the entrance's block was drawn, then removed

    const eng::Color grey{100 / 255.f, 100 / 255.f, 100 / 255.f, 1};
    for (int p : {2, 4, 10}) EXPECT_EQ(TintOf(m, p), eng::kWhite) << p;
    for (int p : {0, 1, 5, 9, 11, 55}) EXPECT_EQ(TintOf(m, p), grey) << p;
}

TEST(MineField, TheStageLotteryIsDrawnOncePerCellInPositionOrder)
{
    // Stage 2's table starts 0:20, 2:50: a unit of 0 draws kind 0, one of 0.5 kind 2.
    MineFixture m(2, [](MineFixture& f) {
        for (int p = 0; p < DigController::kCells; ++p) f.draws.queue.push_back(Unit(p % 2 == 0 ? 0.f : 0.5f));
    });
    EXPECT_EQ(m.draws.unitDraws, 56);
    for (int p : {0, 2, 54}) EXPECT_EQ(m.BlockAt(p)->BlockKind, 0) << p;
    for (int p : {1, 5, 55}) EXPECT_EQ(m.BlockAt(p)->BlockKind, 2) << p;
    EXPECT_EQ(m.BlockAt(55)->BlockPosition, 55);
    EXPECT_EQ(m.BlockAt(55)->BlockPositionX, 6);
    EXPECT_EQ(m.BlockAt(55)->BlockPositionY, 7);
    EXPECT_EQ(m.BlockAt(1)->BlockDurability, BlockStartDurability(2));
}

TEST(MineField, AMineEnteredWithoutADepartureIsAllLooseEarth)
{
    MineFixture m(0);
    EXPECT_EQ(m.draws.unitDraws, 0);  // an unknown stage draws nothing
    for (int p = 0; p < DigController::kCells; ++p) {
        if (p == DigController::kEntrance) continue;
        EXPECT_EQ(m.BlockAt(p)->BlockKind, 0) << p;
    }
}

struct RevealCase {
    int opened;
    std::set<int> revealed;  // hidden cells that must come out
    std::set<int> stayHidden;
};

TEST(MineField, OpeningACellRevealsItsClampedNeighboursAndNoMore)
{
    const RevealCase cases[] = {
        // Row 0 counts cell 0 as the cell above, so all of row 0 comes out.
        {0, {1, 5, 6, 7}, {8, 13}},
        // Row 7 counts cell 55 as the cell below.
        {55, {48, 49, 50, 51, 52, 53, 54}, {41, 47}},
        // Left and right stop at the row's ends.
        {20, {13, 19, 27}, {21, 12, 26}},
        {21, {14, 22, 28}, {20, 15, 29}},
    };
    for (const RevealCase& c : cases) {
        MineFixture m(1);
        m.dig->DestroyBlock(c.opened);
        m.dig->BlockJudg();
        EXPECT_EQ(m.StatusOf(c.opened), DigController::kOpen);
        for (int p : c.revealed) EXPECT_EQ(m.StatusOf(p), DigController::kRevealed) << c.opened << " -> " << p;
        for (int p : c.stayHidden) EXPECT_EQ(m.StatusOf(p), DigController::kHidden) << c.opened << " -> " << p;
    }
}

TEST(MineField, EveryBlockKindHasATemplateAndTheFirstMineFallsInOneToThreeStrikes)
{
    const auto templates = MakeBlockTemplates();
    ASSERT_EQ(templates.size(), 62u);
    // The first pickaxe strikes with power 3; the first mine's plain rock is kinds 0-2.
    for (int kind : {0, 1, 2}) {
        const int strikes = (BlockStartDurability(kind) + 2) / 3;
        EXPECT_GE(strikes, 1) << kind;
        EXPECT_LE(strikes, 3) << kind;
    }
    // The last mines' rock outlasts a whole dig of the first pickaxe (20 strikes).
    for (int kind : {9, 10, 18, 19, 20}) EXPECT_GT(BlockStartDurability(kind), 60) << kind;
}

}  // namespace
