// DB: the game's data registry. Every scene controller and the player record
// derive from it and read the static tables through it, by the registry's names.
// The tables themselves are built once per run (DataTables) and shared read-only:
// a controller made with every scene costs no new copy of them.
#pragma once

#include <string>

#include "data/DataTables.h"
#include "engine/Component.h"

namespace eng {
class Random;
class SceneObject;
}

class DB : public eng::Component {
public:
    // Reads the run's shared tables.
    DB() : DB(DataTables::Shared()) {}
    // Reads these tables, which must outlive it (tests give small ones).
    explicit DB(const DataTables& tables) : tables_(tables) {}

    // The tables this registry reads, for code that picks a table by member.
    const DataTables& Tables() const { return tables_; }

private:
    const DataTables& tables_;

public:
    // Fields in the registry's order.
    const IntTable& StageBlock_0 = tables_.StageBlock_0;
    const IntTable& StageBlock_1 = tables_.StageBlock_1;
    const IntTable& StageBlock_2 = tables_.StageBlock_2;
    const IntTable& StageBlock_3 = tables_.StageBlock_3;
    const IntTable& StageBlock_4 = tables_.StageBlock_4;
    const IntTable& StageBlock_5 = tables_.StageBlock_5;
    const IntTable& StageBlock_6 = tables_.StageBlock_6;
    const IntTable& StageBlock_7 = tables_.StageBlock_7;
    const IntTable& StageBlock_8 = tables_.StageBlock_8;
    const IntTable& StageBlock_9 = tables_.StageBlock_9;
    const IntTable& StageBlock_10 = tables_.StageBlock_10;
    const IntTable& StageBlock_11 = tables_.StageBlock_11;
    const IntTable& StageBlock_12 = tables_.StageBlock_12;  // never filled; nothing reads it
    const IntTable& StageNeedTicket = tables_.StageNeedTicket;
    const IntTable& ItemLottery0 = tables_.ItemLottery0;  // never filled: block kind 0 drops nothing
    const IntTable& ItemLottery1 = tables_.ItemLottery1;
    const IntTable& ItemLottery2 = tables_.ItemLottery2;
    const IntTable& ItemLottery3 = tables_.ItemLottery3;
    const IntTable& ItemLottery4 = tables_.ItemLottery4;
    const IntTable& ItemLottery5 = tables_.ItemLottery5;
    const IntTable& ItemLottery6 = tables_.ItemLottery6;
    const IntTable& ItemLottery7 = tables_.ItemLottery7;
    const IntTable& ItemLottery8 = tables_.ItemLottery8;
    const IntTable& ItemLottery9 = tables_.ItemLottery9;
    const IntTable& ItemLottery10 = tables_.ItemLottery10;
    const IntTable& ItemLottery11 = tables_.ItemLottery11;
    const IntTable& ItemLottery12 = tables_.ItemLottery12;
    const IntTable& ItemLottery13 = tables_.ItemLottery13;
    const IntTable& ItemLottery14 = tables_.ItemLottery14;
    const IntTable& ItemLottery15 = tables_.ItemLottery15;
    const IntTable& ItemLottery16 = tables_.ItemLottery16;
    const IntTable& ItemLottery17 = tables_.ItemLottery17;
    const IntTable& ItemLottery18 = tables_.ItemLottery18;
    const IntTable& ItemLottery19 = tables_.ItemLottery19;
    const IntTable& ItemLottery20 = tables_.ItemLottery20;
    const IntTable& ItemLottery21 = tables_.ItemLottery21;
    const IntTable& ItemLottery22 = tables_.ItemLottery22;
    const IntTable& ItemLottery23 = tables_.ItemLottery23;
    const IntTable& ItemLottery24 = tables_.ItemLottery24;
    const IntTable& ItemLottery25 = tables_.ItemLottery25;
    const IntTable& ItemLottery26 = tables_.ItemLottery26;
    const IntTable& ItemLottery27 = tables_.ItemLottery27;
    const IntTable& ItemLottery28 = tables_.ItemLottery28;
    const IntTable& ItemLottery29 = tables_.ItemLottery29;
    const IntTable& ItemLottery30 = tables_.ItemLottery30;
    const IntTable& ItemLottery31 = tables_.ItemLottery31;
    const IntTable& ItemLottery32 = tables_.ItemLottery32;
    const IntTable& ItemLottery33 = tables_.ItemLottery33;
    const IntTable& ItemLottery34 = tables_.ItemLottery34;
    const IntTable& ItemLottery35 = tables_.ItemLottery35;
    const IntTable& ItemLottery36 = tables_.ItemLottery36;
    const IntTable& ItemLottery37 = tables_.ItemLottery37;
    const IntTable& ItemLottery38 = tables_.ItemLottery38;
    const IntTable& ItemLottery39 = tables_.ItemLottery39;
    const IntTable& ItemLottery40 = tables_.ItemLottery40;
    const IntTable& ItemLottery41 = tables_.ItemLottery41;
    const IntTable& ItemLottery42 = tables_.ItemLottery42;
    const IntTable& ItemLottery43 = tables_.ItemLottery43;
    const IntTable& ItemLottery44 = tables_.ItemLottery44;
    const IntTable& ItemLottery45 = tables_.ItemLottery45;
    const IntTable& ItemLottery46 = tables_.ItemLottery46;
    const IntTable& ItemLottery47 = tables_.ItemLottery47;
    const IntTable& ItemLottery48 = tables_.ItemLottery48;
    const IntTable& ItemLottery49 = tables_.ItemLottery49;
    const IntTable& ItemLottery50 = tables_.ItemLottery50;
    const IntTable& ItemLottery51 = tables_.ItemLottery51;
    const IntTable& ItemLottery52 = tables_.ItemLottery52;
    const IntTable& ItemLottery53 = tables_.ItemLottery53;
    const IntTable& ItemLottery54 = tables_.ItemLottery54;
    const IntTable& ItemLottery55 = tables_.ItemLottery55;
    const IntTable& ItemLottery56 = tables_.ItemLottery56;
    const IntTable& ItemLottery57 = tables_.ItemLottery57;
    const IntTable& ItemLottery58 = tables_.ItemLottery58;
    const IntTable& ItemLottery59 = tables_.ItemLottery59;
    const IntTable& ItemLottery60 = tables_.ItemLottery60;
    const IntTable& ItemLottery61 = tables_.ItemLottery61;
    const IntTable& GoldLoteMin = tables_.GoldLoteMin;
    const IntTable& GoldLoteMax = tables_.GoldLoteMax;
    const IntTable& BlockDurable = tables_.BlockDurable;  // the EXP a broken block grants, not its durability
    const TextTable& MassageList = tables_.MassageList;
    const TextTable& Plant1MassageList = tables_.Plant1MassageList;
    const TextTable& Plant2MassageList = tables_.Plant2MassageList;
    const TextTable& Plant4MassageList = tables_.Plant4MassageList;
    const TextTable& Plant5MassageList = tables_.Plant5MassageList;
    const TextTable& StoryText = tables_.StoryText;
    const TextTable& OpningText = tables_.OpningText;
    const int& Nodrop_balancerate = tables_.Nodrop_balancerate;
    const TextTable& PickaxeName = tables_.PickaxeName;
    const IntTable& PickaxePowerCorrection = tables_.PickaxePowerCorrection;
    const IntTable& PickaxeQualityCorrection = tables_.PickaxeQualityCorrection;
    const IntTable& PickaxeNeedCorrection = tables_.PickaxeNeedCorrection;
    const IntTable& PickaxeDurableCorrection = tables_.PickaxeDurableCorrection;
    const TextTable& ItemName = tables_.ItemName;
    const IntTable& ItemRare = tables_.ItemRare;
    const TextTable& ItemInfo = tables_.ItemInfo;
    const IntTable& ItemKind = tables_.ItemKind;
    const IntTable& ItemPowerMin = tables_.ItemPowerMin;
    const IntTable& ItemPowerMax = tables_.ItemPowerMax;
    const IntTable& ItemQualityMin = tables_.ItemQualityMin;
    const IntTable& ItemQualityMax = tables_.ItemQualityMax;
    const IntTable& ItemNeedMin = tables_.ItemNeedMin;
    const IntTable& ItemNeedMax = tables_.ItemNeedMax;
    const IntTable& ItemDurableMin = tables_.ItemDurableMin;
    const IntTable& ItemDurableMax = tables_.ItemDurableMax;
    const TextTable& ItemRareName = tables_.ItemRareName;
    const TextTable& ItemKindName = tables_.ItemKindName;
    const IntTable& BlackSmithMaterial = tables_.BlackSmithMaterial;
    const TextTable& ScrollName = tables_.ScrollName;
    const TextTable& ScrollInfo = tables_.ScrollInfo;
    const IntTable& ScrollMaterial_0 = tables_.ScrollMaterial_0;
    const IntTable& ScrollMaterial_1 = tables_.ScrollMaterial_1;
    const IntTable& ScrollMaterial_2 = tables_.ScrollMaterial_2;
    const TextTable& ArtifactName = tables_.ArtifactName;
    const IntTable& ArtifactEffect = tables_.ArtifactEffect;
    const IntTable& ArtifactRare = tables_.ArtifactRare;
    const TextTable& ArtifactEffectInfo = tables_.ArtifactEffectInfo;
    const IntTable& ArtifactRewardCount = tables_.ArtifactRewardCount;
    const IntTable& ArtifactReward = tables_.ArtifactReward;
    const IntTable& LevelEXP = tables_.LevelEXP;
    const IntTable& LevelPower = tables_.LevelPower;
    const IntTable& LevelQuality = tables_.LevelQuality;
    const IntTable& LevelPoint = tables_.LevelPoint;
    const TextTable& AchievementName = tables_.AchievementName;
    const TextTable& AchievementCondition = tables_.AchievementCondition;

    // The tables are built once per run, before the first DB reads them; kept for
    // the controllers that ask for them as they start.
    void DicSetUp() {}
    // Loads the scene with this index (0 title, 1 town, 2 mine) after this frame.
    void SeceneManage(int Number);
    // Shakes an object by 0.2 units on each axis for 0.3 seconds; it ends where it started.
    void Shake(eng::SceneObject& ShakeObj);
    void Log(const std::string& text, int num);
    void RedLog(const std::string& text, int num);

    // The stage lottery: a block kind for a cell of stage 1-12.
    int Lotttery(int Stage);
    // The drop lottery of a broken block: 0 gold, 1-35 an item, 999 nothing, 1000+n artifact n.
    int ItemLotttery(int BlockNumber, int Quality);

    // The stage table of stage 1-12 and the drop table of block kind 1-61; any other
    // number throws eng::KeyError, like a missing key.
    const IntTable& StageTable(int stage) const { return tables_.StageTable(stage); }
    const IntTable& DropTable(int blockKind) const { return tables_.DropTable(blockKind); }

    // The weighted lottery over a table of weights, given the one unit draw in [0, 1].
    static int WeightedDraw(const IntTable& weights, float unit);

    // The drop key that yields nothing; every drop table holds it.
    static constexpr int NoDropKey = DataTables::NoDropKey;

    // Draws the lotteries from this source instead of the engine's (nullptr: the
    // engine's again). The source must outlive its use here.
    void SetRandom(eng::Random* random) { random_ = random; }

protected:
    // The source of every draw: the one set by SetRandom, else the engine's.
    eng::Random& Rand() const;

private:
    eng::Random* random_ = nullptr;
};
