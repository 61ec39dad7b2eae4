// Striking blocks: what a strike costs and changes, what a broken block yields,
// and the result that hands the finds over to the record.
#include <gtest/gtest.h>

#include "MineFixture.h"
#include "engine/Ui.h"
#include "ui/SystemMassage.h"

namespace {

constexpr int kGoldEffect10 = 0;  // artifacts 0, 2 and 25 carry it

// The unit draw that lands in the middle of `key`'s band of a drop table, with
// the no-drop weight thinned by quality the way the drop lottery does it.
float UnitFor(DigController& dig, int kind, int quality, int key)
{
    const IntTable& table = dig.DropTable(kind);
    auto weight = [&](int k, int w) { return k == DB::NoDropKey ? std::max(1, w - quality) : w; };
    float sum = 0;
    for (const auto& [k, w] : table) sum += static_cast<float>(weight(k, w));
    float before = 0;
    for (const auto& [k, w] : table) {
        if (k == key) return (before + static_cast<float>(weight(k, w)) / 2) / sum;
        before += static_cast<float>(weight(k, w));
    }
    ADD_FAILURE() << "drop table " << kind << " has no key " << key;
    return 0;
}

class Strike : public ::testing::Test {
protected:
    MineFixture m{1};
    DigController& dig = *m.dig;
    UserData& user = *m.user;

    // A revealed block at cell 2 of the given durability.
    BlockObj& Target(int durability)
    {
        BlockObj& b = *m.BlockAt(2);
        b.BlockDurability = durability;
        return b;
    }
    std::string Banner() const
    {
        return dig.Massage->ActiveSelf() ? dig.Massage->Get<SystemMassage>()->Text->text : "<hidden>";
    }
};

TEST_F(Strike, SpendsTheNeedWearsThreeTimesInTenAndTakesThePower)
{
    BlockObj& block = Target(100);
    ASSERT_EQ(user.DigPoint, 600);
    m.draws.queue = {Int(2), Int(0)};  // wear draw 2: worn; break effect 0
    block.BlockButton();
    EXPECT_EQ(user.DigPoint, 570);
    EXPECT_EQ(user.upd[0], 29);
    EXPECT_EQ(block.BlockDurability, 97);
    EXPECT_EQ(m.prefs.GetInt("upd_0"), 29);  // the wear is saved at once
    EXPECT_EQ(m.Text(dig.Point), "570");
    EXPECT_TRUE(block.DurabilityBar->ActiveSelf());
    EXPECT_EQ(m.SpawnedIn(2, "BrakeObj[0]"), 1);
    EXPECT_EQ(m.SpawnedIn(2, "DirectionDig[0]"), 1);

    m.draws.queue = {Int(3), Int(1)};  // wear draw 3: not worn
    block.BlockButton();
    EXPECT_EQ(user.upd[0], 29);
    EXPECT_EQ(user.DigPoint, 540);
}

TEST_F(Strike, ABreakingStrikeDrawsWearThenTheDropLotteryThenTheGoldThenTheEffect)
{
    // A kind-1 block (gold factors 2 to 5) that breaks at once and yields gold.
    BlockObj& block = Target(1);
    block.BlockKind = 1;
    m.draws.taken.clear();
    m.draws.queue = {Int(2), Unit(UnitFor(dig, 1, 150, 0)), Int(4), Int(2)};
    block.BlockButton();
    EXPECT_TRUE(m.draws.queue.empty()) << "every scripted draw was taken";
    EXPECT_EQ(m.draws.taken, (std::vector<std::string>{"int [0, 10)", "unit", "int [2, 6)", "int [0, 3)"}));
    EXPECT_EQ(user.upd[0], 29) << "the first draw was the wear";
    EXPECT_EQ(dig.GetItem[0], 420) << "the third was the gold: 4 x 150 x 0.7";
    EXPECT_EQ(m.SpawnedIn(2, "BrakeObj[2]"), 1) << "the last was the break effect";
}

TEST_F(Strike, IsRefusedWithAMessageAndNoChangeWhenThePickaxeIsWornOrThePointsRunOut)
{
    struct Case {
        const char* what;
        int durability, points;
        const char* message;
    } cases[] = {
        {"worn-out pickaxe", 0, 600, "道具の耐久値が足りません"},
        {"one point short", 30, 29, "掘ポイントが足りません"},
    };
    for (const Case& c : cases) {
        MineFixture f(1);
        f.user->upd.Set(0, c.durability);
        f.user->DigPoint = c.points;
        BlockObj& block = *f.BlockAt(2);
        const int before = block.BlockDurability;
        const int draws = f.draws.intDraws;
        block.BlockButton();
        EXPECT_EQ(f.user->DigPoint, c.points) << c.what;
        EXPECT_EQ(f.user->upd[0], c.durability) << c.what;
        EXPECT_EQ(block.BlockDurability, before) << c.what;
        EXPECT_EQ(f.draws.intDraws, draws) << c.what << ": a refused strike draws nothing";
        EXPECT_FALSE(block.DurabilityBar->ActiveSelf()) << c.what;
        ASSERT_TRUE(f.dig->Massage->ActiveSelf()) << c.what;
        EXPECT_EQ(f.dig->Massage->Get<SystemMassage>()->Text->text, c.message);
        f.Run(1.6);
        EXPECT_FALSE(f.dig->Massage->ActiveSelf()) << c.what << ": the banner hides itself";
    }
}

TEST_F(Strike, RepeatedRefusalsLeaveThePanelsWhereTheyStood)
{
    user.upd.Set(0, 0);
    const eng::Vec2 status = dig.Status->LocalPosition(), field = dig.Blocks->LocalPosition();
    for (int i = 0; i < 4; ++i) {
        m.BlockAt(2)->BlockButton();
        m.Run(0.1);  // each refusal lands while the last shake still runs
    }
    m.Run(0.5);
    EXPECT_EQ(dig.Status->LocalPosition(), status);
    EXPECT_EQ(dig.Blocks->LocalPosition(), field);
}

TEST_F(Strike, ExactlyEnoughPointsAndExactlyEnoughPowerBreakTheBlock)
{
    user.DigPoint = 30;
    Target(3);  // loose earth, struck with power 3
    const int exp = user.u_EXP;
    m.BlockAt(2)->BlockButton();
    EXPECT_EQ(user.DigPoint, 0);
    EXPECT_EQ(m.StatusOf(2), DigController::kOpen);
    EXPECT_EQ(m.BlockAt(2), nullptr);
    EXPECT_EQ(user.a_DigCount, 1);
    EXPECT_EQ(m.prefs.GetInt("a_DigCount"), 1);
    EXPECT_GT(user.u_EXP, exp);
    // Its neighbours come out: 1 (left), 9 (below).
    EXPECT_EQ(m.StatusOf(1), DigController::kRevealed);
    EXPECT_EQ(m.StatusOf(9), DigController::kRevealed);
    // The break effect and the swing still play in the opened cell.
    EXPECT_EQ(m.SpawnedIn(2, "BrakeObj"), 1);
    EXPECT_EQ(m.SpawnedIn(2, "DirectionDig"), 1);
}

TEST_F(Strike, HiddenAndOpenCellsTakeNoStrike)
{
    for (int p : {3, 17}) {
        const int draws = m.draws.intDraws;
        dig.BlockButton(0, p);
        EXPECT_EQ(user.DigPoint, 600) << p;
        EXPECT_EQ(m.draws.intDraws, draws) << p;
        EXPECT_FALSE(dig.Massage->ActiveSelf()) << p;
    }
}

// --- what a broken block yields -----------------------------------------------

struct DropCase {
    const char* what;
    int kind;
    int key;          // the drop key the lottery is steered to
    int holdArtifact; // artifact held in the record before the drop, or -1
    bool foundBefore; // the same artifact already found on this visit
    int gold;         // gold added to the tally
    const char* picture;  // what appears in the cell ("" nothing)
};

TEST(ItemDrop, EachKindOfDropKeyLandsInTheTally)
{
    // Kind 2: gold factors 3-6; the gold draw is scripted to give 4. Quality 150.
    // Artifact 1 carries no gold effect, so holding it changes no sum.
    const DropCase cases[] = {
        {"nothing", 2, DB::NoDropKey, -1, false, 0, ""},
        {"an item", 2, 6, -1, false, 0, "DropItem[6]"},
        {"gold: 4 x 150 x 0.7", 2, 0, -1, false, 420, "DropItem[0]"},
        {"a new artifact", 2, 1001, -1, false, 0, "ArtifactIcon[1]"},
        {"an artifact already held pays single gold", 2, 1001, 1, false, 600, "DropItem[0]"},
        {"an artifact found earlier this visit pays double", 2, 1001, -1, true, 1200, "DropItem[0]"},
    };
    for (const DropCase& c : cases) {
        MineFixture m(1);
        DigController& dig = *m.dig;
        if (c.holdArtifact >= 0) m.user->u_artifact.Set(c.holdArtifact, 1);
        if (c.foundBefore) dig.GetArtifact.Set(c.key - 1000, 1);
        const int exp = m.user->u_EXP;
        m.draws.queue = {Unit(UnitFor(dig, c.kind, 150, c.key)), Int(4)};
        dig.ItemDrop(c.kind, 10);

        EXPECT_EQ(m.user->u_EXP, exp + dig.BlockDurable[c.kind]) << c.what << ": every break grants experience";
        EXPECT_EQ(dig.GetItem[0], c.gold) << c.what;
        EXPECT_EQ(dig.GetItem[6], c.key == 6 ? 1 : 0) << c.what;
        EXPECT_EQ(dig.GetArtifact[1], c.key == 1001 && (c.foundBefore || c.holdArtifact < 0) ? 1 : 0) << c.what;
        EXPECT_EQ(m.user->u_artifact[1], c.holdArtifact == 1 ? 1 : 0) << c.what << ": the record waits for Finish";
        if (*c.picture) EXPECT_EQ(m.SpawnedIn(10, c.picture), 1) << c.what;
        else EXPECT_EQ(m.SlotOf(10).Children().size(), 1u) << c.what << ": only the block itself";
    }
}

TEST(ItemDrop, GoldUsesThePickaxesOwnQualityAndTheHeldGoldArtifacts)
{
    MineFixture m(1);
    DigController& dig = *m.dig;
    m.user->u_artifact.Set(0, 1);  // +10 % gold
    ASSERT_EQ(m.user->ArtifactEffectCount(kGoldEffect10), 1);
    dig.Add_Quality = 500;  // a quality scroll thins the no-drop weight but not the gold
    m.draws.queue = {Unit(UnitFor(dig, 1, 650, 0)), Int(4)};
    dig.ItemDrop(1, 10);
    EXPECT_EQ(dig.GetItem[0], 462);
}

TEST(ItemDrop, LooseEarthAlwaysShowsGoldWorthNothing)
{
    MineFixture m(1);
    const int exp = m.user->u_EXP;
    const int unitDraws = m.draws.unitDraws;
    m.dig->ItemDrop(0, 10);
    EXPECT_EQ(m.draws.unitDraws, unitDraws);  // kind 0 has no drop table to draw from
    EXPECT_EQ(m.dig->GetItem[0], 0);
    EXPECT_EQ(m.user->u_EXP, exp + 1);
    EXPECT_EQ(m.SpawnedIn(10, "DropItem[0]"), 1);
}

TEST(ItemDrop, ADropPictureRemovesItselfAfterTwoSeconds)
{
    MineFixture m(1);
    m.draws.queue = {Unit(UnitFor(*m.dig, 1, 150, 6))};
    m.dig->ItemDrop(1, 10);
    m.Run(1.9);
    EXPECT_EQ(m.SpawnedIn(10, "DropItem[6]"), 1);
    m.Run(0.2);
    EXPECT_EQ(m.SpawnedIn(10, "DropItem[6]"), 0);
}

// --- the result ------------------------------------------------------------------

TEST_F(Strike, FinishShowsOneBoxPerPieceAndAddsTheTallyToTheRecordOnce)
{
    dig.GetItem.Set(0, 1234);
    dig.GetItem.Set(2, 3);
    dig.GetItem.Set(35, 1);
    dig.GetArtifact.Set(13, 1);
    const int gold = user.u_item[0];

    dig.Finish();
    m.Frame();
    EXPECT_TRUE(dig.Result->ActiveInHierarchy());
    EXPECT_FALSE(dig.FinishButton->ActiveSelf());
    EXPECT_EQ(m.Text(dig.GoldResult), "1234");
    // One box a piece, each answering to its item and its piece.
    std::vector<std::string> boxes;
    for (const auto& c : dig.GetItemParent->Children())
        if (!c->IsDestroyed()) boxes.push_back(c->Name());
    EXPECT_EQ(boxes, (std::vector<std::string>{"BoxItem[2][0]", "BoxItem[2][1]", "BoxItem[2][2]", "BoxItem[35][0]",
                                               "BoxArtifact[13]"}));
    EXPECT_EQ(m.prefs.GetInt("u_item_0"), gold + 1234);
    EXPECT_EQ(m.prefs.GetInt("u_item_2"), 3);
    EXPECT_EQ(m.prefs.GetInt("u_artifact_13"), 1);

    dig.Finish();
    EXPECT_EQ(m.prefs.GetInt("u_item_0"), gold + 1234);
    EXPECT_EQ(m.prefs.GetInt("u_item_2"), 3);
}

TEST(DigResult, TheEmptyNoteSaysWhetherGoldWasFound)
{
    struct Case {
        int gold, item;
        bool shown;
        const char* note;
    } cases[] = {
        {0, 0, true, "今回は何も見つかりませんでした。"},
        {420, 0, true, "金貨のほかには何も見つかりませんでした。"},
        {420, 2, false, ""},
    };
    for (const Case& c : cases) {
        MineFixture m(1);
        m.dig->GetItem.Set(0, c.gold);
        if (c.item) m.dig->GetItem.Set(c.item, 1);
        m.dig->Finish();
        m.Frame();
        ASSERT_TRUE(m.dig->ResultEmptyNote);
        EXPECT_EQ(m.dig->ResultEmptyNote->ActiveInHierarchy(), c.shown) << c.gold << "/" << c.item;
        if (c.shown) {
            EXPECT_EQ(m.dig->ResultEmptyNote->Get<eng::Label>()->text, c.note);
        }
    }
}

TEST_F(Strike, AResultBoxOpensTheMinesCardWithTheCountHeld)
{
    dig.GetItem.Set(2, 1);
    dig.GetArtifact.Set(0, 1);
    dig.Finish();
    m.Frame();
    eng::SceneObject* iron = dig.GetItemParent->FindChild("BoxItem[2][0]");
    ASSERT_NE(iron, nullptr);
    EXPECT_EQ(iron->Get<eng::Button>()->op, "ItemInfoInstant(2)");
    EXPECT_EQ(iron->FindChild("ItemCountText")->Get<eng::Label>()->text, "");  // counts are not shown in the mine
    iron->Get<eng::Button>()->onClick();
    ASSERT_TRUE(dig.ItemInfo);
    EXPECT_EQ(dig.ItemInfo->FindChild("Name")->Get<eng::Label>()->text, "鉄");
    EXPECT_EQ(dig.ItemInfo->FindChild("Amount")->Get<eng::Label>()->text, "x1");
    EXPECT_EQ(dig.ItemInfo->FindChild("Kind")->Get<eng::Label>()->text, "鉱石");

    dig.GetItemParent->FindChild("BoxArtifact[0]")->Get<eng::Button>()->onClick();
    m.Frame();
    EXPECT_EQ(dig.ItemInfo->FindChild("Name")->Get<eng::Label>()->text, "金色の実");
    EXPECT_EQ(dig.ItemInfo->FindChild("Info")->Get<eng::Label>()->text, "獲得金貨 + 10%");
    EXPECT_EQ(dig.ItemInfo->FindChild("Kind")->Get<eng::Label>()->text, "遺物");
    int cards = 0;
    for (const auto& c : dig.ItemInfoParent->Children()) cards += !c->IsDestroyed();
    EXPECT_EQ(cards, 1);  // the second card replaced the first
}

}  // namespace
