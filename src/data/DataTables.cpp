// The registry's build order, the run's one copy of the tables, and the lookups of
// the stage and drop tables by number.
#include <memory>
#include <string>
#include <utility>

#include "data/DataTables.h"

namespace {

// The tables as the game ships them, built at the first use.
const DataTables& RunTables()
{
    static const DataTables tables = [] {
        DataTables built;
        built.DicSetUp();
        return built;
    }();
    return tables;
}

// A test's changed copy, while a TablesOverride lives.
std::unique_ptr<DataTables>& OverrideSlot()
{
    static std::unique_ptr<DataTables> slot;
    return slot;
}

const DataTables* ActiveTables()
{
    const auto& changed = OverrideSlot();
    return changed ? changed.get() : &RunTables();
}

}  // namespace

// Each builder starts its table afresh, so building twice gives the same tables.
// DropBarance scales the finished drop tables and so must follow them.
void DataTables::DicSetUp()
{
    DicStageBlock_0();
    DicStageBlock_1();
    DicStageBlock_2();
    DicStageBlock_3();
    DicStageBlock_4();
    DicStageBlock_5();
    DicStageBlock_6();
    DicStageBlock_7();
    DicStageBlock_8();
    DicStageBlock_9();
    DicStageBlock_10();
    DicStageBlock_11();
    DicStageNeedTicket();
    DicItemLottery1();
    DicItemLottery2();
    DicItemLottery3();
    DicItemLottery4();
    DicItemLottery5();
    DicItemLottery6();
    DicItemLottery7();
    DicItemLottery8();
    DicItemLottery9();
    DicItemLottery10();
    DicItemLottery11();
    DicItemLottery12();
    DicItemLottery13();
    DicItemLottery14();
    DicItemLottery15();
    DicItemLottery16();
    DicItemLottery17();
    DicItemLottery18();
    DicItemLottery19();
    DicItemLottery20();
    DicItemLottery21();
    DicItemLottery22();
    DicItemLottery23();
    DicItemLottery24();
    DicItemLottery25();
    DicItemLottery26();
    DicItemLottery27();
    DicItemLottery28();
    DicItemLottery29();
    DicItemLottery30();
    DicItemLottery31();
    DicItemLottery32();
    DicItemLottery33();
    DicItemLottery34();
    DicItemLottery35();
    DicItemLottery36();
    DicItemLottery37();
    DicItemLottery38();
    DicItemLottery39();
    DicItemLottery40();
    DicItemLottery41();
    DicItemLottery42();
    DicItemLottery43();
    DicItemLottery44();
    DicItemLottery45();
    DicItemLottery46();
    DicItemLottery47();
    DicItemLottery48();
    DicItemLottery49();
    DicItemLottery50();
    DicItemLottery51();
    DicItemLottery52();
    DicItemLottery53();
    DicItemLottery54();
    DicItemLottery55();
    DicItemLottery56();
    DicItemLottery57();
    DicItemLottery58();
    DicItemLottery59();
    DicItemLottery60();
    DicItemLottery61();
    DicGoldLoteMin();
    DicGoldLoteMax();
    DicPickaxeName();
    DicMassageList();
    DicScrollName();
    DicScrollInfo();
    DicScrollRecipe();
    DicItemName();
    DicItemRare();
    DicItemKind();
    DicItemInfo();
    DicItemKindName();
    DicItemRareName();
    DicBlockDurable();
    DicBlackSmithRecipe();
    DicItemMaterialsSetUp();
    DicArtifactName();
    DicArtifactRare();
    DicArtifactEffect();
    DicArtifactEffectInfo();
    DicArtifactRewardCount();
    DicArtifactReward();
    DicStoryText();
    DicOpningText();
    PickaxeCorrections();
    DicLevelEXP();
    DicLevelPower();
    DicLevelQuality();
    DicLevelPoint();
    DropBarance();
    DicPlant1MassageList();
    DicPlant2MassageList();
    DicPlant4MassageList();
    DicPlant5MassageList();
    DicAchievementName();
    DicAchievementCondition();
}

namespace {

constexpr int kStageCount = 12;
constexpr int kBlockKindCount = 61;  // drop tables 1-61; kind 0 has none

constexpr IntTable DataTables::*kStageTables[kStageCount] = {
    &DataTables::StageBlock_0, &DataTables::StageBlock_1, &DataTables::StageBlock_2,  &DataTables::StageBlock_3,
    &DataTables::StageBlock_4, &DataTables::StageBlock_5, &DataTables::StageBlock_6,  &DataTables::StageBlock_7,
    &DataTables::StageBlock_8, &DataTables::StageBlock_9, &DataTables::StageBlock_10, &DataTables::StageBlock_11,
};

constexpr IntTable DataTables::*kDropTables[kBlockKindCount + 1] = {
    &DataTables::ItemLottery0,  &DataTables::ItemLottery1,  &DataTables::ItemLottery2,  &DataTables::ItemLottery3,  &DataTables::ItemLottery4,
    &DataTables::ItemLottery5,  &DataTables::ItemLottery6,  &DataTables::ItemLottery7,  &DataTables::ItemLottery8,  &DataTables::ItemLottery9,
    &DataTables::ItemLottery10, &DataTables::ItemLottery11, &DataTables::ItemLottery12, &DataTables::ItemLottery13, &DataTables::ItemLottery14,
    &DataTables::ItemLottery15, &DataTables::ItemLottery16, &DataTables::ItemLottery17, &DataTables::ItemLottery18, &DataTables::ItemLottery19,
    &DataTables::ItemLottery20, &DataTables::ItemLottery21, &DataTables::ItemLottery22, &DataTables::ItemLottery23, &DataTables::ItemLottery24,
    &DataTables::ItemLottery25, &DataTables::ItemLottery26, &DataTables::ItemLottery27, &DataTables::ItemLottery28, &DataTables::ItemLottery29,
    &DataTables::ItemLottery30, &DataTables::ItemLottery31, &DataTables::ItemLottery32, &DataTables::ItemLottery33, &DataTables::ItemLottery34,
    &DataTables::ItemLottery35, &DataTables::ItemLottery36, &DataTables::ItemLottery37, &DataTables::ItemLottery38, &DataTables::ItemLottery39,
    &DataTables::ItemLottery40, &DataTables::ItemLottery41, &DataTables::ItemLottery42, &DataTables::ItemLottery43, &DataTables::ItemLottery44,
    &DataTables::ItemLottery45, &DataTables::ItemLottery46, &DataTables::ItemLottery47, &DataTables::ItemLottery48, &DataTables::ItemLottery49,
    &DataTables::ItemLottery50, &DataTables::ItemLottery51, &DataTables::ItemLottery52, &DataTables::ItemLottery53, &DataTables::ItemLottery54,
    &DataTables::ItemLottery55, &DataTables::ItemLottery56, &DataTables::ItemLottery57, &DataTables::ItemLottery58, &DataTables::ItemLottery59,
    &DataTables::ItemLottery60, &DataTables::ItemLottery61,
};

}  // namespace

const DataTables& DataTables::Shared()
{
    return *ActiveTables();
}

const IntTable& DataTables::StageTable(int stage) const
{
    if (stage < 1 || stage > kStageCount) throw eng::KeyError("no stage table for stage " + std::to_string(stage));
    return this->*kStageTables[stage - 1];
}

const IntTable& DataTables::DropTable(int blockKind) const
{
    if (blockKind < 1 || blockKind > kBlockKindCount)
        throw eng::KeyError("no drop table for block kind " + std::to_string(blockKind));
    return this->*kDropTables[blockKind];
}

IntTable& DataTables::DropTableToBuild(int blockKind)
{
    return const_cast<IntTable&>(std::as_const(*this).DropTable(blockKind));
}

TablesOverride::TablesOverride(const std::function<void(DataTables&)>& change)
{
    auto changed = std::make_unique<DataTables>(RunTables());
    change(*changed);
    OverrideSlot() = std::move(changed);
}

TablesOverride::~TablesOverride() { OverrideSlot().reset(); }
