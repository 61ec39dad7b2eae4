// The guild's mini-games played headless through their controls: a gold pinball
// game from the menu to the payout and back to the guild, the roulette from its
// spin to its prize and its close button, and a game refused without a ticket.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Harness.h"

namespace {

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// A player who has seen the opening and both first visits, holding 9000 gold,
// 300 lanterns and `tickets` mini-game tickets.
std::map<std::string, int> Settled(int tickets)
{
    return SettledPlayer({{"u_minigame_ticket", tickets}});
}

TEST(MinigameScenario, AGoldPinballGamePaysItsScoreAndReturnsToTheGuild)
{
    GameSandbox game("minigame-pinball");
    ASSERT_TRUE(game.Prepare(Settled(3)));
    GameRun run = game.Play("wait 0.5\n"
                            "tap ChoiceUI(1)\n"
                            "wait 1\n"
                            "tap CallMinigameButton(true)\n"
                            "wait 0.5\n"
                            "expect MiniGameTicketText ミニゲームチケット残り: 3枚\n"
                            "tap PinBallStart(1)\n"
                            "wait 1\n"
                            "visible PinBallUI\n"
                            "expect PinBallPointText 獲得 : 10\n"
                            "expect PinBallBumpPointText[0] +9\n"
                            "tap-at 540 1100\n"
                            "wait 30\n"
                            "visible PinBallUI\n"
                            "visible UnderUI\n"
                            "tap CallMinigameButton(true)\n"
                            "expect MiniGameTicketText ミニゲームチケット残り: 2枚\n"
                            "quit\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("true\nfalse\ntrue\n"), std::string::npos) << run.out;
    EXPECT_EQ(game.Stored("u_minigame_ticket"), "2");
    EXPECT_EQ(game.Stored("a_RouletteCount"), "1");
    EXPECT_GE(std::stoi(game.Stored("u_item_0")), 9010);  // at least the starting score
    EXPECT_EQ(game.Stored("u_ticket"), "300");
}

TEST(MinigameScenario, TheRoulettePaysOnePrizeAndIsPutAway)
{
    GameSandbox game("minigame-roulette");
    ASSERT_TRUE(game.Prepare(Settled(3)));
    GameRun run = game.Play("wait 0.5\n"
                            "tap ChoiceUI(1)\n"
                            "wait 1\n"
                            "tap CallMinigameButton(true)\n"
                            "tap StartRoulette()\n"
                            "wait 1.3\n"
                            "tap StopRoulette()\n"
                            "wait 8\n"
                            "visible FinishButton\n"
                            "tap FinishRoulette()\n"
                            "wait 0.2\n"
                            "visible Roulette\n"
                            "visible RouletteDone\n"
                            "quit\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("true\nfalse\ntrue\n"), std::string::npos) << run.out;
    const int lanterns = std::stoi(game.Stored("u_ticket")) - 300;
    const int gold = std::stoi(game.Stored("u_item_0")) - 9000;
    // Exactly one of the wheel's prizes.
    EXPECT_TRUE((gold == 0 && (lanterns == 50 || lanterns == 100)) || (lanterns == 0 && (gold == 1000 || gold == 2000)))
        << lanterns << " lanterns, " << gold << " gold";
    EXPECT_NE(game.Stored("Ad_year"), "2000");  // the advertisement's wait starts again
    EXPECT_EQ(game.Stored("a_RouletteCount"), "0");  // the roulette is free and not counted
}

TEST(MinigameScenario, WithoutATicketThePinballIsRefused)
{
    GameSandbox game("minigame-refused");
    ASSERT_TRUE(game.Prepare(Settled(0)));
    GameRun run = game.Play("wait 0.5\n"
                            "tap ChoiceUI(1)\n"
                            "wait 1\n"
                            "tap CallMinigameButton(true)\n"
                            "tap PinBallStart(2)\n"
                            "expect Massage ミニゲームチケットが足りません!!\n"
                            "visible PinBallUI\n"
                            "visible MiniGameButtons\n"
                            "quit\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("false\ntrue\n"), std::string::npos) << run.out;
    EXPECT_EQ(game.Stored("a_RouletteCount"), "0");
    EXPECT_EQ(game.Stored("u_minigame_ticket"), "0");
}

// The mini-game button stands in the guild's row of buttons: a window opened over
// the row (the report, the video's question) covers it, and a tap on the window
// where the button lies underneath reaches the window, not the mini-games.
TEST(MinigameScenario, TheGuildsWindowsCoverTheMiniGameButton)
{
    GameSandbox game("minigame-covered");
    std::map<std::string, int> keys = Settled(3);
    for (const char* field : {"year", "month", "day", "hour", "minute", "second"})
        keys[std::string("Ad_") + field] = std::string(field) == "year" ? 2000 : 12;
    ASSERT_TRUE(game.Prepare(keys));
    GameRun run = game.Play("wait 0.5\n"
                            "tap ChoiceUI(1)\n"
                            "wait 1\n"
                            "tap OpneReport()\n"
                            "wait 0.5\n"
                            // the right half of the report's close button, over the mini-game button
                            "tap-at 700 1578\n"
                            "wait 0.3\n"
                            "visible ReportPanel\n"
                            "visible MiniGameButtons\n"
                            "tap AdCheckSet(true)\n"
                            "wait 0.3\n"
                            // the dimmed row under the video's question
                            "tap-at 800 1570\n"
                            "wait 0.3\n"
                            "visible AdCheck\n"
                            "visible MiniGameButtons\n"
                            "quit\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(OutputLines(run.out), (std::vector<std::string>{"false", "false", "true", "false"})) << run.out;
}

}  // namespace
