// Reading scrolls in the mine: what each kind of scroll gives, how long a
// lasting effect runs, and that only one runs at a time.
#include <gtest/gtest.h>

#include "MineFixture.h"
#include "ui/SystemMassage.h"

namespace {

// The references point into the fixture's mine, so m must stay declared before them: members are
// initialised in the order of their declaration.
class MineScrolls : public ::testing::Test {
protected:
    MineFixture m{1};
    DigController& dig = *m.dig;
    UserData& user = *m.user;

    void SetUp() override
    {
        // Far more points than the strikes of a test cost, so none is refused for lack of them.
        user.DigPoint = 100000;
        m.BlockAt(2)->BlockDurability = 100000;  // a block that takes every strike of the test
    }
    // Adds one scroll to those held and takes the steps of a player: open the list, choose, use. A
    // successful read therefore leaves the held count as it was before the call.
    void Read(int scroll)
    {
        user.u_scroll.Set(scroll, user.u_scroll[scroll] + 1);
        dig.OpneScroll();
        dig.OpneScrollInfo(scroll);
        dig.UseScroll();
    }
    // Strikes cell 2 and returns the durability it took.
    int Strike(int wearDraw = 5)
    {
        // Replaces whatever was left in the script with the two draws of a strike that does not
        // break the block: wear first, then the break effect. The default wear draw of 5 leaves
        // the pickaxe unworn, while 0 wears it.
        m.draws.queue = {Int(wearDraw), Int(0)};
        const int before = m.BlockAt(2)->BlockDurability;
        m.BlockAt(2)->BlockButton();
        return before - m.BlockAt(2)->BlockDurability;
    }
};

TEST_F(MineScrolls, APowerScrollAddsToEveryStrikeOfItsCountAndThenEnds)
{
    Read(14);  // +60 power for 5 strikes
    EXPECT_EQ(m.Text(dig.Power), "63");
    // The fifth strike still has the full 3 + 60, so the count must run down only after the power
    // has been applied.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Strike(), 63) << "strike " << i;
    EXPECT_EQ(dig.Add_Power, 0);
    EXPECT_EQ(dig.ScrollEffectKind, 0);
    EXPECT_EQ(Strike(), 3) << "the sixth strike has no bonus";
    EXPECT_EQ(m.Text(dig.Power), "3");
}

TEST_F(MineScrolls, ADurabilityScrollStopsTheWearForItsStrikesAndShowsInfinity)
{
    Read(19);  // +150 points, 2 strikes without wear
    // The points are added at once, 100000 + 150; only the protection from wear lasts over the
    // strikes.
    EXPECT_EQ(user.DigPoint, 100150);
    EXPECT_EQ(m.Text(dig.Durable), "∞");
    Strike(0);
    Strike(0);
    EXPECT_EQ(user.upd[0], 30) << "worn by neither strike although both wear draws hit";
    EXPECT_EQ(m.Text(dig.Durable), "30");
    // The same wear draw now costs a point, which shows that the scroll, not the draw, spared the
    // pickaxe before.
    Strike(0);
    EXPECT_EQ(user.upd[0], 29);
}

TEST_F(MineScrolls, AQualityScrollRaisesOnlyTheNextStrike)
{
    Read(15);  // +30 quality for 1 strike
    // The pickaxe's own 150 plus 30. With a count of 1, the next strike already ends the effect.
    EXPECT_EQ(m.Text(dig.Quality), "180");
    Strike();
    EXPECT_EQ(dig.Add_Quality, 0);
    EXPECT_EQ(m.Text(dig.Quality), "150");
}

TEST_F(MineScrolls, ASecondScrollIsRefusedWhileAnEffectRunsAndNothingIsSpent)
{
    Read(13);  // +30 power for 4 strikes
    ASSERT_EQ(user.u_scroll[13], 0);
    EXPECT_EQ(m.prefs.GetInt("u_scroll_13"), 0);
    user.u_scroll.Set(0, 1);
    dig.OpneScroll();
    dig.OpneScrollInfo(0);
    dig.UseScroll();
    EXPECT_EQ(dig.Massage->Get<SystemMassage>()->Text->text, "既にスクロールを使用中です");
    EXPECT_EQ(user.u_scroll[0], 1);
    EXPECT_EQ(user.DigPoint, 100000) << "even a scroll that only adds points waits";
    EXPECT_TRUE(dig.ScrollBox->ActiveSelf()) << "the list stays open";
    // Still the full four strikes: the refused scroll neither used up nor restarted the running
    // effect.
    EXPECT_EQ(dig.ScrollEffectCount, 4);
}

TEST_F(MineScrolls, TheListShowsOneBoxPerScrollHeldAndClosesClean)
{
    user.u_scroll.Set(4, 2);
    user.u_scroll.Set(20, 1);
    dig.OpneScroll();
    m.Frame();
    std::vector<std::string> boxes;
    for (const auto& c : dig.BoxScrollParent->Children())
        if (!c->IsDestroyed()) boxes.push_back(c->Name());
    EXPECT_EQ(boxes, (std::vector<std::string>{"BoxScroll[4]", "BoxScroll[20]"}));
    EXPECT_EQ(dig.BoxScrollParent->FindChild("BoxScroll[4]/ItemCountText")->Get<eng::Label>()->text, "2");
    EXPECT_FALSE(dig.UseScrollButton->ActiveSelf()) << "nothing chosen yet";

    dig.OpneScrollInfo(4);
    EXPECT_EQ(dig.ItemInfo->FindChild("Name")->Get<eng::Label>()->text, "回復+");
    EXPECT_EQ(dig.ItemInfo->FindChild("Amount")->Get<eng::Label>()->text, "x2");
    EXPECT_EQ(dig.ItemInfo->FindChild("Kind")->Get<eng::Label>()->text, "スクロール");
    dig.CloseScroll();
    // After this frame the destroyed boxes must be gone from the parent, so the check below needs
    // no filter.
    m.Frame();
    EXPECT_FALSE(dig.ScrollBox->ActiveSelf());
    EXPECT_FALSE(dig.Guard->ActiveSelf());
    EXPECT_FALSE(dig.ItemInfo);
    EXPECT_TRUE(dig.BoxScrollParent->Children().empty());
}

TEST_F(MineScrolls, TheCountdownStepEndsEachKindOfEffectAsAStrikeWould)
{
    // Kind 1 carries a power bonus and kind 3 a quality bonus; kind 2 carries neither, so only its
    // kind and count show that it runs.
    struct Case {
        int kind, power, quality;
    } cases[] = {{1, 30, 0}, {2, 0, 0}, {3, 0, 60}};
    // The count goes 2, 1, 0. The first step keeps the effect and its bonus, the second clears the
    // kind and both bonuses, and a third with nothing running must leave the count at 0.
    for (const Case& c : cases) {
        dig.ScrollEffectKind = c.kind;
        dig.ScrollEffectCount = 2;
        dig.Add_Power = c.power;
        dig.Add_Quality = c.quality;
        dig.ScrollEffectCheck();
        EXPECT_EQ(dig.ScrollEffectKind, c.kind) << c.kind << ": one strike left";
        EXPECT_EQ(dig.Add_Power + dig.Add_Quality, c.power + c.quality) << c.kind;
        dig.ScrollEffectCheck();
        EXPECT_EQ(dig.ScrollEffectKind, 0) << c.kind;
        EXPECT_EQ(dig.Add_Power, 0) << c.kind;
        EXPECT_EQ(dig.Add_Quality, 0) << c.kind;
        dig.ScrollEffectCheck();
        EXPECT_EQ(dig.ScrollEffectCount, 0) << c.kind << ": never below 0";
    }
}

}  // namespace
