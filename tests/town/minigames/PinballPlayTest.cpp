// Whole pinball games under the board's physics, launched at many moments of the
// ball's shuttle: each ends in a goal, pays what the board showed, and between
// them the games reach every multiplier.
#include <gtest/gtest.h>

#include <set>

#include "MiniGameFixture.h"

namespace {

TEST(PinballPlay, EveryLaunchEndsInAGoalThatPaysTheScore)
{
    std::set<int> multipliers;
    for (int wait = 0; wait < 36; ++wait) {
        MiniGameFixture f;
        const int gold = f.user->u_item[0];
        f.part->PinBallStart(1);
        for (int i = 0; i < 2 + wait; ++i) f.Frame();
        f.Press();
        const double seconds = f.PlayOut(90);
        ASSERT_EQ(f.Ball(), nullptr) << "launched after " << wait << " frames, still rolling";
        EXPECT_GT(seconds, 0.5);
        EXPECT_EQ(f.user->u_item[0], gold + f.part->PinBallPoint);
        const std::string result = f.Text(f.part->PinBallResultText);
        for (int x = 1; x <= 3; ++x)
            if (result.rfind("×" + std::to_string(x), 0) == 0) multipliers.insert(x);
    }
    EXPECT_EQ(multipliers, (std::set<int>{1, 2, 3}));
}

}  // namespace
