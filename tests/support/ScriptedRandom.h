// A random source for tests: integer draws come from `next` while it holds
// values, else from a seeded source, and every integer range asked for is kept.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "engine/Random.h"

class ScriptedRandom final : public eng::Random {
public:
    std::deque<int> next;
    std::vector<std::pair<int, int>> asked;  // every integer range drawn from, in order

    float Value() override { return seeded_.Value(); }
    int Range(int min, int max) override
    {
        asked.emplace_back(min, max);
        if (next.empty()) return seeded_.Range(min, max);
        const int v = next.front();
        next.pop_front();
        return v;
    }
    float Range(float min, float max) override { return seeded_.Range(min, max); }

private:
    eng::SeededRandom seeded_{7};
};
