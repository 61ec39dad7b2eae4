// The blacksmith played through his controls, headless, as a player would: the
// first meeting leading into a forge and its share post, a repair at the counter,
// and materials placed and then left behind when the player walks away.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

// The fixed seed and clock keep chance and time of day the same from run to run.
const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// A settled player who has met the blacksmith, with the first start's prices,
// three irons and two hard woods.
std::map<std::string, int> Player(const std::map<std::string, int>& changes = {})
{
    std::map<std::string, int> keys = SettledPlayer({{"FirstPlant2", 1}, {"BlackSmithNeedGold", 300},
                                                     {"RepairNeedGold", 50}, {"u_item_2", 3}, {"u_item_8", 2}});
    // Assigned after the defaults, so a test's value replaces the one above, as FirstPlant2 = 0
    // does in the forge test, and a key without a default, such as upd_0, can be added too.
    for (const auto& [k, v] : changes) keys[k] = v;
    return keys;
}

// A final newline adds no empty line, so the size is the number of printed lines. The tests depend
// on this: each text or visible command prints one line, while tap and wait print none, so an
// index follows the order of those commands.
std::vector<std::string> Lines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An absent key becomes -1, which fails the range checks below with a readable message; std::stoi
// would throw on the word "absent".
int Number(const std::string& stored) { return stored == "absent" ? -1 : std::stoi(stored); }

TEST(BlacksmithScenario, TheFirstMeetingOpensTheForgeAndAHammerIsForgedAndShared)
{
    GameSandbox game("blacksmith-forge");
    // FirstPlant2 goes back to 0 so that the first meeting plays; the run has to store it as 1.
    ASSERT_TRUE(game.Prepare(Player({{"FirstPlant2", 0}})));
    // The 13.5 seconds let the meeting play out before its closing message is read. All three
    // material slots are then filled, two with item 2 and one with item 8, before the forge is
    // started.
    GameRun run = game.Play("tap ChoiceUI(2)\nwait 0.7\n"
                            "visible Plant2Atention\nvisible UnderUI\nvisible OpneBlackSmith()\n"
                            "wait 13.5\ntext Massage\nvisible UnderUI\n"
                            "tap OpneBlackSmith()\nwait 0.5\ntext BlackSmithNeedGold\n"
                            "tap ChoiceBlackSmithPickaxe(1)\nwait 0.5\n"
                            "tap OpneBlackSmithBox(0)\nwait 0.1\ntap AddMaterial(2,0)\n"
                            "tap OpneBlackSmithBox(1)\nwait 0.1\ntext BoxItem[2]/ItemCountText\ntap AddMaterial(2,1)\n"
                            "tap OpneBlackSmithBox(2)\nwait 0.1\ntap AddMaterial(8,2)\nwait 0.1\n"
                            "text B_Power\ntext B_Need\n"
                            "tap StartBlackSmith()\nwait 0.2\n"
                            "visible PickaxeInfo\ntext Name\nvisible StartBlackSmith()\n"
                            "tap OnClickTwitterButton()\nwait 0.1\n",
                            kTown + " --log");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    // An assertion and not an expectation, because the lines are indexed up to 11 below.
    ASSERT_EQ(lines.size(), 12u) << run.out;
    EXPECT_EQ(lines[0], "true");   // he notices the newcomer
    EXPECT_EQ(lines[1], "false");  // and the bottom bar waits for the scene
    EXPECT_EQ(lines[2], "false");
    EXPECT_EQ(lines[3], "鍛冶屋を利用できるようになりました!!");
    EXPECT_EQ(lines[4], "true");
    EXPECT_EQ(lines[5], "300");
    EXPECT_EQ(lines[6], "2");  // one iron already lies in slot 0
    EXPECT_EQ(lines[7], "30 - 72");
    EXPECT_EQ(lines[8], "57 - 111");
    EXPECT_EQ(lines[9], "true");
    EXPECT_EQ(lines[10], "ハンマー");
    EXPECT_EQ(lines[11], "false");

    EXPECT_EQ(game.Stored("FirstPlant2"), "1");
    // The player began with one pickaxe, number 0, so the forged one takes number 1 and its values
    // lie under the keys ending in _1.
    EXPECT_EQ(game.Stored("upc_"), "2");
    EXPECT_EQ(game.Stored("upk_1"), "1");
    // The power is drawn by chance, so it is held only to the range the forge showed beforehand,
    // 30 to 72, and not to one value.
    const int power = Number(game.Stored("upp_1"));
    EXPECT_GE(power, 30);
    EXPECT_LE(power, 72);
    // A forged pickaxe starts at full durability, whatever maximum was drawn for it.
    EXPECT_EQ(game.Stored("upd_1"), game.Stored("upmd_1"));
    // The 300 shown as the price has been paid. Two of the three irons and one of the two hard
    // woods are used up, which leaves one of each.
    EXPECT_EQ(game.Stored("u_item_0"), "8700");
    EXPECT_EQ(game.Stored("u_item_2"), "1");
    EXPECT_EQ(game.Stored("u_item_8"), "1");
    EXPECT_EQ(game.Stored("a_BrackSmithCount"), "1");
    // Headless, the share post's link is only written to the log.
    EXPECT_NE(run.err.find("https://twitter.com/intent/tweet?text=DELVERDOM%E3%81%A7"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("&hashtags=%E5%9C%B0%E5%BA%95%E6%8E%A2%E8%A8%AA&hashtags=DELVERDOM"), std::string::npos);
}

TEST(BlacksmithScenario, ARepairFillsThePickaxeForTheFullPrice)
{
    GameSandbox game("blacksmith-repair");
    // Five points of durability are missing, 25 of 30, and the price shown is 50 a point: 5 x 50 =
    // 250, which leaves 150 of the 400 gold.
    ASSERT_TRUE(game.Prepare(Player({{"upd_0", 25}, {"u_item_0", 400}})));
    GameRun run = game.Play("tap ChoiceUI(2)\nwait 0.7\n"
                            "tap OpneRepairBox()\nwait 0.5\ntext RepairProbability\ntext RepairNeedGold\n"
                            "tap OpnePickaxeInfo(0,2)\nwait 0.1\ntext PID\n"
                            "tap RepairButton\nwait 0.1\ntext GoldText\n"
                            "tap CloseRepairBox()\nwait 0.1\nvisible RepairBox\nvisible PickaxeInfo\n"
                            "visible OpneRepairBox()\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_EQ(lines[0], "80%");
    EXPECT_EQ(lines[1], "50");
    EXPECT_EQ(lines[2], "25/30");
    EXPECT_EQ(lines[3], "150");
    EXPECT_EQ(lines[4], "false");
    EXPECT_EQ(lines[5], "false");
    EXPECT_EQ(lines[6], "true");
    // Each of the five points succeeds with the 80% shown, and a failed one lowers the maximum
    // instead. The maximum therefore ends between 25 and 30, with the durability equal to it,
    // while the full price is paid either way.
    const int maximum = Number(game.Stored("upmd_0"));
    EXPECT_GE(maximum, 25);
    EXPECT_LE(maximum, 30);
    EXPECT_EQ(game.Stored("upd_0"), game.Stored("upmd_0"));
    EXPECT_EQ(game.Stored("u_item_0"), "150");
    EXPECT_EQ(game.Stored("a_RipairCount"), "1");
}

TEST(BlacksmithScenario, MaterialsLeftInTheSlotsComeBackWhenThePlayerWalksAway)
{
    GameSandbox game("blacksmith-leave");
    ASSERT_TRUE(game.Prepare(Player()));
    // Played twice, before the player walks away and after he returns, so both counts of item 2
    // are read from the same box.
    const std::string openSlot0 =
        "tap ChoiceUI(2)\nwait 0.7\ntap OpneBlackSmith()\nwait 0.5\ntap ChoiceBlackSmithPickaxe(0)\nwait 0.5\n"
        "tap OpneBlackSmithBox(0)\nwait 0.1\n";
    // With one iron placed the box shows 2 of 3. Starting with only slot 0 filled is refused with
    // a message, and after the visit to another place the box shows 3 again.
    GameRun run = game.Play(openSlot0 + "tap AddMaterial(2,0)\ntap OpneBlackSmithBox(1)\nwait 0.1\n"
                                        "text BoxItem[2]/ItemCountText\n"
                                        "tap StartBlackSmith()\nwait 0.1\ntext Massage\n"
                                        "tap ChoiceUI(3)\nwait 0.7\n" +
                                openSlot0 + "text BoxItem[2]/ItemCountText\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2\n必須素材が選択されていません\n3\n");
    // The save agrees with the screen: no iron was spent and no second pickaxe was made.
    EXPECT_EQ(game.Stored("u_item_2"), "3");
    EXPECT_EQ(game.Stored("upc_"), "1");
}

}  // namespace
