// The scroll, artifact and achievement catalogues, checked against each other and
// against the item catalogue they point into.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/DB.h"

namespace {

// The catalogue is filled once, on first use, and shared by all the tests here. It is handed out
// as const, so no test can change what another one reads, and it is deliberately kept until the
// process ends.
const DB& Built()
{
    static DB* db = [] {
        auto* d = new DB;
        d->DicSetUp();
        return d;
    }();
    return *db;
}

// Both ends are included, so Range(0, 20) has 21 keys. Comparing it with a table's Keys() catches
// a gap, an extra key and a wrong order in one go.
std::vector<int> Range(int first, int last)
{
    std::vector<int> keys;
    for (int k = first; k <= last; ++k) keys.push_back(k);
    return keys;
}

// The artifact numbers whose effect is the given one, in key order.
std::vector<int> Carriers(int effect)
{
    // A plain scan over all artifacts; an effect that nobody carries gives an empty list.
    std::vector<int> found;
    for (const auto& [artifact, e] : Built().ArtifactEffect)
        if (e == effect) found.push_back(artifact);
    return found;
}

// Compares bytes, which works for the Japanese UTF-8 texts as long as the part is made of whole
// characters.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr int kMagicStoneKind = 4;

TEST(ScrollCatalogue, EveryScrollTableRunsFromZeroToTwenty)
{
    const DB& db = Built();
    for (const auto* table : {&db.ScrollMaterial_0, &db.ScrollMaterial_1, &db.ScrollMaterial_2})
        EXPECT_EQ(table->Keys(), Range(0, 20));
    EXPECT_EQ(db.ScrollName.Keys(), Range(0, 20));
    EXPECT_EQ(db.ScrollInfo.Keys(), Range(0, 20));
}

TEST(ScrollCatalogue, RecipesNameTheirMaterialsInTheWorkshopSlots)
{
    struct Case {
        int scroll;
        const char* name;
        const char* slots[3];
    };
    // The recipes hold item numbers. They are looked up in the item names here, so a number that
    // points at the wrong item fails even if it is a valid one.
    const Case cases[] = {
        {0, "回復", {"緑魔石", "緑魔石", "紙のスクロール"}},
        {7, "発見+", {"橙魔石", "橙魔石", "革のスクロール"}},
        {9, "破壊++", {"紅魔石", "紅魔石", "エンチャント紙"}},
        {12, "堀人", {"紅魔石", "屑骨", "紙のスクロール"}},
        {14, "堀人++", {"紅魔石", "獣爪", "エンチャント紙"}},
        {16, "探検+", {"橙魔石", "平々茸", "革のスクロール"}},
        {18, "銀", {"銀", "平々茸", "紙のスクロール"}},
        {20, "銀++", {"銀", "雪導", "エンチャント紙"}},
    };
    const DB& db = Built();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        EXPECT_EQ(db.ScrollName[c.scroll], c.name);
        EXPECT_EQ(db.ItemName[db.ScrollMaterial_0[c.scroll]], c.slots[0]);
        EXPECT_EQ(db.ItemName[db.ScrollMaterial_1[c.scroll]], c.slots[1]);
        EXPECT_EQ(db.ItemName[db.ScrollMaterial_2[c.scroll]], c.slots[2]);
    }
}

// The plain, "+" and "++" grades take the paper, leather and enchanted blank;
// the first twelve scrolls take two of one magic stone.
TEST(ScrollCatalogue, GradeSelectsTheBlankAndTheFirstTwelveDoubleAStone)
{
    const DB& db = Built();
    for (const auto& [scroll, name] : db.ScrollName) {
        SCOPED_TRACE(name);
        // "++" has to be tried before "+", because a name ending in "++" also ends in "+". So 破壊++
        // gives 17, 発見+ gives 16 and 回復, with no mark, gives 15.
        int blank = name.ends_with("++") ? 17 : name.ends_with("+") ? 16 : 15;
        EXPECT_EQ(db.ScrollMaterial_2[scroll], blank);
        // Scrolls 0 to 11 must use the same item twice, and it must be a magic stone. From 12 on
        // the two materials must differ, with no rule about their kind.
        if (scroll <= 11) {
            EXPECT_EQ(db.ScrollMaterial_0[scroll], db.ScrollMaterial_1[scroll]);
            EXPECT_EQ(db.ItemKind[db.ScrollMaterial_0[scroll]], kMagicStoneKind);
        } else {
            EXPECT_NE(db.ScrollMaterial_0[scroll], db.ScrollMaterial_1[scroll]);
        }
    }
}

TEST(ScrollCatalogue, DescriptionsMatchTheEffectsRead)
{
    const DB& db = Built();
    EXPECT_EQ(db.ScrollInfo[0], "掘ポイントを150ポイント得る。");
    EXPECT_EQ(db.ScrollInfo[10], "装備中の道具の耐久値が減らなくなる。6回掘ると効果は消滅する。");
    EXPECT_EQ(db.ScrollInfo[18], "掘ポイントを75得る。1回掘るまで道具の耐久が減らなくなる。");
    EXPECT_EQ(db.ScrollInfo[20], "掘ポイントを120得る。3回掘るまでピッケルの耐久が減らなくなる。");
}

TEST(ArtifactCatalogue, SixtyThreeArtifactsWithRaritiesTheCardCanShow)
{
    const DB& db = Built();
    EXPECT_EQ(db.ArtifactName.Keys(), Range(0, 62));
    EXPECT_EQ(db.ArtifactRare.Keys(), Range(0, 62));
    EXPECT_EQ(db.ArtifactEffect.Keys(), Range(0, 62));
    for (const auto& [artifact, rare] : db.ArtifactRare) {
        EXPECT_GE(rare, 1) << artifact;
        EXPECT_LE(rare, 7) << artifact;
        // size() counts bytes, so the expected length is that of one star times the rarity: with 3
        // bytes a star in UTF-8, rarity 7 needs 21 bytes. The range checks above keep to the
        // rarities 1 to 7.
        EXPECT_EQ(db.ItemRareName[rare].size(), std::string("★").size() * rare) << artifact;
    }
    EXPECT_EQ(db.ItemRareName[db.ArtifactRare[18]], "★★★★★★★");
    EXPECT_EQ(db.ItemRareName[db.ArtifactRare[58]], "★★★★★★★");
    EXPECT_EQ(db.ItemRareName[db.ArtifactRare[0]], "★");
}

TEST(ArtifactCatalogue, EffectTextsCoverEveryEffectAndFourStayBlank)
{
    const DB& db = Built();
    EXPECT_EQ(db.ArtifactEffectInfo.Keys(), Range(0, 39));
    for (const auto& [artifact, effect] : db.ArtifactEffect) {
        EXPECT_TRUE(db.ArtifactEffectInfo.ContainsKey(effect)) << artifact;
        // Effects 13 to 16 have blank texts, so no artifact may carry one; its card would have
        // nothing to say.
        EXPECT_FALSE(effect >= 13 && effect <= 16) << artifact;
    }
    // Checks both directions: the four texts are empty and the other 36 are not.
    for (const auto& [effect, text] : db.ArtifactEffectInfo)
        EXPECT_EQ(text.empty(), effect >= 13 && effect <= 16) << effect;
    // The six recipe effects share one text, so the text alone can't tell which recipes an
    // artifact opens.
    for (int effect = 20; effect <= 25; ++effect)
        EXPECT_EQ(db.ArtifactEffectInfo[effect], "特定のレシピを開放できる");
}

TEST(ArtifactCatalogue, SpacesAreIdeographicInForgingTextsAndAsciiInBookNames)
{
    const DB& db = Built();
    for (const auto& [effect, text] : db.ArtifactEffectInfo)
        EXPECT_EQ(Contains(text, "道具製作時\u3000"), effect >= 2 && effect <= 9) << effect;
    EXPECT_EQ(db.ArtifactEffectInfo[2], "道具製作時\u3000品質+5%");
    EXPECT_EQ(db.ArtifactEffectInfo[10], "修理成功率 + 1%");
    for (const auto& [artifact, name] : db.ArtifactName) {
        EXPECT_FALSE(Contains(name, "\u3000")) << artifact;
        // The six reference books, 13 to 18, are the only artifact names with an ordinary space,
        // and the check above bars the wide one from every name.
        EXPECT_EQ(Contains(name, " "), artifact >= 13 && artifact <= 18) << artifact;
    }
    EXPECT_EQ(db.ArtifactName[13], "魔道参考書 青");
    EXPECT_EQ(db.ArtifactName[18], "魔道参考書 金");
}

TEST(ArtifactCatalogue, EffectsAreCarriedByTheirArtifacts)
{
    struct Case {
        int effect;
        std::vector<int> artifacts;
    };
    // Each list is complete and in key order, as Carriers returns it. An artifact that gains or
    // loses one of these effects fails here, not just one that is missing.
    const Case cases[] = {
        {0, {0, 2, 25}},
        {1, {3, 61}},
        {10, {19, 22, 55, 56, 57}},
        {12, {58}},
        {17, {10, 11, 60}},  // the equipment slots
        {18, {8, 62}},       // one more scroll per writing
        {19, {28, 29, 30}},  // the forging methods that open sub-material slots
        {20, {13}},          // the recipes of scrolls 0 to 3
        {21, {14}},
        {22, {15}},
        {23, {16}},
        {24, {17}},
        {25, {18}},
        {26, {31, 32, 52, 53, 54}},
        {27, {33, 47, 48}},
        {28, {34}},
    };
    for (const Case& c : cases) EXPECT_EQ(Carriers(c.effect), c.artifacts) << "effect " << c.effect;
    // Each forging bonus is carried twice, so no factor passes 30 %.
    for (int effect = 2; effect <= 9; ++effect) EXPECT_EQ(Carriers(effect).size(), 2u) << effect;
}

// Map artifact 34 + k opens mine k + 1 through effect 28 + k, and both texts name the mine.
TEST(ArtifactCatalogue, EachMapOpensTheMineItNames)
{
    const DB& db = Built();
    // With k = 1, artifact 35 carries effect 29 and opens mine 2; with k = 11, artifact 45 carries
    // effect 39, the last effect there is.
    for (int k = 1; k <= 11; ++k) {
        int artifact = 34 + k;
        int effect = 28 + k;
        SCOPED_TRACE(artifact);
        EXPECT_EQ(Carriers(effect), std::vector<int>{artifact});
        const std::string& map = db.ArtifactName[artifact];
        // Must hold before the name is cut: the length below is found by subtraction and would be
        // meaningless for a name without these marks.
        ASSERT_TRUE(map.starts_with("地図-") && map.ends_with("-"));
        // Takes what lies between the prefix and the closing hyphen. The prefix is measured in
        // bytes, 7 in UTF-8, and the final 1 drops the hyphen.
        std::string mine = map.substr(std::string("地図-").size(), map.size() - std::string("地図-").size() - 1);
        EXPECT_EQ(db.ArtifactEffectInfo[effect], "【" + mine + "】の採掘解放");
    }
}

TEST(ArtifactCatalogue, ReportTiersOneToSevenEndAtThirtyArtifacts)
{
    struct Tier {
        int tier, needed, item;
    };
    // The needed counts rise with the tier, while the item numbers jump about, so the item can't
    // be worked out from the tier.
    const Tier tiers[] = {{1, 1, 1}, {2, 3, 6}, {3, 6, 2}, {4, 10, 7}, {5, 15, 3}, {6, 20, 8}, {7, 30, 4}};
    const DB& db = Built();
    EXPECT_EQ(db.ArtifactRewardCount.Keys(), Range(1, 7));
    EXPECT_EQ(db.ArtifactReward.Keys(), Range(1, 7));
    for (const Tier& t : tiers) {
        EXPECT_EQ(db.ArtifactRewardCount[t.tier], t.needed) << t.tier;
        EXPECT_EQ(db.ArtifactReward[t.tier], t.item) << t.tier;
    }
    // Reading a tier outside 1 to 7 throws instead of giving a zero, so code that steps through
    // the tiers has to stop at the last one itself.
    EXPECT_THROW(db.ArtifactReward[8], eng::KeyError);
    EXPECT_THROW(db.ArtifactRewardCount[0], eng::KeyError);
}

TEST(AchievementCatalogue, SeventyTwoNamedAchievementsEachWithACondition)
{
    const DB& db = Built();
    EXPECT_EQ(db.AchievementName.Keys(), Range(0, 71));
    EXPECT_EQ(db.AchievementCondition.Keys(), Range(0, 71));
    std::set<std::string> names;
    for (const auto& [number, name] : db.AchievementName) {
        EXPECT_FALSE(name.empty()) << number;
        EXPECT_FALSE(db.AchievementCondition[number].empty()) << number;
        names.insert(name);
    }
    // The set drops duplicates, so 72 entries mean that no two achievements share a name.
    EXPECT_EQ(names.size(), 72u);
}

TEST(AchievementCatalogue, RowsReadAsTheBarAndListShowThem)
{
    struct Case {
        int number;
        const char* name;
        const char* condition;
    };
    // Sample rows from across the table, with both ends of the list. Rows 21 to 23 cover mine 1,
    // which the mine-by-mine test below leaves out.
    const Case cases[] = {
        {0, "採掘者", "ブロックを10回破壊"},
        {5, "採掘神", "ブロックを1000000回破壊"},
        {10, "百発百中", "発見700以上の道具を製作"},
        {20, "ミニゲームマスター", "ミニゲームを1000回行う"},
        {21, "平原ビギナー", "平原に10回出発する"},
        {22, "平原ノービス", "平原に100回出発する"},
        {23, "平原マスター", "平原に1000回出発する"},
        {24, "山ビギナー", "山に10回出発する"},
        {45, "古代の洞窟ビギナー", "古代の洞窟に10回出発する"},
        {56, "ダンジョンマスター", "ダンジョンに1000回出発する"},
        {57, "村人", "施設移動10回"},
        {60, "長老", "施設移動10000回"},
        {65, "化石収集家", "全ての化石を集める"},
        {68, "フルコンプ!!", "全ての遺物収集"},
        {71, "億万長者", "金貨1000000枚所持"},
    };
    const DB& db = Built();
    for (const Case& c : cases) {
        EXPECT_EQ(db.AchievementName[c.number], c.name) << c.number;
        EXPECT_EQ(db.AchievementCondition[c.number], c.condition) << c.number;
    }
}

// The departure achievements of mines 2 to 12 carry the names the maps give them.
TEST(AchievementCatalogue, DepartureAchievementsFollowTheMapsMineByMine)
{
    const DB& db = Built();
    const char* suffixes[] = {"ビギナー", "ノービス", "マスター"};
    for (int mine = 2; mine <= 12; ++mine) {
        // The same numbering as in the map test, counted by mine: mine 2 reads effect 29 and mine
        // 12 reads effect 39.
        const std::string& unlock = db.ArtifactEffectInfo[27 + mine];
        // The name starts right after the opening bracket, so the bracket's byte length is both
        // the start and what is taken off the position of the closing one.
        std::string name = unlock.substr(std::string("【").size(), unlock.find("】") - std::string("【").size());
        for (int step = 0; step < 3; ++step) {
            // Each mine has three achievements in a row, starting at 21 for mine 1. Mine 2
            // therefore starts at 24, and the last step of mine 12 is 21 + 33 + 2 = 56.
            int number = 21 + 3 * (mine - 1) + step;
            EXPECT_EQ(db.AchievementName[number], name + suffixes[step]) << number;
            EXPECT_TRUE(db.AchievementCondition[number].starts_with(name + "に")) << number;
        }
    }
}

}  // namespace
