// The guild's counters played headless through their controls, as a player
// would: the free supplies over a day, the rewarded video with our stand-in
// service (and with a service that cannot load), and the report window from the
// first claim to the clear event it leads to.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "../support/ManyPickaxes.h"

namespace {

// Plays the guild by script, each test in the same steps: build the integer keys of a save, write
// them with Prepare, run the game once with Play, then compare its output and the save it left.
// Commands such as `text` and `visible` add to the output in script order, so the indexed checks
// follow the script, and a command put in between shifts every index after it. Stored is read once
// Play has returned, when the game process has ended. The fixed clock in kTown is what makes the
// expected hours and minutes repeatable.
const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// A player past the opening and both first visits, with one pickaxe and the
// supplies' stamps of a fresh install; `owned` artifacts and `claimed` tiers.
std::map<std::string, int> Player(int owned = 0, int claimed = 0)
{
    // The stamps lie in the year 2000 and kTown's clock in 2027, which leaves the supplies and the
    // video open at the start. `claimed` counts the tiers already taken: with 5, the next to claim
    // is tier 6, which is ReportBlock[5].
    std::map<std::string, int> keys = WithOpenSupplies(SettledPlayer({{"u_artifact_reward", claimed}}));
    // Artifacts are numbered from 0, so 30 owned writes u_artifact_0 to u_artifact_29, and 0 owned
    // writes no such key.
    for (int n = 0; n < owned; ++n) keys["u_artifact_" + std::to_string(n)] = 1;
    return keys;
}

// Ends with a newline so that more commands can be appended directly, also in the middle of a
// script to come back after ChoiceUI(3).
const std::string kEnterGuild = "tap ChoiceUI(1)\nwait 1\n";

// Takes the pickaxe supply and the lantern supply once each, tries the lanterns again at once, and
// then moves the clock twice. After each move the script leaves by ChoiceUI(3) and enters the
// guild anew before it reads the counters.
TEST(GuildScenario, TheFreeSuppliesAreTakenAndOpenAgainTwelveHoursLater)
{
    GameSandbox game("guild-supplies");
    ASSERT_TRUE(game.Prepare(Player()));
    GameRun run = game.Play(kEnterGuild +
                                "visible PickaxeGuard\n"
                                "tap StartPickaxeSupport()\n"
                                "text Massage\n"
                                "visible PickaxeGuard\n"
                                "wait 2\n"
                                "tap StartTicketSupport()\n"
                                "text Massage\n"
                                "wait 2\n"
                                "tap StartTicketSupport()\n"
                                "text Massage\n"
                                "clock +5h\n"
                                "tap ChoiceUI(3)\nwait 1\n" +
                                kEnterGuild +
                                "text PickaxeTimeText\n"
                                "text TicketTimeText\n"
                                "clock +6h30m\n"
                                "tap ChoiceUI(3)\nwait 1\n" +
                                kEnterGuild + "visible PickaxeGuard\ntext TicketTimeText\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = OutputLines(run.out);
    // Stops the test here if a line is missing, since the indexing below would otherwise read past
    // the end of the vector.
    ASSERT_EQ(lines.size(), 9u) << run.out;
    EXPECT_EQ(lines[0], "false");
    EXPECT_EQ(lines[1], "道具とランタンが支援されました!!");
    EXPECT_EQ(lines[2], "true");
    EXPECT_EQ(lines[3], "ランタンが支援されました!!");
    // The second try for lanterns is refused; the totals at the end show that it paid nothing.
    EXPECT_EQ(lines[4], "前回の支援から時間が経過していません");
    // Twelve hours less the 5 the clock was moved leaves 7, for both supplies.
    EXPECT_EQ(lines[5], "7時間後に支援可能");
    EXPECT_EQ(lines[6], "7時間後に支援可能");
    // The second step brings the clock to 11 h 30 min past the start, plus the waits, and the
    // guard is expected to be gone by then.
    EXPECT_EQ(lines[7], "false");
    // An empty text still prints its newline, so it counts as the ninth line.
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(game.Stored("upc_"), "2");
    // The save began with one pickaxe, number 0, so the supplied one is number 1.
    EXPECT_EQ(game.Stored("upk_1"), "2");
    // 300 lanterns at the start and 130 from the two supplies together; the gold below likewise
    // goes from 9000 to 9300.
    EXPECT_EQ(game.Stored("u_ticket"), "430");
    EXPECT_EQ(game.Stored("u_item_0"), "9300");
}

TEST(GuildScenario, AWatchedVideoPaysThreeTicketsAndTheButtonWaitsThirtyMinutes)
{
    GameSandbox game("guild-video");
    ASSERT_TRUE(game.Prepare(Player()));
    GameRun run = game.Play(kEnterGuild +
                                "tap AdCheckSet(true)\n"
                                "tap UserChoseToWatchAd()\n"
                                "wait 0.5\n"
                                "visible AdStandInNotice\n"
                                "text AdStandInNotice/Card/Heading\n"
                                "wait 3\n"
                                "visible AdStandInNotice\n"
                                "text Massage\n"
                                "text MiniGameTicketText\n"
                                "visible AdGuard\n"
                                // A finger on the covered card does not reach it.
                                "tap-at 880 1338\n"
                                "visible AdCheck\n"
                                "clock +10m\n"
                                "tap ChoiceUI(3)\nwait 1\n" +
                                kEnterGuild + "text AdTimeText\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = OutputLines(run.out);
    ASSERT_EQ(lines.size(), 8u) << run.out;
    EXPECT_EQ(lines[0], "true");
    EXPECT_EQ(lines[1], "広告の代わりの画面です");
    EXPECT_EQ(lines[2], "false");
    EXPECT_EQ(lines[3], "視聴有難うございます!!  報酬をどうぞ!!");
    EXPECT_EQ(lines[4], "ミニゲームチケット残り: 3枚");
    EXPECT_EQ(lines[5], "true");
    EXPECT_EQ(lines[6], "false");
    // Thirty minutes less the 10 the clock was moved.
    EXPECT_EQ(lines[7], "20分後に視聴可能");
    EXPECT_EQ(game.Stored("u_minigame_ticket"), "3");
    // The prepared stamp had minute 12, so 0 shows that it was rewritten when the video was
    // watched, just after 10:00.
    EXPECT_EQ(game.Stored("Ad_minute"), "0");
}

// The hook in the options makes the load fail. The player gets 1 ticket in place of 3, the loading
// sign is gone, and the guard still covers the button, so a failed video also starts the wait.
TEST(GuildScenario, AVideoThatCannotLoadPaysOneTicket)
{
    GameSandbox game("guild-video-fails");
    ASSERT_TRUE(game.Prepare(Player()));
    GameRun run = game.Play(kEnterGuild +
                                "tap AdCheckSet(true)\n"
                                "tap UserChoseToWatchAd()\n"
                                "text Massage\n"
                                "visible LoadingAd\n"
                                "visible AdGuard\n",
                            kTown + " --test-hook ad=fail-to-load");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "再生に失敗しました。報酬は1枚です\nfalse\ntrue\n");
    EXPECT_EQ(game.Stored("u_minigame_ticket"), "1");
}

// Starts with 30 artifacts and five tiers claimed, so two are left. Blocks count from 0:
// ReportBlock[6] is tier 7, tried too early and then claimed after tier 6. ReportBlock[0] was
// claimed before the run, so tapping it opens its report to read.
TEST(GuildScenario, ReportsAreClaimedTierByTierReadAndTheLastLeadsToTheClearEvent)
{
    GameSandbox game("guild-reports");
    ASSERT_TRUE(game.Prepare(Player(30, 5)));
    GameRun run = game.Play(kEnterGuild +
                                "tap OpneReport()\n"
                                "text ReportCountText\n"
                                "try-tap ReportBlock[6]\n"
                                "wait 0.5\n"
                                "tap ReportBlock[5]\n"
                                "text Massage\n"
                                "wait 0.5\n"
                                "tap ReportBlock[6]\n"
                                "text ReportCountText\n"
                                "wait 0.5\n"
                                "tap ReportBlock[0]\n"
                                "wait 10\n"
                                "text StoryText\n"
                                "tap CloseReport\n"
                                "tap ChoiceUI(3)\nwait 1\n"
                                "tap ChoiceUI(1)\nwait 0.5\n"
                                "visible UnderUI\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = OutputLines(run.out);
    // Only a lower bound, because the report text spans several lines; what comes after it is
    // found by searching the output or by taking the last line.
    ASSERT_GE(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[0], "収集を報告できます!!");
    EXPECT_EQ(lines[1], "absent") << "tier 7 waits for tier 6";
    EXPECT_EQ(lines[2], "アイテムを受け取りました!!");
    EXPECT_EQ(lines[3], "全ての報酬を受け取りました");
    EXPECT_NE(run.out.find("-採掘ギルド遺物研究レポート-"), std::string::npos) << "the first tier's report was typed";
    EXPECT_EQ(lines.back(), "false") << "the clear event hides the bottom bar";
    EXPECT_EQ(game.Stored("u_artifact_reward"), "7");
    EXPECT_EQ(game.Stored("u_item_8"), "3");
    EXPECT_EQ(game.Stored("u_item_4"), "3");
    // 9000 gold at the start and 2000 from the two tiers claimed here.
    EXPECT_EQ(game.Stored("u_item_0"), "11000");
}

// Reads the same label three times: on entry, when the guild comes back after one game, and after
// leaving and entering again. The game costs one ticket, so 3 becomes 2 and stays 2.
TEST(GuildScenario, TheTicketCountUnderTheMiniGameButtonIsCurrentOnEntryAndAfterAGame)
{
    GameSandbox game("guild-ticket-count");
    auto keys = Player();
    keys["u_minigame_ticket"] = 3;
    ASSERT_TRUE(game.Prepare(keys));
    const std::string count = "text PlantButton[0]/MiniGameTicketText\n";
    GameRun run = game.Play(kEnterGuild + count +
                                "tap CallMinigameButton(true)\n"
                                "tap PinBallStart(1)\n"
                                "wait 1\n"
                                "tap-at 540 1100\n"
                                "wait 30\n"  // the ball reaches a goal and the guild comes back
                                "visible PinBallUI\n" +
                                count + "tap ChoiceUI(3)\nwait 1\n" + kEnterGuild + count,
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    // The lone "false" is PinBallUI, hidden again before the second count is read.
    EXPECT_EQ(OutputLines(run.out), (std::vector<std::string>{"ミニゲームチケット残り: 3枚", "false",
                                                              "ミニゲームチケット残り: 2枚",
                                                              "ミニゲームチケット残り: 2枚"}));
    EXPECT_EQ(game.Stored("u_minigame_ticket"), "2");
}

}  // namespace

// Nothing bounds the inventory: a save of 10,001 pickaxes, equipped with pickaxe
// 10,000, opens whole, and the pickaxe supply adds the 10,002nd over nothing.
TEST(GuildScenario, ThePickaxeSupplyOverTenThousandPickaxesOverwritesNone)
{
    // Numbers start at 0, so 10000 is the last of 10,001 pickaxes and the next free number equals
    // the old count, 10001.
    const int count = 10001, equipped = 10000;
    std::map<std::string, int> keys = Player();
    AddPickaxes(keys, count);
    // Written after AddPickaxes so that this power stands; 777 marks the equipped pickaxe, and
    // finding it unchanged below proves the supply did not write over it.
    keys["upp_" + std::to_string(equipped)] = 777;
    keys["upe_0"] = equipped;
    GameSandbox game("guild-many-pickaxes");
    ASSERT_TRUE(game.Prepare(keys));
    GameRun run = game.Play(kEnterGuild + "tap StartPickaxeSupport()\ntext Massage\n", kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "道具とランタンが支援されました!!\n");
    // The run must not mention the pickaxe count or the equipped number on stderr, besides storing
    // both correctly.
    EXPECT_EQ(run.err.find("upc_"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("upe_0"), std::string::npos) << run.err;
    EXPECT_EQ(game.Stored("upc_"), "10002");
    EXPECT_EQ(game.Stored("upe_0"), "10000");
    EXPECT_EQ(game.Stored("upp_10000"), "777");
    EXPECT_EQ(game.Stored("upk_10000"), "0");
    EXPECT_EQ(game.Stored("upk_10001"), "2");  // the supply's shovel, after every pickaxe held
    EXPECT_EQ(game.Stored("upp_10001"), "2");
}
