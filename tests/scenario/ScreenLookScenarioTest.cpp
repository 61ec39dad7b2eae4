// What the player sees, read from the game's own screenshots: the ending's drift
// over the town without a room's edge cutting the view, a used supply card that
// says only that it is used, a banner that stays its full time after another, and
// the play record typed cleanly when it is opened again while it types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "Shot.h"

namespace {

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// The columns of the shot where the picture changes sharply from one column to the
// next over more than half the rows from `top` down: the straight edge of a backdrop
// standing against another. Lamp posts and hills change over far fewer rows.
std::vector<int> SeamColumns(const Shot& shot, int top)
{
    std::vector<int> seams;
    for (int x = 0; x + 1 < shot.Width(); ++x) {
        int sharp = 0, rows = 0;
        for (int y = top; y < shot.Height(); y += 2, ++rows) sharp += shot.Distance(x, y, x + 1, y) > 60;
        if (sharp * 2 > rows) seams.push_back(x);
    }
    return seams;
}

TEST(ScreenLook, TheEndingDriftsOverTheTownWithoutARoomsEdgeCuttingTheView)
{
    GameSandbox game("look-ending");
    ASSERT_TRUE(game.Prepare(SettledPlayer({{"FirstPlant2", 1}, {"u_artifact_reward", 7}})));
    // The clear event ends 26 s after the guild opens; the records and the drift
    // begin 4 s later and the camera crosses the facilities over the next 20 s.
    const std::vector<int> moments{33, 35, 37, 39, 41, 44, 48, 52};
    std::string script = "tap ChoiceUI(1)\n";
    int at = 0;
    for (int t : moments) {
        script += "wait " + std::to_string(t - at) + "\nscreenshot " + game.File("drift-" + std::to_string(t) + ".png") +
                  "\n";
        at = t;
    }
    script += "visible TopUI\nvisible UnderUI\n";
    GameRun run = game.Play(script, kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "false\nfalse\n") << "the bars stay away over the ending";
    for (int t : moments) {
        Shot shot(game.File("drift-" + std::to_string(t) + ".png"));
        ASSERT_TRUE(shot.Read()) << t;
        // Below the narration box, which stands on its own.
        const std::vector<int> seams = SeamColumns(shot, 760);
        EXPECT_TRUE(seams.empty()) << "a straight edge down the view " << t << " s in, at x = " << seams.front();
    }
}

TEST(ScreenLook, AUsedSupplyCardSaysOnlyThatItIsUsed)
{
    GameSandbox game("look-used-card");
    // The tool supply was taken an hour ago: its card is closed for eleven more.
    ASSERT_TRUE(game.Prepare(SettledPlayer({{"Pickaxe_year", 2027}, {"Pickaxe_month", 1}, {"Pickaxe_day", 1},
                                            {"Pickaxe_hour", 9}, {"Pickaxe_minute", 0}, {"Pickaxe_second", 0}})));
    const std::string path = game.File("guild.png");
    GameRun run = game.Play("tap ChoiceUI(1)\nwait 1\nvisible PickaxeGuard\ntext PickaxeGuard\nscreenshot " + path + "\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "true\n受取済み\n");
    Shot shot(path);
    ASSERT_TRUE(shot.Read());
    // The card stands at (40, 1232), 320 x 212; the offer's own words ran along
    // its foot, where the used face has nothing but its even ground.
    for (int y = 1232 + 180; y < 1232 + 204; ++y)
        for (int x = 40 + 24; x < 40 + 296; ++x)
            ASSERT_LE(shot.Distance(x, y, 40 + 24, y), 12) << "the offer's words show through at (" << x << ", " << y << ")";
}

TEST(ScreenLook, ABannerShownSoonAfterAnotherStaysItsFullTime)
{
    GameSandbox game("look-banner");
    ASSERT_TRUE(game.Prepare(SettledPlayer({{"u_ticket", 0}})));
    const std::string during = game.File("during.png"), after = game.File("after.png");
    // Two refusals a second apart; 1.2 s after the second its banner is still up,
    // 2.2 s after it is gone.
    GameRun run = game.Play("tap ChoiceUI(5)\nwait 1\ntap MapInfo[0]/StartDig(1)\nwait 1\ntap MapInfo[0]/StartDig(1)\n"
                            "wait 1.2\nvisible Massage\nscreenshot " + during + "\nwait 1\nvisible Massage\nscreenshot " +
                                after + "\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "true\nfalse\n");
    Shot up(during), gone(after);
    ASSERT_TRUE(up.Read() && gone.Read());
    EXPECT_GT(up.ShareDiffering(gone, 40, 820, 1000, 176), 0.3) << "the banner is on screen, not only marked shown";
}

TEST(ScreenLook, ThePlayRecordOpenedAgainWhileItTypesReadsAsIfOpenedOnce)
{
    GameSandbox again("look-record-again"), once("look-record-once");
    const std::string reopened = again.File("record.png"), single = once.File("record.png");
    GameRun a = again.Play("tap TapDig()\nwait 1\ntap OpnePlayData()\nwait 0.2\ntap ClosePlayData()\n"
                           "tap OpnePlayData()\nwait 1.2\nscreenshot " + reopened + "\n");
    GameRun b = once.Play("tap TapDig()\nwait 1.2\ntap OpnePlayData()\nwait 1.2\nscreenshot " + single + "\n");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    Shot left(reopened), right(single);
    ASSERT_TRUE(left.Read() && right.Read());
    // The nine rows of the card centred on the screen.
    EXPECT_LT(left.ShareDiffering(right, 110, 460, 860, 986), 0.001) << "the rows differ from a single opening's";
}

}  // namespace
