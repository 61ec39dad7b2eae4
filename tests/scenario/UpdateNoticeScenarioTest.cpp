// The update notice played through the controls over several starts of one save: a
// newcomer's first visit tells the story and nothing else, the next start tells of
// the update once, and no start after that.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"

namespace {

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

TEST(UpdateNoticeScenario, ANewcomerSeesTheNoticeOnTheStartAfterTheOpeningAndNeverAgain)
{
    GameSandbox game("update-notice");
    // Nothing of a game yet but three irons and two hard woods to forge with.
    ASSERT_TRUE(game.Prepare({{"u_item_2", 3}, {"u_item_8", 2}}));

    // The opening (22.5 s), the guild's first visit (45 s), the blacksmith's (14 s),
    // then a forge, which sets the town up again.
    GameRun first = game.Play("wait 23\nvisible UpdateNoticeObj\nwait 46\n"
                              "tap ChoiceUI(2)\nwait 15\n"
                              "tap OpneBlackSmith()\nwait 0.5\ntap ChoiceBlackSmithPickaxe(1)\nwait 0.5\n"
                              "tap OpneBlackSmithBox(0)\nwait 0.1\ntap AddMaterial(2,0)\n"
                              "tap OpneBlackSmithBox(1)\nwait 0.1\ntap AddMaterial(2,1)\n"
                              "tap OpneBlackSmithBox(2)\nwait 0.1\ntap AddMaterial(8,2)\nwait 0.1\n"
                              "tap StartBlackSmith()\nwait 0.5\n"
                              "visible PickaxeInfo\nvisible UpdateNoticeObj\nvisible OpningTextBox\n",
                              kTown);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "false\ntrue\nfalse\nfalse\n");
    EXPECT_EQ(game.Stored("upc_"), "2");  // the forge was done
    EXPECT_EQ(game.Stored("FirstAwakeMain"), "1");
    EXPECT_EQ(game.Stored("u_update_time"), "absent");  // nothing acknowledged yet

    GameRun second = game.Play("wait 0.2\nvisible UpdateNoticeObj\ntap UpdateNoticeClose()\nwait 0.1\n"
                               "visible UpdateNoticeObj\n",
                               kTown);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "true\nfalse\n");
    EXPECT_EQ(game.Stored("u_update_time"), "1");

    GameRun third = game.Play("wait 0.2\nvisible UpdateNoticeObj\n", kTown);
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.out, "false\n");
    EXPECT_EQ(game.Stored("u_update_time"), "1");
}

}  // namespace
