// DataTables: the game's static tables (mines, drop lotteries, items, pickaxes,
// scrolls, artifacts, levels, texts, achievements), built once per run the first
// time anything asks for them and read, never written, from then on. Every scene
// controller and the player record reach them through DB under the same names.
//
// The builders are filled in one file per table family: DataTables.cpp (order),
// MineTables.cpp, DropTables.cpp, ItemTables.cpp, PickaxeTables.cpp,
// LevelTables.cpp, ScrollTables.cpp, ArtifactTables.cpp, TextTables.cpp,
// StoryTables.cpp and AchievementTables.cpp.
#pragma once

#include <functional>
#include <string>

#include "engine/IntMap.h"

using IntTable = eng::IntMap<int>;
using TextTable = eng::IntMap<std::string>;

// The last item id (0 is gold) and the last artifact number: the catalogues run
// from 0 to these.
inline constexpr int kLastItem = 35;
inline constexpr int kLastArtifact = 62;

struct DataTables {
    // The tables in the registry's order.
    IntTable StageBlock_0, StageBlock_1, StageBlock_2, StageBlock_3, StageBlock_4, StageBlock_5,
        StageBlock_6, StageBlock_7, StageBlock_8, StageBlock_9, StageBlock_10, StageBlock_11;
    IntTable StageBlock_12;  // never filled; nothing reads it
    IntTable StageNeedTicket;
    IntTable ItemLottery0;  // never filled: block kind 0 drops nothing
    IntTable ItemLottery1, ItemLottery2, ItemLottery3, ItemLottery4, ItemLottery5, ItemLottery6,
        ItemLottery7, ItemLottery8, ItemLottery9, ItemLottery10, ItemLottery11, ItemLottery12,
        ItemLottery13, ItemLottery14, ItemLottery15, ItemLottery16, ItemLottery17, ItemLottery18,
        ItemLottery19, ItemLottery20, ItemLottery21, ItemLottery22, ItemLottery23, ItemLottery24,
        ItemLottery25, ItemLottery26, ItemLottery27, ItemLottery28, ItemLottery29, ItemLottery30,
        ItemLottery31, ItemLottery32, ItemLottery33, ItemLottery34, ItemLottery35, ItemLottery36,
        ItemLottery37, ItemLottery38, ItemLottery39, ItemLottery40, ItemLottery41, ItemLottery42,
        ItemLottery43, ItemLottery44, ItemLottery45, ItemLottery46, ItemLottery47, ItemLottery48,
        ItemLottery49, ItemLottery50, ItemLottery51, ItemLottery52, ItemLottery53, ItemLottery54,
        ItemLottery55, ItemLottery56, ItemLottery57, ItemLottery58, ItemLottery59, ItemLottery60,
        ItemLottery61;
    IntTable GoldLoteMin, GoldLoteMax;
    IntTable BlockDurable;  // the EXP a broken block grants, not its durability
    TextTable MassageList, Plant1MassageList, Plant2MassageList, Plant4MassageList, Plant5MassageList,
        StoryText, OpningText;
    int Nodrop_balancerate = 0;
    TextTable PickaxeName;
    IntTable PickaxePowerCorrection, PickaxeQualityCorrection, PickaxeNeedCorrection,
        PickaxeDurableCorrection;
    TextTable ItemName;
    IntTable ItemRare;
    TextTable ItemInfo;
    IntTable ItemKind, ItemPowerMin, ItemPowerMax, ItemQualityMin, ItemQualityMax, ItemNeedMin,
        ItemNeedMax, ItemDurableMin, ItemDurableMax;
    TextTable ItemRareName, ItemKindName;
    IntTable BlackSmithMaterial;
    TextTable ScrollName, ScrollInfo;
    IntTable ScrollMaterial_0, ScrollMaterial_1, ScrollMaterial_2;
    TextTable ArtifactName;
    IntTable ArtifactEffect, ArtifactRare;
    TextTable ArtifactEffectInfo;
    IntTable ArtifactRewardCount, ArtifactReward;
    IntTable LevelEXP, LevelPower, LevelQuality, LevelPoint;
    TextTable AchievementName, AchievementCondition;


    // The drop key that yields nothing; every drop table holds it.
    static constexpr int NoDropKey = 999;

    // The run's tables: built at the first call, the same object ever after (or the
    // one a TablesOverride has put in their place).
    static const DataTables& Shared();

    // Builds every table, in the registry's fixed order, into this object.
    void DicSetUp();

    // The stage table of stage 1-12 and the drop table of block kind 1-61; any other
    // number throws eng::KeyError, like a missing key.
    const IntTable& StageTable(int stage) const;
    const IntTable& DropTable(int blockKind) const;

private:
    IntTable& DropTableToBuild(int blockKind);

    void DicStageBlock_0();
    void DicStageBlock_1();
    void DicStageBlock_2();
    void DicStageBlock_3();
    void DicStageBlock_4();
    void DicStageBlock_5();
    void DicStageBlock_6();
    void DicStageBlock_7();
    void DicStageBlock_8();
    void DicStageBlock_9();
    void DicStageBlock_10();
    void DicStageBlock_11();
    void DicStageNeedTicket();
    void DicItemLottery1();
    void DicItemLottery2();
    void DicItemLottery3();
    void DicItemLottery4();
    void DicItemLottery5();
    void DicItemLottery6();
    void DicItemLottery7();
    void DicItemLottery8();
    void DicItemLottery9();
    void DicItemLottery10();
    void DicItemLottery11();
    void DicItemLottery12();
    void DicItemLottery13();
    void DicItemLottery14();
    void DicItemLottery15();
    void DicItemLottery16();
    void DicItemLottery17();
    void DicItemLottery18();
    void DicItemLottery19();
    void DicItemLottery20();
    void DicItemLottery21();
    void DicItemLottery22();
    void DicItemLottery23();
    void DicItemLottery24();
    void DicItemLottery25();
    void DicItemLottery26();
    void DicItemLottery27();
    void DicItemLottery28();
    void DicItemLottery29();
    void DicItemLottery30();
    void DicItemLottery31();
    void DicItemLottery32();
    void DicItemLottery33();
    void DicItemLottery34();
    void DicItemLottery35();
    void DicItemLottery36();
    void DicItemLottery37();
    void DicItemLottery38();
    void DicItemLottery39();
    void DicItemLottery40();
    void DicItemLottery41();
    void DicItemLottery42();
    void DicItemLottery43();
    void DicItemLottery44();
    void DicItemLottery45();
    void DicItemLottery46();
    void DicItemLottery47();
    void DicItemLottery48();
    void DicItemLottery49();
    void DicItemLottery50();
    void DicItemLottery51();
    void DicItemLottery52();
    void DicItemLottery53();
    void DicItemLottery54();
    void DicItemLottery55();
    void DicItemLottery56();
    void DicItemLottery57();
    void DicItemLottery58();
    void DicItemLottery59();
    void DicItemLottery60();
    void DicItemLottery61();
    void DicGoldLoteMin();
    void DicGoldLoteMax();
    void DicPickaxeName();
    void DicMassageList();
    void DicScrollName();
    void DicScrollInfo();
    void DicScrollRecipe();
    void DicItemName();
    void DicItemRare();
    void DicItemKind();
    void DicItemInfo();
    void DicItemKindName();
    void DicItemRareName();
    void DicBlockDurable();
    void DicBlackSmithRecipe();
    void DicItemMaterialsSetUp();
    void DicArtifactName();
    void DicArtifactRare();
    void DicArtifactEffect();
    void DicArtifactEffectInfo();
    void DicArtifactRewardCount();
    void DicArtifactReward();
    void DicStoryText();
    void DicOpningText();
    void PickaxeCorrections();
    void DicLevelEXP();
    void DicLevelPower();
    void DicLevelQuality();
    void DicLevelPoint();
    void DropBarance();
    void DicPlant1MassageList();
    void DicPlant2MassageList();
    void DicPlant4MassageList();
    void DicPlant5MassageList();
    void DicAchievementName();
    void DicAchievementCondition();
};

// For tests: while one lives, Shared() answers with a copy of the run's tables
// changed by `change`; the components built meanwhile read that copy. Overrides do
// not nest.
class TablesOverride {
public:
    explicit TablesOverride(const std::function<void(DataTables&)>& change);
    ~TablesOverride();
    TablesOverride(const TablesOverride&) = delete;
    TablesOverride& operator=(const TablesOverride&) = delete;
};
