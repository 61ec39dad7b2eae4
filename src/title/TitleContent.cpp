#include "title/TitleContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "data/ArtifactEffects.h"
#include "data/DB.h"
#include "player/UserData.h"
#include "ui/PictureNames.h"

namespace title {

namespace {

constexpr int kStages = 12;
constexpr int kArtifacts = 63;
// In a drop table, artifact n has the key 1000 + n, while ordinary items have keys below 1000.
constexpr int kFirstArtifactKey = 1000;

// In stage order from stage 1; MineName does the shift to a zero-based index.
constexpr std::array<const char*, kStages> kMineNames{
    "平原", "山", "砂漠", "深海", "樹海", "洞窟", "古代の塔", "古代の森", "古代の洞窟", "偉大な滝", "空の丘", "ダンジョン",
};

// The families of blocks, as the player sees them in the mines.
struct Family {
    int first, last;  // block kinds
    int shown;        // the kind whose picture stands for the family
    const char* name;
    const char* about;
};
// The ranges must not overlap, since FamilyOf takes the first match. Kinds 54 and 55 are in no
// range and get the name for an unknown block. BlockGuide shows the families in this order.
constexpr std::array<Family, 15> kFamilies{{
    {0, 0, 0, "ゆるい土", "すぐに崩れる柔らかい土。壊すと少しの金貨が出ます。"},
    {1, 4, 2, "土の層", "浅いところの柔らかい地層。金貨のほか、脆い木や白紙のスクロール、骨が混じります。"},
    {5, 10, 8, "岩の層", "固い岩の地層。上質な木材やスクロール、古い骨が見つかります。"},
    {11, 15, 13, "鉄と銅の鉱脈", "道具づくりに欠かせない鉱石の鉱脈。紅魔石も採れます。"},
    {16, 17, 16, "古代の岩", "長い年月をかけて固まった岩。古代岩と革のスクロールが眠ります。"},
    {18, 20, 19, "白い岩", "伝説の白鳴岩を含むことがある、白く輝く岩。"},
    {21, 25, 24, "翡翠の岩", "緑に光る岩。翡岩や緑魔石、グロブライトが採れます。"},
    {26, 30, 29, "蒼い岩", "青く光る岩。蒼岩や紫魔石、アビスライトが採れます。"},
    {31, 35, 34, "紅い岩", "熱を帯びた赤い岩。紅岩や橙魔石、マグマライトが採れます。"},
    {36, 40, 38, "根と茸の土", "根や茸が育つ土。珍しい植物や、白紙のスクロールが見つかります。"},
    {41, 45, 43, "埋もれた木", "地中に埋もれた木。いろいろな木材が採れます。"},
    {46, 50, 48, "海の岩", "海の底にあった岩。鉱石や蒼岩がよく出ます。"},
    {51, 51, 51, "水晶の洞", "光る鉱石がまとまって眠る、とても珍しいブロック。"},
    {52, 53, 53, "化石", "植物や骨の化石を含むブロック。"},
    {56, 61, 57, "宝箱", "深い鉱山で見つかる宝箱。銀や金、そして遺物が入っていることがあります。"},
}};

// The separator goes in once there is text before it, so an empty list gives an empty string and a
// single part stands alone.
std::string Join(const std::vector<std::string>& parts, const char* between)
{
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += between;
        out += p;
    }
    return out;
}

// Rounds to a whole percent: 0.126 becomes 13%, and a share under half a percent shows as 0%. A
// page's figures need not add up to exactly 100.
std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

// Adds up as double, so a weight divided by the total is a true fraction and not an integer
// division. An empty table gives 0.
double Sum(const IntTable& weights)
{
    double total = 0;
    for (const auto& [key, w] : weights) total += w;
    return total;
}

// The artifact whose effect opens map index k, or -1.
int MapArtifact(DB& tables, int mapIndex)
{
    // The local name effect does not get in the way of effect::MapOf, because a name before :: is
    // looked up only among namespaces, types and templates. If several artifacts open the same
    // map, the first in table order is returned.
    for (const auto& [n, effect] : tables.ArtifactEffect)
        if (effect == effect::MapOf(mapIndex)) return n;
    return -1;
}

// How much of each item a dig of the stage yields per block, as the lotteries weigh
// it (quality left out): the stage's share of each kind times the kind's share of each drop.
std::vector<std::pair<int, double>> ExpectedItems(DB& tables, int stage)
{
    std::map<int, double> yield;
    const IntTable& kinds = tables.StageTable(stage);
    // The total covers every kind of the stage, including those skipped below, so the shares
    // remain shares of the whole stage.
    const double kindTotal = Sum(kinds);
    for (const auto& [kind, kindWeight] : kinds) {
        // Kinds outside 1 to 61 are passed over, as they are elsewhere here when drop tables are
        // read. The test on the total prevents a division by zero.
        if (kind < 1 || kind > 61 || kindTotal <= 0) continue;
        const IntTable& drops = tables.DropTable(kind);
        const double dropTotal = Sum(drops);
        // A kind weighing 20 of 100 in the stage, with an item weighing 5 of 50 in its drops, adds
        // 0.2 * 0.1 = 0.02. Contributions from several kinds add up under the same key. Keys that
        // are not ordinary items are left out of the result but still count in dropTotal, so they
        // lower the items' shares.
        for (const auto& [key, w] : drops)
            if (key >= 1 && key <= kLastItem && dropTotal > 0) yield[key] += kindWeight / kindTotal * w / dropTotal;
    }
    std::vector<std::pair<int, double>> out(yield.begin(), yield.end());
    // The map delivers the items by rising id, and the stable sort keeps that order between equal
    // yields, so the list comes out the same each time.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

// The pointer leads into the constant table, so it stays valid and must not be freed. It is null
// for a kind outside all ranges, and callers have to test for that.
const Family* FamilyOf(int kind)
{
    for (const Family& f : kFamilies)
        if (kind >= f.first && kind <= f.last) return &f;
    return nullptr;
}

std::vector<DocEntry> ArtifactCatalogue(DB& tables, const UserData& record)
{
    std::vector<DocEntry> out;
    out.push_back({"", "集めた遺物と、その力の一覧です。まだ見つけていない遺物は名前が伏せてあります。", "", {}});
    for (int n = 0; n < kArtifacts; ++n) {
        // ContainsKey comes first so that an absent artifact is not looked up by index. An entry
        // that is present with a value other than 1 also counts as not found.
        const bool held = record.u_artifact.ContainsKey(n) && record.u_artifact[n] == 1;
        if (!held) {
            // Unfound artifacts keep their place and number, so the list has the same length for
            // every player. Numbers shown start at 1: artifact 0 is No.1.
            out.push_back({"No." + std::to_string(n + 1) + "　？？？", "まだ見つけていない遺物", "", {}});
            continue;
        }
        const int rare = tables.ArtifactRare[n];
        std::string info = tables.ArtifactEffectInfo[tables.ArtifactEffect[n]];
        out.push_back({"No." + std::to_string(n + 1) + "　" + tables.ArtifactName[n] + "　" + tables.ItemRareName[rare],
                       info.empty() ? "不思議な力を秘めている" : info, pic::Artifact(n), {96, 96}});
    }
    return out;
}

std::vector<DocEntry> MineStrata(DB& tables)
{
    std::vector<DocEntry> out;
    out.push_back({"", "それぞれの鉱山に、どのブロックがどれくらいの割合で現れるかの記録です。", "", {}});
    for (int stage = 1; stage <= kStages; ++stage) {
        const IntTable& kinds = tables.StageTable(stage);
        const double total = Sum(kinds);
        std::vector<std::pair<std::string, double>> shares;
        for (const auto& [kind, w] : kinds) {
            const Family* f = FamilyOf(kind);
            const std::string name = f ? f->name : "不明なブロック";
            // Several kinds share a family, so their weights are merged by name: kinds 1 and 3
            // with shares of 0.2 and 0.1 become one entry of 0.3. An empty stage never gets here,
            // so its total of 0 divides nothing.
            auto it = std::find_if(shares.begin(), shares.end(), [&](const auto& s) { return s.first == name; });
            if (it == shares.end()) shares.emplace_back(name, w / total);
            else it->second += w / total;
        }
        // Sorting has to wait until all kinds are merged, since a family's share grows during the
        // loop above.
        std::stable_sort(shares.begin(), shares.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<std::string> parts;
        for (const auto& [name, share] : shares) parts.push_back(name + " " + Percent(share));
        out.push_back({"第" + std::to_string(stage) + "鉱山　" + MineName(stage), Join(parts, "・"), pic::Mine(stage),
                       {160, 90}});
    }
    return out;
}

std::vector<DocEntry> ArtifactWhereabouts(DB& tables)
{
    std::vector<DocEntry> out;
    out.push_back({"", "どの遺物が、どの鉱山のどんなブロックに眠っているかの記録です。", "", {}});
    for (int n = 0; n < kArtifacts; ++n) {
        std::vector<std::string> families, mines;
        for (int kind = 1; kind <= 61; ++kind) {
            // Being listed in the drop table is enough; the weight is not looked at.
            if (!tables.DropTable(kind).ContainsKey(kFirstArtifactKey + n)) continue;
            const std::string family = BlockFamilyName(kind);
            if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
            // Mines are collected while walking the kinds, so they appear in the order found, not
            // by stage number: if kind 5 occurs in stage 3 and kind 8 in stage 1, stage 3 comes
            // first.
            for (int stage = 1; stage <= kStages; ++stage) {
                if (!tables.StageTable(stage).ContainsKey(kind)) continue;
                const std::string mine = MineName(stage);
                if (std::find(mines.begin(), mines.end(), mine) == mines.end()) mines.push_back(mine);
            }
        }
        std::string body = mines.empty() ? "どの鉱山の地層にも見当たりません" : "鉱山：" + Join(mines, "・");
        // Families are gathered even when no stage contains their kind, so this line can follow
        // the text saying that no mine holds the artifact.
        if (!families.empty()) body += "\nブロック：" + Join(families, "・");
        out.push_back({tables.ArtifactName[n], body, pic::Artifact(n), {96, 96}});
    }
    return out;
}

// The text states that all 63 artifacts are held without looking at the record's artifacts, so
// that condition has to be met before the page is shown. The dates are inserted as given.
std::vector<DocEntry> Certificate(const UserData& record, const std::string& startDate, const std::string& clearDate)
{
    return {
        {"すべての遺物を集めました", "この地底に眠っていた63の遺物は、すべてあなたの手の中にあります。", pic::kArtifactFind,
         {150, 150}},
        {"探訪の記録", "始めた日付 : " + startDate + "\nクリアした日付 : " + clearDate +
                           "\n破壊したブロック数 : " + std::to_string(record.a_DigCount) +
                           "\n製作した道具の数 : " + std::to_string(record.a_BrackSmithCount),
         "", {}},
        {"", "長い探訪、おつかれさまでした。村の人々は、あなたの名前をいつまでも語り継ぐでしょう。", "", {}},
    };
}

}  // namespace

std::string MineName(int stage)
{
    // Stages count from 1, so stage 1 reads index 0 and stage 12 index 11; 0 or 13 gets the
    // fallback name and never reaches the array.
    if (stage < 1 || stage > kStages) return "名もなき坑道";
    return kMineNames[static_cast<std::size_t>(stage - 1)];
}

std::string BlockFamilyName(int kind)
{
    const Family* f = FamilyOf(kind);
    return f ? f->name : "不明なブロック";
}

// Collects names over the inclusive range of kinds, without repeats and in the order first met.
// Artifacts are reduced to a single general word at the end, so the guide does not give away which
// ones a block holds.
std::vector<std::string> DropNames(DB& tables, int first, int last)
{
    std::vector<std::string> names;
    bool artifact = false;
    auto add = [&](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (int kind = first; kind <= last; ++kind) {
        if (kind == 0) {
            add(tables.ItemName[0]);  // the loose soil always yields gold
            continue;
        }
        if (kind > 61) continue;
        for (const auto& [key, w] : tables.DropTable(kind)) {
            // Must precede the other tests: this key stands for finding nothing and must not be
            // taken for an artifact or an item.
            if (key == DB::NoDropKey) continue;
            if (key >= kFirstArtifactKey) artifact = true;
            else if (tables.ItemName.ContainsKey(key)) add(tables.ItemName[key]);
        }
    }
    if (artifact) names.push_back("遺物");
    return names;
}

std::vector<DocEntry> MapGuide(DB& tables)
{
    std::vector<DocEntry> out;
    out.push_back({"", "ギルドの案内所にある地図から、12の鉱山へ出発できます。出発にはランタンが要ります。"
                       "まだ行けない鉱山も、その場所の地図を遺物として掘り当てれば道が開けます。",
                   "", {}});
    for (int stage = 1; stage <= kStages; ++stage) {
        std::string how = "はじめから行けます";
        if (stage > 1) {
            // Stage 1 needs no map, and stage s is opened by map index s - 1, so stage 2 looks for
            // index 1. If the tables hold no such artifact, a general sentence is used instead of
            // its name.
            const int map = MapArtifact(tables, stage - 1);
            how = map >= 0 ? "「" + tables.ArtifactName[map] + "」を見つけると行けます" : "地図を見つけると行けます";
        }
        std::vector<std::string> items;
        // ExpectedItems is sorted by falling yield, so the first three are the most common
        // materials. A stage with fewer items lists what there is.
        for (const auto& [id, share] : ExpectedItems(tables, stage)) {
            items.push_back(tables.ItemName[id]);
            if (items.size() == 3) break;
        }
        out.push_back({"第" + std::to_string(stage) + "鉱山　" + MineName(stage),
                       "出発に要るランタン：" + std::to_string(tables.StageNeedTicket[stage]) + "\n" + how +
                           "\nよく採れる素材：" + Join(items, "・"),
                       pic::Mine(stage), {192, 108}});
    }
    return out;
}

std::vector<DocEntry> ToolGuide(DB& tables)
{
    std::vector<std::string> recipe;
    for (const auto& [slot, kind] : tables.BlackSmithMaterial) recipe.push_back(tables.ItemKindName[kind]);
    std::vector<DocEntry> out;
    out.push_back({"鍛冶屋の道具づくり",
                   "主素材（" + Join(recipe, "・") + "）を選んで、新しい道具を作ります。副素材を足すと、その値も加わります。"
                   "素材から引いた値に、道具の種類ごとの倍率がかかります。",
                   "", {}});
    static constexpr std::array<const char*, 3> kFavours{
        "品質に優れた道具。ブロックを壊したとき素材や遺物が見つかりやすく、金貨も多く手に入ります。",
        "掘力に優れた道具。固いブロックも少ない回数で砕けます。",
        "耐久に優れ、消費も少ない道具。採掘ポイントを節約して、長く掘り続けられます。",
    };
    for (int kind = 0; kind < 3; ++kind) {
        const std::string rates = "掘力×" + std::to_string(tables.PickaxePowerCorrection[kind]) + "　品質×" +
                                  std::to_string(tables.PickaxeQualityCorrection[kind]) + "　消費×" +
                                  std::to_string(tables.PickaxeNeedCorrection[kind]) + "　耐久×" +
                                  std::to_string(tables.PickaxeDurableCorrection[kind]);
        out.push_back({tables.PickaxeName[kind], rates + "\n" + kFavours[static_cast<std::size_t>(kind)],
                       pic::Pickaxe(kind), {110, 110}});
    }
    out.push_back({"道具の値",
                   "掘力：一回の採掘でブロックの耐久を削る量\n品質：素材の見つかりやすさと、金貨の量\n"
                   "消費：一回の採掘で使う採掘ポイント\n耐久：採掘で減っていき、0になると使えません。修理屋で直せます。",
                   "", {}});
    return out;
}

std::vector<DocEntry> BlockGuide(DB& tables)
{
    std::vector<DocEntry> out;
    out.push_back({"", "ブロックは壊すと、種類に応じて金貨や素材、ときには遺物を落とします。"
                       "道具の品質が高いほど、何かが見つかりやすくなります。",
                   "", {}});
    // The drop names come from the tables for the family's whole range, while the description is
    // fixed text, so a change of drops can leave the description behind.
    for (const Family& f : kFamilies)
        out.push_back({f.name, std::string(f.about) + "\n出るもの：" + Join(DropNames(tables, f.first, f.last), "・"),
                       pic::Block(f.shown), {110, 110}});
    return out;
}

std::vector<DocEntry> PrivacyNote(const std::string& savePath)
{
    // These are statements to the player about what is stored and sent, so they must be revised
    // along with any change to either. The last entry refers to the save file above it and has to
    // stay after the one giving the path. An empty path means that the record lives in memory and
    // is lost on exit.
    return {
        {"このゲームが記録すること",
         "持ち物、道具、実績、進み具合、始めた日とクリアした日、音量の設定だけです。"
         "名前やメールアドレスなど、あなた自身のことは一切お聞きしません。",
         "", {}},
        {"記録の保存場所",
         "記録はこの端末の中にだけ保存され、どこにも送られません。\n保存場所：" +
             (savePath.empty() ? std::string("この端末のメモリの中（終了すると消えます）") : savePath),
         "", {}},
        {"通信について",
         "このゲームは通信を行いません。広告の動画は本物の広告の代わりに流す見本の映像で、"
         "見たかどうかを含め、何も外へ送りません。",
         "", {}},
        {"投稿ボタンについて",
         "鍛冶屋で作った道具を紹介する投稿ボタンは、紹介文を入れた投稿ページをブラウザで開くだけです。"
         "投稿するかどうかは、開いたページであなたが決めます。",
         "", {}},
        {"記録を消すには", "上の保存ファイルを削除すると、記録は消え、はじめからになります。", "", {}},
    };
}

std::vector<DocEntry> Credits()
{
    // The first entry points to the licences below it, so it has to stay at the top. A library or
    // font added to the game needs its own entry here.
    return {
        {"DELVERDOM 地底探訪",
         "絵と音は、すべてこのゲーム自身のプログラムが描き、合成しています。\n"
         "このゲームのプログラム：MIT License（© 2026 The DELVERDOM developers）\n"
         "使っているライブラリとフォントは、それぞれ下のライセンスで配布されています。",
         "", {}},
        {"SDL2", "画面・入力・音の土台（zlib License）", "", {}},
        {"SDL2_ttf", "文字の描画（zlib License）", "", {}},
        {"SDL2_mixer", "音の再生（zlib License）", "", {}},
        {"SDL2_image", "絵の描き起こしと画面の保存（zlib License）", "", {}},
        {"Box2D", "ピンボールの物理演算（MIT License）", "", {}},
        {"SQLite", "記録の保存（Public Domain）", "", {}},
        {"fontconfig", "フォントの検索（MIT形式のライセンス）", "", {}},
        {"Noto Sans CJK JP", "本文の文字（SIL Open Font License 1.1）", "", {}},
        {"Noto Color Emoji", "絵文字（SIL Open Font License 1.1）", "", {}},
        {"IPAゴシック（IPA Gothic）", "予備の日本語フォント（IPAフォントライセンス v1.0）", "", {}},
        {"", "遊んでくれて、ありがとう。", "", {}},
    };
}

RecordInfo RecordTitle(int number)
{
    // The position is the record's number and must agree with the cases in Record, or a title
    // would open another record's text.
    static constexpr std::array<RecordInfo, 4> kRecords{{
        {"遺物目録", 40},
        {"鉱山の地層", 50},
        {"遺物の在処", 60},
        {"踏破の証", 63},
    }};
    // The check must come before the cast, which would turn a negative number into a huge index.
    if (number < 0 || number > 3) return {"記録", 0};
    return kRecords[static_cast<std::size_t>(number)];
}

std::vector<DocEntry> Record(int number, DB& tables, const UserData& record, const std::string& startDate,
                             const std::string& clearDate)
{
    // Records 1 and 2 depend on the tables alone; 0 and 3 also read the player's record. An
    // unknown number gives an empty list, where RecordTitle gives its general title.
    switch (number) {
    case 0: return ArtifactCatalogue(tables, record);
    case 1: return MineStrata(tables);
    case 2: return ArtifactWhereabouts(tables);
    case 3: return Certificate(record, startDate, clearDate);
    default: return {};
    }
}

}  // namespace title
