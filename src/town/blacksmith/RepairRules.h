// RepairRules: what a repair costs and how it turns out, apart from the counter.
// The price is a fixed amount for every missing point of durability, paid in
// full; each point is restored only with the repair chance, and each point that
// fails costs the pickaxe one point of its maximum for good.
#pragma once

namespace eng {
class Random;
}

struct RepairOutcome {
    int restored = 0;  // points that took
    int lost = 0;      // points of maximum durability lost
};

class RepairRules {
public:
    // The chance of each point without repair artifacts, in percent.
    static constexpr int kBaseChance = 80;

    // The chance in percent with the repair artifacts held: each of the three
    // effects adds one, two and three points per artifact.
    static int Chance(int plusOne, int plusTwo, int plusThree);
    // The price of restoring `missing` points at `perPoint` gold each, formed in 64
    // bits so that no price and count overflow.
    static long long Price(int missing, int perPoint);
    // Draws each of the `missing` points in turn: it takes when a whole number
    // drawn from 1 up to (not including) 100 does not exceed `chance`.
    static RepairOutcome Roll(int missing, int chance, eng::Random& rand);
};
