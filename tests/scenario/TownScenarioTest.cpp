// The town played through its controls, headless, as a player would: the opening
// of a new game, the first visits, departures, the switch achievement, discarding
// and the clear event with the ending. A save may be prepared first by writing its
// keys the way any SQLite tool would.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "Harness.h"

namespace {

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// A player who has seen the opening and both first visits, with one pickaxe.
std::map<std::string, int> Settled(const std::map<std::string, int>& changes = {})
{
    // A player who has already met the receptionist, the blacksmith and the guide.
    std::map<std::string, int> keys = SettledPlayer({{"FirstPlant2", 1}});
    for (const auto& [k, v] : changes) keys[k] = v;
    return keys;
}

TEST(TownScenario, AFirstStartPlaysTheOpeningAndEntersTheGuildAt22AndAHalfSeconds)
{
    GameSandbox game("town-opening");
    GameRun run = game.Play("wait 0.1\n"
                            "visible OpningTextBox\n"
                            "visible UnderUI\n"
                            "wait 2\n"
                            "text OpningTextBox\n"
                            "wait 20.3\n"
                            "visible Title[0]\n"
                            "wait 0.2\n"
                            "visible Title[0]\n"
                            "visible OpningTextBox\n"
                            "visible UnderUI\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = OutputLines(run.out);
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_EQ(lines[0], "true");
    EXPECT_EQ(lines[1], "false");
    EXPECT_EQ(lines[2], "とある村の周辺では珍しい鉱石や良質な木材が採れ、採掘が盛んに行われていた。");
    EXPECT_EQ(lines[3], "false");  // 22.4 s
    EXPECT_EQ(lines[4], "true");   // 22.6 s: the guild
    EXPECT_EQ(lines[5], "false");
    EXPECT_EQ(lines[6], "false");  // until the guild's first visit ends
    EXPECT_EQ(game.Stored("FirstAwakeMain"), "1");
    EXPECT_EQ(game.Stored("a_PlantCount"), "1");
    EXPECT_EQ(game.Stored("u_item_0"), "9000");  // the new game's holdings
}

TEST(TownScenario, TheGuildsFirstVisitEndsAt45SecondsAndPlaysAgainWhenCutShort)
{
    GameSandbox game("town-guild");
    ASSERT_TRUE(game.Prepare(Settled({{"FirstPlant1", 0}})));
    const std::string enter = "tap ChoiceUI(1)\nwait 44.9\nvisible Massage\nvisible UnderUI\n";
    GameRun cut = game.Play(enter + "quit\n", kTown);
    ASSERT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.out, "false\nfalse\n");
    EXPECT_EQ(game.Stored("FirstPlant1"), "0");

    GameRun whole = game.Play(enter + "wait 0.2\ntext Massage\nvisible UnderUI\nvisible PlantButton[0]\n", kTown);
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, "false\nfalse\nClear条件 : 遺物を30個集めよう!!\ntrue\ntrue\n");
    EXPECT_EQ(game.Stored("FirstPlant1"), "1");
}

TEST(TownScenario, TheGuidesFirstVisitEndsAt32Seconds)
{
    GameSandbox game("town-guide");
    ASSERT_TRUE(game.Prepare(Settled({{"FirstPlant5", 0}})));
    GameRun run = game.Play("tap ChoiceUI(5)\nwait 0.5\ntext Plant5Text\nwait 31.4\nvisible PlantButton[4]\n"
                            "wait 0.2\ntext Massage\nvisible PlantButton[4]\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "やあ、はじめまして!\nfalse\n採掘へ出発できるようになりました\ntrue\n");
    EXPECT_EQ(game.Stored("FirstPlant5"), "1");
}

TEST(TownScenario, ADepartureToThePlainsTakesTenLanternsAndNineAreTooFew)
{
    const std::string depart = "tap ChoiceUI(5)\nwait 1\ntap MapInfo[0]/StartDig(1)\nwait 0.2\nscene\n";
    {
        GameSandbox game("town-depart");
        ASSERT_TRUE(game.Prepare(Settled({{"u_ticket", 10}})));
        GameRun run = game.Play(depart, kTown);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "Dig\n");
        EXPECT_EQ(game.Stored("u_ticket"), "0");
        EXPECT_EQ(game.Stored("a_Map0Count"), "1");
    }
    {
        GameSandbox game("town-depart-short");
        ASSERT_TRUE(game.Prepare(Settled({{"u_ticket", 9}})));
        GameRun run = game.Play(depart + "text Massage\ntext TicketText\n", kTown);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "Main\nランタンが足りません!!\n9\n");
        EXPECT_EQ(game.Stored("u_ticket"), "9");
        EXPECT_EQ(game.Stored("a_Map0Count"), "0");
    }
}

TEST(TownScenario, TheTenthFacilitySwitchUnlocksTheVillager)
{
    GameSandbox game("town-villager");
    ASSERT_TRUE(game.Prepare(Settled()));
    std::string script;
    for (int i = 0; i < 9; ++i) script += "tap ChoiceUI(" + std::to_string(i % 5 + 1) + ")\nwait 0.7\n";
    script += "text AchievementBarText\ntap ChoiceUI(5)\nwait 0.7\ntext AchievementBarText\n";
    GameRun run = game.Play(script, kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "\n実績を解除しました :  村人\n");
    EXPECT_EQ(game.Stored("u_achievement_57"), "1");
    EXPECT_EQ(game.Stored("a_PlantCount"), "10");
}

TEST(TownScenario, DiscardingTheEquippedPickaxeIsRefused)
{
    GameSandbox game("town-discard");
    ASSERT_TRUE(game.Prepare(Settled()));
    GameRun run = game.Play("tap ChoiceUI(3)\nwait 0.7\ntap OpneItemBox()\nwait 0.1\ntap SwitchItemTub(1)\nwait 0.1\n"
                            "tap BoxPickaxe[0]\nwait 0.1\ntext PIP\ntap DestroyPicaxe()\nwait 0.1\ntext Massage\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3\n装備中の道具です\n");
    EXPECT_EQ(game.Stored("upc_"), "1");
}

// The testers' panel lies among the storehouse's buttons under --debug alone, and
// its buttons work on the town's record.
TEST(TownScenario, TheStorehouseHoldsTheDebugPanelOnlyWithDebug)
{
    GameSandbox game("town-debug");
    ASSERT_TRUE(game.Prepare(Settled({{"a_DigCount", 41}})));
    GameRun run = game.Play("tap ChoiceUI(3)\nwait 0.7\ntry-tap DebugButton1()\n", kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "absent\n");
    EXPECT_EQ(game.Stored("a_DigCount"), "41");

    run = game.Play("tap ChoiceUI(3)\nwait 0.7\nvisible PlantButton[2]/DebugTool\ntap DebugButton1()\nquit\n",
                    kTown + " --debug");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "true\n");
    EXPECT_EQ(game.Stored("a_DigCount"), "0");
}

// Each list of the storehouse taps a box by what it stands for: items, scrolls and
// artifacts by their numbers, pickaxes by their own (two of kind 0 and one of kind 1
// here). A discard moves the pickaxes above down one number, and their boxes with them.
TEST(TownScenario, TheStorehouseTapsEachBoxByItsNumber)
{
    GameSandbox game("town-box-ids");
    ASSERT_TRUE(game.Prepare(Settled({{"u_item_2", 3}, {"u_item_7", 5}, {"u_scroll_4", 2}, {"u_scroll_20", 1},
                                      {"u_artifact_0", 1}, {"u_artifact_13", 1}, {"upc_", 3}, {"upp_1", 7},
                                      {"upd_1", 30}, {"upmd_1", 30}, {"upp_2", 9}, {"upk_2", 1}, {"upd_2", 30},
                                      {"upmd_2", 30}})));
    GameRun run = game.Play("tap ChoiceUI(3)\nwait 0.7\ntap OpneItemBox()\nwait 0.1\n"
                            "tap BoxItem[7]\ntext ItemInfo/Name\ntext ItemInfo/Amount\n"
                            "tap SwitchItemTub(2)\ntap BoxScroll[4]\ntext ItemInfo/Name\ntext ItemInfo/Amount\n"
                            "tap SwitchItemTub(3)\ntap BoxArtifact[13]\ntext ItemInfo/Name\n"
                            "tap SwitchItemTub(1)\ntap BoxPickaxe[1]\ntext PIP\ntap DestroyPicaxe()\nwait 0.1\n"
                            "tap BoxPickaxe[1]\ntext PIP\ntry-tap BoxPickaxe[2]\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "普通の木\nx5\n回復+\nx2\n魔道参考書 青\n7\n9\nabsent\n");
    EXPECT_EQ(game.Stored("upc_"), "2");
    EXPECT_EQ(game.Stored("upp_1"), "9");
}

TEST(TownScenario, TheClearEventLeadsToTheEndingAndBackToTheTitle)
{
    GameSandbox game("town-clear");
    ASSERT_TRUE(game.Prepare(Settled({{"u_artifact_reward", 7}, {"a_DigCount", 321}})));
    GameRun run = game.Play("tap ChoiceUI(1)\nwait 27\ntext OpningTextBox\nwait 4\ntext OpningTextBox\n"
                            "wait 37\nvisible BackMenuButton\ntap BackMenuButton\nwait 0.1\nscene\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "-GAME CLEAR-\n破壊したブロック数 : 321\ntrue\nAwake\n");
    EXPECT_EQ(game.Stored("u_artifact_reward"), "99");
    EXPECT_EQ(game.Stored("ClearTime_year"), "2027");
}

TEST(TownScenario, AHandEditedSlotNamingAMissingPickaxeIsMendedOnLoading)
{
    // A hand-edited save whose equip slot names a pickaxe the player does not have:
    // the slot goes back to the first pickaxe, the log names the key, and the town
    // works; the mended slot reaches the file with the next save of the pickaxes.
    GameSandbox game("town-mended-slot");
    ASSERT_TRUE(game.Prepare(Settled({{"upe_0", 5}})));
    GameRun run = game.Play("tap ChoiceUI(3)\nwait 0.7\ntap OpneEquipment()\nwait 0.1\n"
                            "visible FailureNotice\ntap ChoiceUI(1)\nwait 0.7\nscene\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "false\nMain\n");
    EXPECT_NE(run.err.find("\"upe_0\""), std::string::npos) << run.err;
    EXPECT_EQ(game.Stored("upe_0"), "5");  // nothing saved the pickaxes in this visit
}

TEST(TownScenario, WithSideInsetsTheBarsAndTheFacilitiesFitTheSafeArea)
{
    GameSandbox game("town-safe-area");
    ASSERT_TRUE(game.Prepare(Settled()));
    GameRun run = game.Play("wait 1\ntap ChoiceUI(5)\nwait 1\ndump\n", kTown + " --safe-area 60,0,960,1800");
    ASSERT_EQ(run.status, 0) << run.err;
    int checked = 0;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        // The bars, the buttons of the bottom bar and the guide's panel with its button.
        const bool wanted = line.find("\"id\":\"TopUI\"") != std::string::npos ||
                            line.find("\"id\":\"UnderUI\"") != std::string::npos ||
                            line.find("\"id\":\"ChoiceUI(") != std::string::npos ||
                            line.find("\"id\":\"StartDig(1)\"") != std::string::npos ||
                            line.find("\"id\":\"MapInfo[0]\"") != std::string::npos;
        if (!wanted) continue;
        const std::size_t at = line.find("\"rect\":[");
        ASSERT_NE(at, std::string::npos) << line;
        float x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + at, "\"rect\":[%f,%f,%f,%f]", &x, &y, &w, &h), 4) << line;
        EXPECT_GE(x, 60 - 0.5f) << line;
        EXPECT_LE(x + w, 1020 + 0.5f) << line;
        ++checked;
    }
    EXPECT_EQ(checked, 2 + 5 + 2);
}

// A notch's top inset (the safe area is 120 units shorter than the canvas): the town
// is squeezed from top to bottom as well, so the bottom bar with its captions stays
// on screen, and the achievement bar waits wholly above it.
TEST(TownScenario, UnderATopInsetTheBottomBarStaysOnScreenAndTheAchievementBarOutOfSight)
{
    GameSandbox game("town-top-inset");
    ASSERT_TRUE(game.Prepare(Settled()));
    GameRun run = game.Play("wait 1\ntap ChoiceUI(3)\nwait 1\ndump\n", kTown + " --safe-area 60,0,960,1800");
    ASSERT_EQ(run.status, 0) << run.err;
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
    };
    // Each object by the end of its path in the dump.
    const char* const kWanted[] = {"MainUI/TopUI\"",         "MainUI/UnderUI\"",
                                   "UnderUI/ChoiceUI(1)\"",  "UnderUI/ChoiceUI(5)/Caption\"",
                                   "/OpneItemBox()\"",       "/BackAwake()\"",
                                   "MainUI/AchievementBar\""};
    std::map<std::string, Box> seen;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        for (const char* wanted : kWanted) {
            if (line.find(wanted) == std::string::npos) continue;
            const std::size_t at = line.find("\"rect\":[");
            ASSERT_NE(at, std::string::npos) << line;
            Box b;
            ASSERT_EQ(std::sscanf(line.c_str() + at, "\"rect\":[%f,%f,%f,%f]", &b.x, &b.y, &b.w, &b.h), 4) << line;
            seen[wanted] = b;
        }
    }
    ASSERT_EQ(seen.size(), std::size(kWanted)) << run.out;
    for (const auto& [id, b] : seen) {
        if (id == "MainUI/AchievementBar\"") {
            EXPECT_LE(b.y + b.h, 0.5f) << "the achievement bar peeks in at the top";
            continue;
        }
        EXPECT_GE(b.y, 120 - 0.5f) << id << " lies under the notch";
        EXPECT_LE(b.y + b.h, 1920 + 0.5f) << id << " falls off the bottom of the screen";
    }
    // The bottom bar stays below the storehouse's lowest buttons.
    const Box& bar = seen["MainUI/UnderUI\""];
    const Box& lowest = seen["/BackAwake()\""];
    EXPECT_GE(bar.y, lowest.y + lowest.h - 0.5f);
}

}  // namespace
