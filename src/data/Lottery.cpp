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

constexpr IntTable DB::*kStageTables[kStageCount] = {
    &DB::StageBlock_0, &DB::StageBlock_1, &DB::StageBlock_2,  &DB::StageBlock_3,
    &DB::StageBlock_4, &DB::StageBlock_5, &DB::StageBlock_6,  &DB::StageBlock_7,
    &DB::StageBlock_8, &DB::StageBlock_9, &DB::StageBlock_10, &DB::StageBlock_11,
};

constexpr IntTable DB::*kDropTables[kBlockKindCount + 1] = {
    &DB::ItemLottery0,  &DB::ItemLottery1,  &DB::ItemLottery2,  &DB::ItemLottery3,  &DB::ItemLottery4,
    &DB::ItemLottery5,  &DB::ItemLottery6,  &DB::ItemLottery7,  &DB::ItemLottery8,  &DB::ItemLottery9,
    &DB::ItemLottery10, &DB::ItemLottery11, &DB::ItemLottery12, &DB::ItemLottery13, &DB::ItemLottery14,
    &DB::ItemLottery15, &DB::ItemLottery16, &DB::ItemLottery17, &DB::ItemLottery18, &DB::ItemLottery19,
    &DB::ItemLottery20, &DB::ItemLottery21, &DB::ItemLottery22, &DB::ItemLottery23, &DB::ItemLottery24,
    &DB::ItemLottery25, &DB::ItemLottery26, &DB::ItemLottery27, &DB::ItemLottery28, &DB::ItemLottery29,
    &DB::ItemLottery30, &DB::ItemLottery31, &DB::ItemLottery32, &DB::ItemLottery33, &DB::ItemLottery34,
    &DB::ItemLottery35, &DB::ItemLottery36, &DB::ItemLottery37, &DB::ItemLottery38, &DB::ItemLottery39,
    &DB::ItemLottery40, &DB::ItemLottery41, &DB::ItemLottery42, &DB::ItemLottery43, &DB::ItemLottery44,
    &DB::ItemLottery45, &DB::ItemLottery46, &DB::ItemLottery47, &DB::ItemLottery48, &DB::ItemLottery49,
    &DB::ItemLottery50, &DB::ItemLottery51, &DB::ItemLottery52, &DB::ItemLottery53, &DB::ItemLottery54,
    &DB::ItemLottery55, &DB::ItemLottery56, &DB::ItemLottery57, &DB::ItemLottery58, &DB::ItemLottery59,
    &DB::ItemLottery60, &DB::ItemLottery61,
};

// Puts a drop table's no-drop weight back when the draw is over, however it ends.
class NoDropRestore {
public:
    NoDropRestore(IntTable& table, int weight) : table_(table), weight_(weight) {}
    NoDropRestore(const NoDropRestore&) = delete;
    NoDropRestore& operator=(const NoDropRestore&) = delete;
    ~NoDropRestore() { table_.Set(DB::NoDropKey, weight_); }

private:
    IntTable& table_;
    int weight_;
};

}  // namespace

IntTable& DB::StageTable(int stage)
{
    if (stage < 1 || stage > kStageCount) throw eng::KeyError("no stage table for stage " + std::to_string(stage));
    return this->*kStageTables[stage - 1];
}

IntTable& DB::DropTable(int blockKind)
{
    if (blockKind < 1 || blockKind > kBlockKindCount)
        throw eng::KeyError("no drop table for block kind " + std::to_string(blockKind));
    return this->*kDropTables[blockKind];
}

eng::Random& DB::Rand() const { return random_ ? *random_ : GetEngine().Rand(); }

// Sums and walks in single precision: the odds were tuned with float arithmetic,
// and a draw of exactly 1 running off the end is part of them (it yields 0).
int DB::WeightedDraw(const IntTable& weights, float unit)
{
    float sum = 0.0f;
    for (const auto& [key, weight] : weights) sum += static_cast<float>(weight);
    float rest = sum * unit;
    for (const auto& [key, weight] : weights) {
        if (rest < static_cast<float>(weight)) return key;
        rest -= static_cast<float>(weight);
    }
    return 0;
}

int DB::Lotttery(int Stage)
{
    if (Stage < 1 || Stage > kStageCount) return 0;
    return WeightedDraw(StageTable(Stage), Rand().Value());
}

// A better find quality thins out only the no-drop entry, down to a weight of 1,
// for the length of this one draw.
int DB::ItemLotttery(int BlockNumber, int Quality)
{
    if (BlockNumber < 1 || BlockNumber > kBlockKindCount) return 0;
    IntTable& table = DropTable(BlockNumber);
    const int noDrop = table[NoDropKey];
    NoDropRestore restore(table, noDrop);
    table.Set(NoDropKey, std::max(noDrop - Quality, 1));
    return WeightedDraw(table, Rand().Value());
}
