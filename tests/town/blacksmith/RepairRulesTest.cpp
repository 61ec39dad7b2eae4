// The repair's price and chance, without a scene.
#include <gtest/gtest.h>

#include "../../support/ScriptedRandom.h"
#include "town/blacksmith/RepairRules.h"

namespace {

TEST(RepairRules, TheRepairArtifactsAddOneTwoAndThreePointsEach)
{
    // The base chance is 80. Two of the first kind and three of the third add 2 x 1 + 3 x 3 = 11,
    // which makes 91.
    EXPECT_EQ(RepairRules::Chance(0, 0, 0), 80);
    EXPECT_EQ(RepairRules::Chance(1, 1, 1), 86);
    EXPECT_EQ(RepairRules::Chance(2, 0, 3), 91);
}

TEST(RepairRules, EveryMissingPointIsPaidWhateverTheDrawsGive)
{
    EXPECT_EQ(RepairRules::Price(12, 50), 600);
    EXPECT_EQ(RepairRules::Price(0, 50), 0);
    // The product exceeds what 32 bits can hold, so the factors must be widened before they are
    // multiplied.
    EXPECT_EQ(RepairRules::Price(2000000000, 50), 100000000000LL) << "formed in 64 bits";
}

TEST(RepairRules, APointTakesUnlessItsDrawExceedsTheChance)
{
    ScriptedRandom rand;
    // Against a chance of 80, the draws 80 and 1 restore a point while 81 and 99 lose one; a draw
    // equal to the chance still succeeds.
    rand.next = {80, 81, 1, 99};
    const RepairOutcome outcome = RepairRules::Roll(4, 80, rand);
    EXPECT_EQ(outcome.restored, 2);
    EXPECT_EQ(outcome.lost, 2);
    // One draw a point, each a whole number from 1 up to 100.
    EXPECT_EQ(rand.asked, (std::vector<std::pair<int, int>>(4, {1, 100})));
    EXPECT_EQ(RepairRules::Roll(0, 80, rand).restored, 0);
    EXPECT_EQ(rand.asked.size(), 4u) << "nothing missing draws nothing";
}

}  // namespace
