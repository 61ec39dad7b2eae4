// The level curve and each level's bonuses. Levels 0 to 99 are reachable; key 100
// exists only as the upper bound of level 99 and is never a level itself.
#include "data/DataTables.h"

namespace {

constexpr int kTopKey = 100;

// The experience bound curve.
constexpr int Curve(int n) { return 10 * (n * n + n + 1); }

}  // namespace

// Level L covers the totals above LevelEXP[L] up to LevelEXP[L + 1]. Keys 79 to
// 95 lag one step behind the curve, so key 79 repeats key 78 and level 78 can
// never be reached; the curve catches up again at key 96.
void DataTables::DicLevelEXP()
{
    LevelEXP = {};
    LevelEXP.Add(0, 0);
    for (int key = 1; key < kTopKey; ++key) {
        const bool lagging = key >= 79 && key <= 95;
        LevelEXP.Add(key, lagging ? Curve(key - 1) : Curve(key));
    }
    LevelEXP.Add(kTopKey, 300000);
}

// One extra point of strike power every ten levels.
void DataTables::DicLevelPower()
{
    LevelPower = {};
    for (int level = 0; level < kTopKey; ++level) LevelPower.Add(level, level / 10);
    LevelPower.Add(kTopKey, 20);
}

// One extra point of find quality per level.
void DataTables::DicLevelQuality()
{
    LevelQuality = {};
    for (int level = 0; level < kTopKey; ++level) LevelQuality.Add(level, level);
    LevelQuality.Add(kTopKey, 300);
}

// Extra dig points at the start of a dig: 10 at level 1, then 20 per level above 1.
void DataTables::DicLevelPoint()
{
    LevelPoint = {};
    LevelPoint.Add(0, 0);
    LevelPoint.Add(1, 10);
    for (int level = 2; level < kTopKey; ++level) LevelPoint.Add(level, 20 * (level - 1));
    LevelPoint.Add(kTopKey, 4000);
}
