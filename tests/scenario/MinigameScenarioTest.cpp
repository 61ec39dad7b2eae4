// The guild's mini-games played headless through their controls: a gold pinball
// game from the menu to the payout and back to the guild, the roulette from its
// spin to its prize and its close button, and a game refused without a ticket.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Harness.h"

namespace {

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// Writes keys into the sandbox's save before the game opens it.
void Prepare(GameSandbox& game, const std::map<std::string, int>& keys)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(game.Save().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &st, nullptr),
              SQLITE_OK);
    for (const auto& [key, value] : keys) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, value);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << key;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A player who has seen the opening and both first visits, holding 9000 gold,
// 300 lanterns and `tickets` mini-game tickets.
std::map<std::string, int> Settled(int tickets)
{
    return {{"FirstAwakeFlag", 1}, {"FirstAwakeMain", 1}, {"FirstPlant1", 1}, {"FirstPlant5", 1},
            {"u_update_time", 1},  {"u_item_0", 9000},    {"u_ticket", 300},  {"upc_", 1},
            {"upp_0", 3},          {"upq_0", 150},        {"upn_0", 30},      {"upd_0", 30},
            {"upmd_0", 30},        {"u_minigame_ticket", tickets}};
}

TEST(MinigameScenario, AGoldPinballGamePaysItsScoreAndReturnsToTheGuild)
{
    GameSandbox game("minigame-pinball");
    Prepare(game, Settled(3));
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
    Prepare(game, Settled(3));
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
    Prepare(game, Settled(0));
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

}  // namespace
