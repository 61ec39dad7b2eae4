// The guide's map and the departure: one button per open mine however often the
// guide is entered, mine 1's panel on entry, and the lantern cost of a departure.
#include <gtest/gtest.h>

#include "../TownFixture.h"
#include "mine/DigController.h"
#include "town/guide/MapButtonPrefab.h"

namespace {

// Counts the button components found in the whole scene rather than those in one list, so buttons
// left over from an earlier entry would be counted too. The cast to void only keeps the unused
// loop variable from raising a warning.
int MapButtons(TownFixture& f)
{
    int n = 0;
    for (MapButtonPrefab* b : f.engine.ActiveScene().FindAll<MapButtonPrefab>()) (void)b, ++n;
    return n;
}

// Mine 1 needs no artifact, so the number of buttons is one more than the number of map artifacts
// held.
TEST(TownMap, EachEntryRebuildsOneButtonPerOpenMine)
{
    struct Case {
        std::vector<int> maps;  // map artifacts held (35 opens mine 2, ... 45 mine 12)
        int buttons;
    } cases[] = {{{}, 1}, {{35, 36}, 3}, {{35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45}, 12}};
    for (const Case& c : cases) {
        auto save = SettledSave();
        for (int a : c.maps) save["u_artifact_" + std::to_string(a)] = 1;
        TownFixture f(save);
        // Enters three times without leaving the fixture: buttons that piled up would read 3, 6, 9
        // for the save with two map artifacts instead of 3 each time.
        for (int entry = 0; entry < 3; ++entry) {
            f.town->ChoiceUI(5);
            f.Frame();
            EXPECT_EQ(MapButtons(f), c.buttons) << "entry " << entry;
        }
        EXPECT_TRUE(f.Shown(f.guide->MapInfo[0]));
        EXPECT_TRUE(f.Shown("MapButton[0]"));
        // Every mine without a button carries a lock in its place.
        int locks = 0;
        for (int k = 0; k < 12; ++k) {
            eng::SceneObject* lock = f.Object("MapLock[" + std::to_string(k) + "]");
            // Ends the test here if the lock is missing, since the next line follows the pointer.
            ASSERT_NE(lock, nullptr);
            const bool locked = lock->FindChild("Plate")->ActiveInHierarchy();
            // Exactly one of the two must show for each mine: both or neither fails. With
            // artifacts 35 and 36, indexes 0 to 2 have buttons and the other 9 have locks.
            EXPECT_NE(locked, f.Shown("MapButton[" + std::to_string(k) + "]")) << "mine " << k + 1;
            locks += locked;
        }
        EXPECT_EQ(locks, 12 - c.buttons);
    }
}

TEST(TownMap, EachMinesPanelCallsItTheWayTheMineDoes)
{
    TownFixture f;
    f.town->ChoiceUI(5);
    f.Frame();
    // Panels are indexed from 0 and mines are numbered from 1, so index 4 must read as the fifth
    // mine.
    EXPECT_EQ(f.Object("MapInfo[4]")->FindChild("Number")->Get<eng::Label>()->text, "第5鉱山");
}

TEST(TownMap, AMapButtonShowsItsMinesPanelAndTheGuideAsks)
{
    auto save = SettledSave();
    // Artifact 35 is left out on purpose: mine 3 opens while mine 2 stays shut, so the button's
    // index must follow the mine and not its place among the open ones.
    save["u_artifact_36"] = 1;  // opens mine 3
    TownFixture f(save);
    f.town->ChoiceUI(5);
    f.Run(0.5);  // the greeting first
    // OpneInfo takes the mine's number, 3, while the button and the panel of the same mine have
    // index 2.
    f.Object("MapButton[2]")->Get<MapButtonPrefab>()->OpneInfo(3);
    f.Run(0.5);
    EXPECT_FALSE(f.Shown(f.guide->MapInfo[0]));
    EXPECT_TRUE(f.Shown(f.guide->MapInfo[2]));
    EXPECT_EQ(f.Text(f.guide->view.speech), "そこへ行きたいのかい？");
}

// The cost depends on the mine: mine 1 takes all 10 lanterns, mine 12 takes 25 - 5 = 20. The
// counter's name uses the index from 0, so mine 12 counts in a_Map11Count.
TEST(TownMap, ADeparturePaysTheLanternsAndCountsTheMine)
{
    struct Case {
        int mine, tickets, left;
        const char* counter;
    } cases[] = {{1, 10, 0, "a_Map0Count"}, {12, 25, 5, "a_Map11Count"}};
    for (const Case& c : cases) {
        auto save = SettledSave();
        save["u_ticket"] = c.tickets;
        TownFixture f(save);
        // Stage is static and outlives the fixture, so it is reset to keep one case's mine from
        // passing for the next one's.
        DigController::Stage = 0;
        f.guide->StartDig(c.mine);
        EXPECT_EQ(f.prefs.GetInt("u_ticket"), c.left);
        EXPECT_EQ(f.prefs.GetInt(c.counter), 1);
        EXPECT_EQ(DigController::Stage, c.mine);
        // The payment, the count and the stage are already in place before this frame; the scene's
        // name is checked only after it.
        f.Frame();
        EXPECT_EQ(f.engine.ActiveScene().Name(), "Dig");
    }
}

TEST(TownMap, TooFewLanternsRefuseTheDepartureAndChangeNothing)
{
    auto save = SettledSave();
    // One lantern short of mine 1's cost of 10.
    save["u_ticket"] = 9;
    TownFixture f(save);
    f.guide->StartDig(1);
    EXPECT_EQ(f.Banner(), "ランタンが足りません!!");
    EXPECT_EQ(f.town->Massage->Get<SystemMassage>()->Text->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(f.prefs.GetInt("u_ticket"), 9);
    EXPECT_EQ(f.prefs.GetInt("a_Map0Count"), 0);
    // Runs the same frame that brings up the dig scene after a paid departure, so a scene change
    // requested by mistake would show.
    f.Frame();
    EXPECT_EQ(f.engine.ActiveScene().Name(), "Main");
}

}  // namespace
