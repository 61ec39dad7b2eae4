// The three pickaxe kinds: their names, the multipliers the blacksmith applies to
// the values drawn from a new pickaxe's materials, and the item kind each main
// material slot of the forge takes.
#include "data/DataTables.h"

namespace {

struct PickaxeRow {
    int kind;
    const char* name;
    int power, quality, need, durable;  // multipliers of the drawn material values
};

// The pickaxe finds the most, the hammer breaks blocks fastest, the shovel lasts
// longest and costs the fewest dig points.
constexpr PickaxeRow kPickaxes[] = {
    //  kind  name        power quality need durability
    {0, "ピッケル", 2, 7, 3, 2},
    {1, "ハンマー", 6, 2, 3, 2},
    {2, "シャベル", 1, 2, 1, 8},
};

}  // namespace

void DataTables::DicPickaxeName()
{
    PickaxeName = {};
    for (const PickaxeRow& p : kPickaxes) PickaxeName.Add(p.kind, p.name);
}

void DataTables::PickaxeCorrections()
{
    PickaxePowerCorrection = {};
    PickaxeQualityCorrection = {};
    PickaxeNeedCorrection = {};
    PickaxeDurableCorrection = {};
    for (const PickaxeRow& p : kPickaxes) PickaxePowerCorrection.Add(p.kind, p.power);
    for (const PickaxeRow& p : kPickaxes) PickaxeQualityCorrection.Add(p.kind, p.quality);
    for (const PickaxeRow& p : kPickaxes) PickaxeNeedCorrection.Add(p.kind, p.need);
    for (const PickaxeRow& p : kPickaxes) PickaxeDurableCorrection.Add(p.kind, p.durable);
}

// The forge's recipe, main material slot to the item kind it takes: two ores and
// one wood. The three sub material slots take anything.
void DataTables::DicBlackSmithRecipe()
{
    BlackSmithMaterial = {
        {0, 0},  // ore
        {1, 0},  // ore
        {2, 1},  // wood
    };
}
