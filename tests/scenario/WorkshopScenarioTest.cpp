// The scroll workshop played through its controls, headless, as a player would:
// showing the keeper the recipe book, writing a scroll from the three materials,
// walking away with materials placed, and a writing refused for want of gold.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// A settled player with recipe book 13, two green stones and a paper: enough for
// one writing of scroll 0 ("回復"), and 9000 gold.
std::map<std::string, int> Workshop(const std::map<std::string, int>& changes = {})
{
    std::map<std::string, int> keys = SettledPlayer({{"ScrollNeedGold", 1000}, {"FirstScrollMake", 1},
                                                     {"u_artifact_13", 1}, {"u_item_13", 2}, {"u_item_15", 1}});
    for (const auto& [k, v] : changes) keys[k] = v;
    return keys;
}

// Into the workshop, open it and choose scroll 0.
const std::string kOpenScroll0 = "tap ChoiceUI(4)\nwait 0.7\ntap OpneScrollRecipe()\nwait 0.1\n"
                                 "tap ChoiceMakeScroll(0)\nwait 0.1\n";

// Slot m's chooser, then its box for item.
std::string Place(int item, int m)
{
    const std::string slot = std::to_string(m);
    return "tap OpneScrollMaterialBox(" + slot + ")\nwait 0.1\ntap AddScrollMaterial(" + std::to_string(item) + "," +
           slot + ")\nwait 0.1\n";
}

TEST(WorkshopScenario, ShowingTheBookOpensTheWorkshopAfterTheKeepersScene)
{
    GameSandbox game("workshop-book");
    ASSERT_TRUE(game.Prepare(Workshop({{"FirstScrollMake", 0}})));
    GameRun run = game.Play("tap ChoiceUI(4)\nwait 0.7\n"
                            "visible OpneScrollRecipe()\n"
                            "expect Plant4Text ...その本 \\n 見せて\n"
                            "tap BookGive()\nwait 1\n"
                            "visible UnderUI\n"
                            "wait 15.2\n"
                            "text Massage\n"
                            "visible UnderUI\n"
                            "visible OpneScrollRecipe()\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = OutputLines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[0], "false");
    EXPECT_EQ(lines[1], "false");
    EXPECT_EQ(lines[2], "スクロールの製作が可能になりました!!");
    EXPECT_EQ(lines[3], "true");
    EXPECT_EQ(lines[4], "true");
    EXPECT_EQ(game.Stored("FirstScrollMake"), "1");
}

TEST(WorkshopScenario, WritingAScrollSpendsTheMaterialsAndTheGoldAndCountsTheWriting)
{
    GameSandbox game("workshop-write");
    ASSERT_TRUE(game.Prepare(Workshop()));
    GameRun run = game.Play(kOpenScroll0 + Place(13, 0) + Place(13, 1) + Place(15, 2) +
                                "tap StartMakeScroll()\nwait 0.1\ntext Massage\ntext GoldText\nwait 0.5\ntext Plant4Text\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = OutputLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "スクロールの制作成功しました!!");
    EXPECT_EQ(lines[1], "8000");
    EXPECT_EQ(lines[2], "...........できたっ");
    EXPECT_EQ(game.Stored("u_scroll_0"), "3");
    EXPECT_EQ(game.Stored("u_item_0"), "8000");
    EXPECT_EQ(game.Stored("u_item_13"), "0");
    EXPECT_EQ(game.Stored("u_item_15"), "0");
    EXPECT_EQ(game.Stored("a_ScrollCount"), "1");
}

TEST(WorkshopScenario, WalkingAwayWithMaterialsPlacedGivesThemBackForTheNextVisit)
{
    GameSandbox game("workshop-walk-away");
    ASSERT_TRUE(game.Prepare(Workshop({{"u_artifact_8", 1}})));
    // Both stones placed, then off to the storehouse; back, they are all there again.
    GameRun run = game.Play(kOpenScroll0 + Place(13, 0) + Place(13, 1) + "tap ChoiceUI(3)\nwait 0.7\n" + kOpenScroll0 +
                                Place(13, 0) + Place(13, 1) + Place(15, 2) + "tap StartMakeScroll()\nwait 0.1\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(game.Stored("u_scroll_0"), "4");  // three, and one for the mandrake
    EXPECT_EQ(game.Stored("u_item_13"), "0");
}

TEST(WorkshopScenario, TooLittleGoldIsRefusedAndTheMaterialsStayInTheirSlots)
{
    GameSandbox game("workshop-no-gold");
    ASSERT_TRUE(game.Prepare(Workshop({{"u_item_0", 999}})));
    GameRun run = game.Play(kOpenScroll0 + Place(13, 0) + Place(13, 1) + Place(15, 2) +
                                "tap StartMakeScroll()\nwait 0.1\ntext Massage\nvisible ScrollMakeStartButton\n"
                                "tap CloseMakeScroll()\nwait 0.1\nvisible OpneScrollRecipe()\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = OutputLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "金貨が足りません");
    EXPECT_EQ(lines[1], "true");
    EXPECT_EQ(lines[2], "true");
    const std::string scrolls = game.Stored("u_scroll_0");
    EXPECT_TRUE(scrolls == "absent" || scrolls == "0") << scrolls;
    EXPECT_EQ(game.Stored("u_item_0"), "999");
    EXPECT_EQ(game.Stored("u_item_13"), "2");
}

}  // namespace
