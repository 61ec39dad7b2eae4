// The scrolls: what the workshop can write and what each does when read in the
// mine. Scrolls 0 to 11 take two of one magic stone and a blank; the digger,
// explorer and silver scrolls mix a stone or silver with a find of the deep.
#include <array>

#include "data/DataTables.h"

namespace {

// Item ids of the recipes' materials.
constexpr int kRedStone = 11;     // 紅魔石
constexpr int kOrangeStone = 12;  // 橙魔石
constexpr int kGreenStone = 13;   // 緑魔石
constexpr int kPurpleStone = 14;  // 紫魔石
constexpr int kPaper = 15;        // 紙のスクロール
constexpr int kLeather = 16;      // 革のスクロール
constexpr int kEnchanted = 17;    // エンチャント紙
constexpr int kSilver = 4;        // 銀
constexpr int kWitheredFruit = 19;  // 萎えた実
constexpr int kFlatMushroom = 20;   // 平々茸
constexpr int kLampFlower = 21;     // 灯り花
constexpr int kFrostMushroom = 22;  // 霜茸
constexpr int kSnowGuide = 23;      // 雪導
constexpr int kBoneScrap = 27;      // 屑骨
constexpr int kEggShell = 28;       // 卵殻
constexpr int kBeastClaw = 29;      // 獣爪

struct ScrollRow {
    int number;
    const char* name;
    int slot0, slot1, slot2;
};

constexpr std::array<ScrollRow, 21> kScrolls{{
    {0, "回復", kGreenStone, kGreenStone, kPaper},
    {1, "破壊", kRedStone, kRedStone, kPaper},
    {2, "耐久", kPurpleStone, kPurpleStone, kPaper},
    {3, "発見", kOrangeStone, kOrangeStone, kPaper},
    {4, "回復+", kGreenStone, kGreenStone, kLeather},
    {5, "破壊+", kRedStone, kRedStone, kLeather},
    {6, "耐久+", kPurpleStone, kPurpleStone, kLeather},
    {7, "発見+", kOrangeStone, kOrangeStone, kLeather},
    {8, "回復++", kGreenStone, kGreenStone, kEnchanted},
    {9, "破壊++", kRedStone, kRedStone, kEnchanted},
    {10, "耐久++", kPurpleStone, kPurpleStone, kEnchanted},
    {11, "発見++", kOrangeStone, kOrangeStone, kEnchanted},
    {12, "堀人", kRedStone, kBoneScrap, kPaper},
    {13, "堀人+", kRedStone, kEggShell, kLeather},
    {14, "堀人++", kRedStone, kBeastClaw, kEnchanted},
    {15, "探検", kOrangeStone, kWitheredFruit, kPaper},
    {16, "探検+", kOrangeStone, kFlatMushroom, kLeather},
    {17, "探検++", kOrangeStone, kLampFlower, kEnchanted},
    {18, "銀", kSilver, kFlatMushroom, kPaper},
    {19, "銀+", kSilver, kFrostMushroom, kLeather},
    {20, "銀++", kSilver, kSnowGuide, kEnchanted},
}};

}  // namespace

void DataTables::DicScrollName()
{
    ScrollName = TextTable();
    for (const ScrollRow& row : kScrolls) ScrollName.Add(row.number, row.name);
}

void DataTables::DicScrollInfo()
{
    ScrollInfo = TextTable{
        {0, "掘ポイントを150ポイント得る。"},
        {1, "掘力が30ポイント追加される。一度掘ると効果は消滅する。"},
        {2, "装備中の道具の耐久値が減らなくなる。2回掘ると効果は消滅する。"},
        {3, "品質が60ポイント追加される。一度掘ると効果は消滅する。"},
        {4, "掘ポイントを300ポイント得る。"},
        {5, "掘力が60ポイント追加される。一度掘ると効果は消滅する。"},
        {6, "装備中の道具の耐久値が減らなくなる。4回掘ると効果は消滅する。"},
        {7, "品質が120ポイント追加される。一度掘ると効果は消滅する。"},
        {8, "掘ポイントを600ポイント得る。"},
        {9, "掘力が120ポイント追加される。一度掘ると効果は消滅する。"},
        {10, "装備中の道具の耐久値が減らなくなる。6回掘ると効果は消滅する。"},
        {11, "品質が240ポイント追加される。一度掘ると効果は消滅する。"},
        {12, "掘力が15ポイント追加される。3回掘ると効果は消滅する。"},
        {13, "掘力が30ポイント追加される。4回掘ると効果は消滅する。"},
        {14, "掘力が60ポイント追加される。5回掘ると効果は消滅する。"},
        {15, "品質が30ポイント追加される。3回掘ると効果は消滅する。"},
        {16, "品質が60ポイント追加される。4回掘ると効果は消滅する。"},
        {17, "品質が120ポイント追加される。5回掘ると効果は消滅する。"},
        {18, "掘ポイントを75得る。1回掘るまで道具の耐久が減らなくなる。"},
        {19, "掘ポイントを150得る。2回掘るまでピッケルの耐久が減らなくなる。"},
        {20, "掘ポイントを120得る。3回掘るまでピッケルの耐久が減らなくなる。"},
    };
}

// The three slot maps are filled one after the other, each for every scroll.
void DataTables::DicScrollRecipe()
{
    ScrollMaterial_0 = IntTable();
    ScrollMaterial_1 = IntTable();
    ScrollMaterial_2 = IntTable();
    for (const ScrollRow& row : kScrolls) ScrollMaterial_0.Add(row.number, row.slot0);
    for (const ScrollRow& row : kScrolls) ScrollMaterial_1.Add(row.number, row.slot1);
    for (const ScrollRow& row : kScrolls) ScrollMaterial_2.Add(row.number, row.slot2);
}
