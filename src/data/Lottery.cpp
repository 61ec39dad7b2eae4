// The two lotteries of the mine: which block kind fills a cell (per mine) and what
// a broken block yields (per block kind). Both walk a table of weights in its
// insertion order, so the order the tables were written in is part of the odds.
#include <algorithm>
#include <string>

#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

constexpr int kStageCount = 12;
constexpr int kBlockKindCount = 61;  // drop tables 1-61; kind 0 has none

// Sums and walks in single precision: the odds were tuned with float arithmetic,
// and a draw of exactly 1 running off the end is part of them (it yields 0).
template <class WeightOf>
int Draw(const IntTable& weights, float unit, WeightOf weightOf)
{
    float sum = 0.0f;
    for (const auto& [key, weight] : weights) sum += static_cast<float>(weightOf(key, weight));
    float rest = sum * unit;
    for (const auto& [key, weight] : weights) {
        const float w = static_cast<float>(weightOf(key, weight));
        if (rest < w) return key;
        rest -= w;
    }
    return 0;
}

}  // namespace

eng::Random& DB::Rand() const { return random_ ? *random_ : GetEngine().Rand(); }

int DB::WeightedDraw(const IntTable& weights, float unit)
{
    return Draw(weights, unit, [](int, int weight) { return weight; });
}

int DB::Lotttery(int Stage)
{
    if (Stage < 1 || Stage > kStageCount) return 0;
    return WeightedDraw(StageTable(Stage), Rand().Value());
}

// A better find quality thins out only the no-drop entry, down to a weight of 1,
// for the length of this one draw (the shared table itself is never changed).
int DB::ItemLotttery(int BlockNumber, int Quality)
{
    if (BlockNumber < 1 || BlockNumber > kBlockKindCount) return 0;
    const IntTable& table = DropTable(BlockNumber);
    const int thinned = std::max(table[NoDropKey] - Quality, 1);
    return Draw(table, Rand().Value(), [thinned](int key, int weight) { return key == NoDropKey ? thinned : weight; });
}
