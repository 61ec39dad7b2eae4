// The registry's build order and the small shared operations of every controller.
#include <string>

#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"

// Each builder starts its table afresh, so building twice gives the same tables.
// DropBarance scales the finished drop tables and so must follow them.
void DB::DicSetUp()
{
    // Stages count from 1 but these tables from 0: StageTable(1) hands out StageBlock_0 and
    // StageTable(12) StageBlock_11.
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
    // Each of these assigns a whole new map, which also puts the unscaled no-drop weight back
    // under key 999 before DropBarance multiplies it.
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
    // Names, grades, kinds and descriptions come from the same item rows, so the four tables share
    // the keys 0 to 35.
    DicItemName();
    DicItemRare();
    DicItemKind();
    DicItemInfo();
    DicItemKindName();
    DicItemRareName();
    DicBlockDurable();
    DicBlackSmithRecipe();
    // Splits the material rows into eight tables by column, each keyed by item id.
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
    // The four level tables share the keys 0 to 100. LevelEXP[1] is 30 and LevelEXP[2] is 70, so
    // totals of 31 to 70 are level 1.
    DicLevelEXP();
    DicLevelPower();
    DicLevelQuality();
    DicLevelPoint();
    // Multiplies in place: kind 1's no-drop weight goes from 140 to 560, and a second run without
    // rebuilding the drop tables would make it 2240. ItemLotttery subtracts the find quality from
    // the scaled weight, so quality 100 leaves 460 for that draw.
    DropBarance();
    DicPlant1MassageList();
    DicPlant2MassageList();
    DicPlant4MassageList();
    DicPlant5MassageList();
    DicAchievementName();
    DicAchievementCondition();
}

void DB::SeceneManage(int Number) { GetEngine().LoadScene(Number); }

// The jolt that tells the player a strike or a repair was refused.
void DB::Shake(eng::SceneObject& ShakeObj) { eng::Shake(ShakeObj, eng::Vec2{0.2f, 0.2f}, 0.3); }

void DB::Log(const std::string& text, int num)
{
    // Log("EXP", 5) writes "EXPは [ 5 ]です".
    eng::log::Debug(text + "は [ " + std::to_string(num) + " ]です");
}

// The colour tags are written into the line as they are, spaces included.
void DB::RedLog(const std::string& text, int num)
{
    // Goes out through the same Debug call as Log, so only the text sets it apart; the space
    // before です is missing in Log's line.
    eng::log::Debug("< color = red >" + text + "は [ " + std::to_string(num) + " ] です</ color >");
}
