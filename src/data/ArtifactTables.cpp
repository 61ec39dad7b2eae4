// The artifacts (遺物): the 63 unique finds of the mines, each with a rarity and
// one passive effect that lasts as long as the player owns it, the texts of those
// effects, and the guild's seven report tiers.
#include <array>

#include "data/DataTables.h"

namespace {

// One row feeds the name, rarity and effect tables, all keyed by its number, so the three cannot
// disagree about which artifacts exist.
struct ArtifactRow {
    int number;
    const char* name;
    int rare;    // 1 to 7, shown as that many stars
    int effect;  // a key of ArtifactEffectInfo
};

// The tables use the number in each row and not its position, so the numbers must stay unique.
// Several artifacts may share an effect: 0, 2 and 25 all carry effect 0. The effects are written
// as plain numbers, so renumbering one in ArtifactEffects.h means changing it here and in
// DicArtifactEffectInfo too. The maps, 35 to 45, carry effects 29 to 39 in mine order, as
// effect::MapOf expects: 地図-山- is map index 1, and 28 + 1 = 29.
constexpr std::array<ArtifactRow, 63> kArtifacts{{
    {0, "金色の実", 1, 0},
    {1, "桜色の実", 1, 2},
    {2, "幸運の印", 1, 0},
    {3, "豪運の印", 2, 1},
    {4, "ホワイトローズ", 1, 8},
    {5, "Jの豆", 3, 9},
    {6, "ユグドの葉", 1, 6},
    {7, "ユグドの種", 1, 6},
    {8, "マンドラゴラ", 6, 18},
    {9, "青人参", 1, 8},
    {10, "冒険バッグ", 5, 17},
    {11, "永遠ランタン", 5, 17},
    {12, "あの日の時間", 4, 11},
    {13, "魔道参考書 青", 2, 20},
    {14, "魔道参考書 黄", 3, 21},
    {15, "魔道参考書 緑", 4, 22},
    {16, "魔道参考書 赤", 5, 23},
    {17, "魔道参考書 紫", 6, 24},
    {18, "魔道参考書 金", 7, 25},
    {19, "紅玉のペンダント", 2, 10},
    {20, "魔獣のペンダント", 1, 4},
    {21, "古代のペンダント", 3, 7},
    {22, "天使の指輪", 2, 10},
    {23, "聖なる指輪", 1, 2},
    {24, "古代の指輪", 3, 5},
    {25, "金色の蜘蛛糸", 1, 0},
    {26, "黒真珠の腕輪", 1, 4},
    {27, "古代の腕輪", 3, 3},
    {28, "特殊鍛冶製法青", 4, 19},
    {29, "特殊鍛冶製法緑", 5, 19},
    {30, "特殊鍛冶製法赤", 6, 19},
    {31, "炎の槌", 4, 26},
    {32, "儀式の槌", 4, 26},
    {33, "審判の槌", 5, 27},
    {34, "世界樹の槌", 6, 28},
    {35, "地図-山-", 3, 29},
    {36, "地図-砂漠-", 3, 30},
    {37, "地図-深海-", 4, 31},
    {38, "地図-樹海-", 4, 32},
    {39, "地図-洞窟-", 4, 33},
    {40, "地図-古代の塔-", 5, 34},
    {41, "地図-古代の森-", 5, 35},
    {42, "地図-古代の洞窟-", 5, 36},
    {43, "地図-偉大な滝-", 6, 37},
    {44, "地図-空の丘-", 6, 38},
    {45, "地図-ダンジョン-", 6, 39},
    {46, "ボムフルーツ", 3, 5},
    {47, "謎の卵", 2, 27},
    {48, "暗黒花", 2, 27},
    {49, "レッドコア", 3, 7},
    {50, "琥珀", 3, 3},
    {51, "紫水晶", 3, 9},
    {52, "魚の化石", 1, 26},
    {53, "虫の化石", 1, 26},
    {54, "花の化石", 1, 26},
    {55, "アクアマリン", 1, 10},
    {56, "エメラルド", 1, 10},
    {57, "ルビー", 1, 10},
    {58, "良くない視線", 7, 12},
    {59, "儀式の仮面", 3, 11},
    {60, "勇者の鍋", 5, 17},
    {61, "毒々しい尻尾", 6, 1},
    {62, "何かの幼体", 7, 18},
}};

// The amount of three is not stored in the row, only the number of the item.
struct ReportTier {
    int tier;
    int artifactsNeeded;
    int rewardItem;  // the tier pays three of it
};

// Tiers count from 1, so tier 1 sits at index 0. The artifacts needed rise with every tier.
constexpr std::array<ReportTier, 7> kReportTiers{{
    {1, 1, 1},
    {2, 3, 6},
    {3, 6, 2},
    {4, 10, 7},
    {5, 15, 3},
    {6, 20, 8},
    {7, 30, 4},
}};

}  // namespace

void DataTables::DicArtifactName()
{
    ArtifactName = TextTable();
    for (const ArtifactRow& row : kArtifacts) ArtifactName.Add(row.number, row.name);
}

void DataTables::DicArtifactRare()
{
    ArtifactRare = IntTable();
    for (const ArtifactRow& row : kArtifacts) ArtifactRare.Add(row.number, row.rare);
}

void DataTables::DicArtifactEffect()
{
    ArtifactEffect = IntTable();
    for (const ArtifactRow& row : kArtifacts) ArtifactEffect.Add(row.number, row.effect);
}

// Effects 13 to 16 are carried by no artifact and have no text. The gap after
// 道具製作時 is an ideographic space.
void DataTables::DicArtifactEffectInfo()
{
    ArtifactEffectInfo = TextTable{
        {0, "獲得金貨 + 10%"},
        {1, "獲得金貨 + 20%"},
        {2, "道具製作時　品質+5%"},
        {3, "道具製作時　品質+10%"},
        {4, "道具製作時　掘力+5%"},
        {5, "道具製作時　掘力+10%"},
        {6, "道具製作時　耐久+5%"},
        {7, "道具製作時　耐久+10%"},
        {8, "道具製作時　消費-5%"},
        {9, "道具製作時　消費-10%"},
        {10, "修理成功率 + 1%"},
        {11, "修理成功率 + 2%"},
        {12, "修理成功率 + 3%"},
        {13, ""},
        {14, ""},
        {15, ""},
        {16, ""},
        {17, "装備可能道具数+1"},
        {18, "スクロール製作個数+1"},
        {19, "道具製作時副素材を追加選択可能"},
        {20, "特定のレシピを開放できる"},
        {21, "特定のレシピを開放できる"},
        {22, "特定のレシピを開放できる"},
        {23, "特定のレシピを開放できる"},
        {24, "特定のレシピを開放できる"},
        {25, "特定のレシピを開放できる"},
        {26, "最大掘ポイント量+100"},
        {27, "最大掘ポイント量+200"},
        {28, "最大掘ポイント量+400"},
        {29, "【山】の採掘解放"},
        {30, "【砂漠】の採掘解放"},
        {31, "【深海】の採掘解放"},
        {32, "【樹海】の採掘解放"},
        {33, "【洞窟】の採掘解放"},
        {34, "【古代の塔】の採掘解放"},
        {35, "【古代の森】の採掘解放"},
        {36, "【古代の洞窟】の採掘解放"},
        {37, "【偉大な滝】の採掘解放"},
        {38, "【空の丘】の採掘解放"},
        {39, "【ダンジョン】の採掘解放"},
    };
}

void DataTables::DicArtifactRewardCount()
{
    ArtifactRewardCount = IntTable();
    for (const ReportTier& row : kReportTiers) ArtifactRewardCount.Add(row.tier, row.artifactsNeeded);
}

void DataTables::DicArtifactReward()
{
    ArtifactReward = IntTable();
    for (const ReportTier& row : kReportTiers) ArtifactReward.Add(row.tier, row.rewardItem);
}
