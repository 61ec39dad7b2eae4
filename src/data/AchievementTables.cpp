// The 72 achievements: their names, shown on the bar that announces them, and
// their conditions as texts. Numbers 21 to 56 are three per mine, in map order,
// for 10, 100 and 1000 departures to that mine.
#include <array>
#include <string>

#include "data/DataTables.h"

namespace {

// A mine's place in this list decides its achievement numbers, so swapping two entries moves their
// names and conditions to other numbers. The declared size must match the entries: a missing one
// would leave a null pointer, from which no std::string may be built.
constexpr std::array<const char*, 12> kMineNames{
    "平原", "山", "砂漠", "深海", "樹海", "洞窟",
    "古代の塔", "古代の森", "古代の洞窟", "偉大な滝", "空の丘", "ダンジョン",
};

// Twelve mines of three steps fill 21 to 56, and the entries written out by hand resume at 57. One
// more mine would run into those.
constexpr int kFirstMineAchievement = 21;

// Adds achievements 21 to 56: each mine's name followed by the three suffixes.
void AddMineAchievements(TextTable& table, const std::array<const char*, 3>& suffixes)
{
    for (int mine = 0; mine < static_cast<int>(kMineNames.size()); ++mine) {
        for (int step = 0; step < 3; ++step) {
            // For mine 2 (砂漠) and step 1 the number is 21 + 3 * 2 + 1 = 28, which gets 砂漠ノービス in
            // the name table and 砂漠に100回出発する in the condition table.
            table.Add(kFirstMineAchievement + 3 * mine + step,
                      std::string(kMineNames[mine]) + suffixes[step]);
        }
    }
}

}  // namespace

void DataTables::DicAchievementName()
{
    AchievementName = TextTable();
    AchievementName.Add(0, "採掘者");
    AchievementName.Add(1, "採掘マニア");
    AchievementName.Add(2, "採掘博士");
    AchievementName.Add(3, "採掘狂");
    AchievementName.Add(4, "採掘王");
    AchievementName.Add(5, "採掘神");
    AchievementName.Add(6, "常連客");
    AchievementName.Add(7, "お得意様");
    AchievementName.Add(8, "VIP");
    AchievementName.Add(9, "一撃必殺");
    AchievementName.Add(10, "百発百中");
    AchievementName.Add(11, "不老不死");
    AchievementName.Add(12, "めげない心");
    AchievementName.Add(13, "鉄の精神");
    AchievementName.Add(14, "鋼の魂");
    AchievementName.Add(15, "魔術使い");
    AchievementName.Add(16, "魔導士");
    AchievementName.Add(17, "大賢者");
    AchievementName.Add(18, "ミニゲーマー");
    AchievementName.Add(19, "ミニゲームプロ");
    AchievementName.Add(20, "ミニゲームマスター");
    AddMineAchievements(AchievementName, {"ビギナー", "ノービス", "マスター"});
    AchievementName.Add(57, "村人");
    AchievementName.Add(58, "町内会長");
    AchievementName.Add(59, "村長");
    AchievementName.Add(60, "長老");
    AchievementName.Add(61, "槌収集家");
    AchievementName.Add(62, "首飾収集家");
    AchievementName.Add(63, "指輪収集家");
    AchievementName.Add(64, "腕輪収集家");
    AchievementName.Add(65, "化石収集家");
    AchievementName.Add(66, "大冒険家");
    AchievementName.Add(67, "魔導書士");
    AchievementName.Add(68, "フルコンプ!!");
    AchievementName.Add(69, "お金持ち");
    AchievementName.Add(70, "大富豪");
    AchievementName.Add(71, "億万長者");
}

void DataTables::DicAchievementCondition()
{
    AchievementCondition = TextTable();
    AchievementCondition.Add(0, "ブロックを10回破壊");
    AchievementCondition.Add(1, "ブロックを100回破壊");
    AchievementCondition.Add(2, "ブロックを1000回破壊");
    AchievementCondition.Add(3, "ブロックを10000回破壊");
    AchievementCondition.Add(4, "ブロックを100000回破壊");
    AchievementCondition.Add(5, "ブロックを1000000回破壊");
    AchievementCondition.Add(6, "道具を10個製作する");
    AchievementCondition.Add(7, "道具を100個製作する");
    AchievementCondition.Add(8, "道具を1000個製作する");
    AchievementCondition.Add(9, "掘力700以上の道具を製作");
    AchievementCondition.Add(10, "発見700以上の道具を製作");
    AchievementCondition.Add(11, "耐久700以上の道具を製作");
    AchievementCondition.Add(12, "修理を10回行う");
    AchievementCondition.Add(13, "修理を100回行う");
    AchievementCondition.Add(14, "修理を1000回行う");
    AchievementCondition.Add(15, "スクロールを10回使用する");
    AchievementCondition.Add(16, "スクロールを100回使用する");
    AchievementCondition.Add(17, "スクロールを1000回使用する");
    AchievementCondition.Add(18, "ミニゲームを10回行う");
    AchievementCondition.Add(19, "ミニゲームを100回行う");
    AchievementCondition.Add(20, "ミニゲームを1000回行う");
    AddMineAchievements(AchievementCondition, {"に10回出発する", "に100回出発する", "に1000回出発する"});
    AchievementCondition.Add(57, "施設移動10回");
    AchievementCondition.Add(58, "施設移動100回");
    AchievementCondition.Add(59, "施設移動1000回");
    AchievementCondition.Add(60, "施設移動10000回");
    AchievementCondition.Add(61, "全ての槌を集める");
    AchievementCondition.Add(62, "全てのペンダントを集める");
    AchievementCondition.Add(63, "全ての指輪を集める");
    AchievementCondition.Add(64, "全ての腕輪を集める");
    AchievementCondition.Add(65, "全ての化石を集める");
    AchievementCondition.Add(66, "全ての地図を集める");
    AchievementCondition.Add(67, "全ての魔導書を集める");
    AchievementCondition.Add(68, "全ての遺物収集");
    AchievementCondition.Add(69, "金貨10000枚所持");
    AchievementCondition.Add(70, "金貨100000枚所持");
    AchievementCondition.Add(71, "金貨1000000枚所持");
}
