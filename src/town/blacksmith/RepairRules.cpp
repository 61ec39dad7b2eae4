// The repair's price and chance (RepairRules.h).
#include "town/blacksmith/RepairRules.h"

#include "engine/Random.h"
#include "player/Amount.h"

// Holding two, one and one gives 80 + 2 + 2 + 3 = 87.
int RepairRules::Chance(int plusOne, int plusTwo, int plusThree)
{
    return kBaseChance + plusOne + 2 * plusTwo + 3 * plusThree;
}

long long RepairRules::Price(int missing, int perPoint) { return Cost(perPoint, missing); }

RepairOutcome RepairRules::Roll(int missing, int chance, eng::Random& rand)
{
    RepairOutcome outcome;
    // Restored and lost add up to `missing`; at zero or below, both stay 0.
    for (int point = 0; point < missing; ++point) {
        // At chance 80, draws 81 to 99 fail.
        if (rand.Range(1, 100) > chance) outcome.lost += 1;
        else outcome.restored += 1;
    }
    return outcome;
}
