// The forge's draws and bonuses (ForgeRules.h).
#include "town/blacksmith/ForgeRules.h"

#include <cmath>

#include "data/DB.h"
#include "engine/Random.h"

namespace {

// The most a material can add to a value. The forge draws over [min, max + 1),
// which gives the minimum alone where a material's maximum lies below it.
int HighestDraw(int min, int max) { return max < min ? min : max; }

}  // namespace

// Lowest, Highest and Draw all finish here, so the preview and the forged result are scaled alike.
// The correction is applied once to the finished sums. `kind` indexes the tables unchecked, so
// callers must pass a valid one.
PickaxeValues ForgeRules::Scaled(int kind, const PickaxeValues& sums) const
{
    const DB& t = tables_;
    return {t.PickaxePowerCorrection[kind] * sums.power, t.PickaxeQualityCorrection[kind] * sums.quality,
            t.PickaxeNeedCorrection[kind] * sums.need, t.PickaxeDurableCorrection[kind] * sums.durable};
}

PickaxeValues ForgeRules::Lowest(int kind, const std::vector<int>& materials) const
{
    const DB& t = tables_;
    PickaxeValues sum;
    // An empty slot's 0 is not skipped: it reads entry 0 of each table like a real item.
    for (int item : materials) {
        sum.power += t.ItemPowerMin[item];
        sum.quality += t.ItemQualityMin[item];
        sum.need += t.ItemNeedMin[item];
        sum.durable += t.ItemDurableMin[item];
    }
    return Scaled(kind, sum);
}

PickaxeValues ForgeRules::Highest(int kind, const std::vector<int>& materials) const
{
    const DB& t = tables_;
    PickaxeValues sum;
    for (int item : materials) {
        // A range of 5 to 3 counts as 5 here, as it does in Draw, so no sum falls below the one in
        // Lowest.
        sum.power += HighestDraw(t.ItemPowerMin[item], t.ItemPowerMax[item]);
        sum.quality += HighestDraw(t.ItemQualityMin[item], t.ItemQualityMax[item]);
        sum.need += HighestDraw(t.ItemNeedMin[item], t.ItemNeedMax[item]);
        sum.durable += HighestDraw(t.ItemDurableMin[item], t.ItemDurableMax[item]);
    }
    return Scaled(kind, sum);
}

PickaxeValues ForgeRules::Draw(int kind, const std::vector<int>& materials, eng::Random& rand) const
{
    const DB& t = tables_;
    PickaxeValues sum;
    for (int item : materials) {
        // The upper bound is exclusive, so + 1 lets the maximum come up: 2 to 5 is drawn as
        // Range(2, 6). Reordering these calls would hand the values different draws from the same
        // generator state.
        sum.power += rand.Range(t.ItemPowerMin[item], t.ItemPowerMax[item] + 1);
        sum.quality += rand.Range(t.ItemQualityMin[item], t.ItemQualityMax[item] + 1);
        sum.need += rand.Range(t.ItemNeedMin[item], t.ItemNeedMax[item] + 1);
        sum.durable += rand.Range(t.ItemDurableMin[item], t.ItemDurableMax[item] + 1);
    }
    return Scaled(kind, sum);
}

int ForgeRules::ArtifactBonus(int base, int tenPercent, int fivePercent)
{
    // The percentages add up and do not compound: two of the first and one of the second give
    // 0.25, so a base of 200 earns 50.
    const float factor = static_cast<float>(tenPercent) * 0.1f + static_cast<float>(fivePercent) * 0.05f;
    const float bonus = factor * static_cast<float>(base);
    // The cast alone would cut 7.6 to 7; rounding first gives 8.
    return static_cast<int>(std::nearbyint(bonus));  // the default rounding takes halves to even
}

// Each bonus comes from the drawn value itself. With a factor of 0.25, a drawn power of 200
// becomes 250 and a drawn need of 200 becomes 150.
PickaxeValues ForgeRules::WithArtifacts(const PickaxeValues& drawn, const ForgeArtifacts& held)
{
    return {drawn.power + ArtifactBonus(drawn.power, held.power10, held.power5),
            drawn.quality + ArtifactBonus(drawn.quality, held.quality10, held.quality5),
            drawn.need - ArtifactBonus(drawn.need, held.need10, held.need5),
            drawn.durable + ArtifactBonus(drawn.durable, held.durable10, held.durable5)};
}
