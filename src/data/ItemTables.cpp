// The item catalogue: every countable thing the player can hold, from gold to
// bones, with its name, rarity grade, kind and description, and the ranges from
// which the blacksmith draws a new pickaxe's values when the item is a material.
#include <string>

#include "data/DataTables.h"

namespace {

struct ItemRow {
    int id;
    const char* name;
    int rare;  // grade 1-6
    int kind;  // see the kind names below
    const char* info;
};

// Item 0 is gold: the count held under it is the player's money.
constexpr ItemRow kItems[] = {
    {0, "金貨", 1, 7, "現在でも流通している通貨"},
    {1, "岩", 1, 0, "ツルハシの素材として利用できる。脆いが、その分入手しやすく安価。"},
    {2, "鉄", 1, 0, "固い材質でツルハシ製作の素材としてよく利用される。"},
    {3, "銅", 2, 0, "珍しい鉱石素材。鉄よりも耐久性に優れている。"},
    {4, "銀", 2, 0, "あまり取れない素材。品質を向上させるのに役立つ。"},
    {5, "金", 3, 0, "希少価値の高い金塊。強力なツルハシやスクロールの素材になる。"},
    {6, "脆い木", 1, 1, "保存状態が悪く、脆い状態の木材。"},
    {7, "普通の木", 2, 1, "保存状態が良く、元の状態を保った木材。"},
    {8, "固い木", 3, 1, "保存状態がとても良く、丈夫な種類の木。"},
    {9, "丈夫な木", 4, 1, "新鮮で堅牢な木。"},
    {10, "堅牢な木", 5, 1, "新鮮でとても強靭な木。"},
    {11, "紅魔石", 3, 4, "紅に光る魔石。スクロールの材料になる。"},
    {12, "橙魔石", 3, 4, "橙に光る魔石。スクロールの材料になる。"},
    {13, "緑魔石", 3, 4, "緑に光る魔石。スクロールの材料になる。"},
    {14, "紫魔石", 3, 4, "紫に光る魔石。スクロールの材料になる。"},
    {15, "紙のスクロール", 2, 7, "まだ何も記入されていないスクロール。"},
    {16, "革のスクロール", 3, 7, "まだ何も記入されていない、革製のスクロール。より良い効果の発揮に期待できる"},
    {17, "エンチャント紙", 3, 7, "まだ何も記入されていないスクロール。魔法の効果を増幅させる紙で出来ている。"},
    {18, "屑根", 1, 2, "ボロボロになった木の根。"},
    {19, "萎えた実", 2, 2, "発芽出来なかった古い実。"},
    {20, "平々茸", 3, 2, "平らな茸。まだ辛うじて命を宿している。"},
    {21, "灯り花", 4, 2, "触れると明るく光花。地上には生えておらず珍しい。"},
    {22, "霜茸", 5, 2, "触ると冷たくなる、茸の一種。珍しい。"},
    {23, "雪導", 6, 2, "触ると雪のように解けてなくなってしまう。とても珍しい。"},
    {24, "翡岩", 3, 0, "翡翠色の鉱石を含んだ岩。"},
    {25, "蒼岩", 3, 0, "蒼色の鉱石を含んだ岩。"},
    {26, "紅岩", 3, 0, "紅色の鉱石を含んだ岩。"},
    {27, "屑骨", 1, 5, "何かの動物の骨。ボロボロで部位も特定できない。"},
    {28, "卵殻", 2, 5, "何かの卵の殻。生まれた後か、生まれずに朽ちたかわからない。"},
    {29, "獣爪", 3, 5, "何かの爪。とても古いものだが、鋭く固いためまだ何かに使用できそう。"},
    {30, "頭蓋骨", 4, 5, "何かの頭蓋骨。綺麗に形を保っている。"},
    {31, "グロブライト", 4, 0, "緑色に輝く鉱石。日の光を当てると強く発光する。"},
    {32, "アビスライト", 4, 0, "青色に輝く鉱石。水に沈めると強く発光する。"},
    {33, "マグマライト", 4, 0, "赤色に輝く鉱石。熱すると強く発光する。"},
    {34, "古代岩", 5, 0, "古代の岩。長い月日の間、圧力がかかり強固になっている。"},
    {35, "白鳴岩", 6, 0, "伝説上の存在だと伝えられていた岩。とても強固で粘り強い。"},
};

// Kinds 3 (gem) and 6 (relic) have a name but no item yet.
constexpr const char* kKindNames[] = {
    "鉱石",  // 0 ore
    "木材",  // 1 wood
    "植物",  // 2 plant
    "宝石",  // 3 gem
    "魔法",  // 4 magic
    "生物",  // 5 creature
    "遺物",  // 6 relic
    "雑貨",  // 7 goods
};

// Grades run to 7 because artifacts share these star rows; items stop at 6.
constexpr int kTopRarity = 7;

// What a material adds to a new pickaxe, each value drawn from min up to max.
// Some maxima sit below their minima (power of 3, 4, 5, 9, 10, 22, 23 and need of
// 3, 4, 5, 22, 23); the forge knows how to draw from such a pair, so they stay.
// Item 0 is all zeros because an empty material slot holds item 0.
struct MaterialRow {
    int id;
    int powerMin, powerMax;
    int qualityMin, qualityMax;
    int needMin, needMax;
    int durableMin, durableMax;
};

constexpr MaterialRow kMaterials[] = {
    //  id  power  quality   need    durability
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 2, 1, 2, 3, 6, 1, 2},
    {2, 2, 4, 2, 4, 5, 10, 1, 2},
    {3, 2, 0, 2, 4, 10, 0, 6, 6},
    {4, 2, 0, 10, 20, 15, 0, 3, 3},
    {5, 2, 0, 20, 40, 26, 0, 4, 4},
    {6, 1, 2, 1, 2, 4, 8, 2, 4},
    {7, 1, 3, 1, 2, 6, 12, 4, 7},
    {8, 1, 4, 1, 2, 9, 17, 7, 11},
    {9, 1, 0, 1, 2, 6, 22, 4, 15},
    {10, 1, 0, 1, 2, 11, 28, 9, 20},
    {11, 2, 4, 1, 2, 4, 8, 1, 2},
    {12, 1, 2, 2, 4, 4, 8, 1, 2},
    {13, 0, 3, 0, 3, 0, 0, 0, 3},
    {14, 1, 2, 1, 2, 4, 8, 2, 4},
    {15, 0, 0, 0, 0, 0, 5, 0, 5},
    {16, 0, 0, 0, 0, 0, 10, 0, 10},
    {17, 0, 0, 0, 0, 0, 15, 0, 15},
    {18, 1, 1, 1, 1, 1, 1, 1, 1},
    {19, 2, 2, 2, 2, 2, 2, 2, 2},
    {20, 3, 3, 3, 3, 3, 3, 3, 3},
    {21, 4, 4, 4, 4, 4, 4, 4, 4},
    {22, 5, 0, 5, 5, 5, 0, 5, 5},
    {23, 6, 0, 6, 6, 6, 0, 6, 6},
    {24, 0, 0, 0, 0, 4, 10, 4, 10},
    {25, 0, 0, 4, 10, 4, 10, 0, 0},
    {26, 4, 10, 0, 0, 4, 10, 0, 0},
    {27, 0, 0, 0, 0, 0, 0, 1, 2},
    {28, 0, 0, 0, 0, 0, 0, 1, 2},
    {29, 0, 0, 0, 0, 0, 0, 1, 2},
    {30, 4, 12, 0, 0, 5, 14, 1, 2},
    {31, 0, 0, 0, 0, 8, 18, 8, 18},
    {32, 0, 0, 8, 18, 8, 18, 0, 0},
    {33, 8, 18, 0, 0, 8, 18, 0, 0},
    {34, 6, 12, 4, 8, 12, 23, 2, 3},
    {35, 12, 24, 6, 12, 24, 42, 6, 6},
};

// One column of the material rows as a table keyed by item id.
IntTable MaterialColumn(int MaterialRow::*column)
{
    IntTable table;
    for (const MaterialRow& row : kMaterials) table.Add(row.id, row.*column);
    return table;
}

}  // namespace

void DataTables::DicItemName()
{
    ItemName = {};
    for (const ItemRow& item : kItems) ItemName.Add(item.id, item.name);
}

void DataTables::DicItemRare()
{
    ItemRare = {};
    for (const ItemRow& item : kItems) ItemRare.Add(item.id, item.rare);
}

void DataTables::DicItemKind()
{
    ItemKind = {};
    for (const ItemRow& item : kItems) ItemKind.Add(item.id, item.kind);
}

void DataTables::DicItemInfo()
{
    ItemInfo = {};
    for (const ItemRow& item : kItems) ItemInfo.Add(item.id, item.info);
}

void DataTables::DicItemKindName()
{
    ItemKindName = {};
    int kind = 0;
    for (const char* name : kKindNames) ItemKindName.Add(kind++, name);
}

// Grade n shows as n stars; grade 0 shows nothing.
void DataTables::DicItemRareName()
{
    ItemRareName = {};
    std::string stars;
    for (int grade = 0; grade <= kTopRarity; ++grade) {
        ItemRareName.Add(grade, stars);
        stars += "★";
    }
}

void DataTables::DicItemMaterialsSetUp()
{
    ItemPowerMin = MaterialColumn(&MaterialRow::powerMin);
    ItemPowerMax = MaterialColumn(&MaterialRow::powerMax);
    ItemQualityMin = MaterialColumn(&MaterialRow::qualityMin);
    ItemQualityMax = MaterialColumn(&MaterialRow::qualityMax);
    ItemNeedMin = MaterialColumn(&MaterialRow::needMin);
    ItemNeedMax = MaterialColumn(&MaterialRow::needMax);
    ItemDurableMin = MaterialColumn(&MaterialRow::durableMin);
    ItemDurableMax = MaterialColumn(&MaterialRow::durableMax);
}
