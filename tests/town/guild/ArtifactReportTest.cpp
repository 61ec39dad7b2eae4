// The guild's report window through its buttons: which tiers open for a
// collection, what a claim pays and stores, the research reports, and the clear
// event that the seventh tier leads to.
#include <gtest/gtest.h>

#include <vector>

#include "GuildFixture.h"
#include "ui/Utf16.h"

namespace {

// What the window shows for each tier.
enum class Tier { Locked, Open, Claimed };

// Reads the state of each tier off the window and checks on the way that the pictures agree. It
// works only while the tiers are on view: during a research report both button and cover are
// hidden, and the first check would fail.
std::vector<Tier> Tiers(GuildFixture& f)
{
    std::vector<Tier> tiers;
    for (int i = 0; i < GuildPart::kTiers; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool button = f.Shown(f.guild->ReportBlock[k]), guard = f.Shown(f.guild->ReportBlockGuard[k]);
        const bool stamp = f.Shown(f.guild->ReportReowrdStamp[k]), reward = f.Shown(f.guild->ReportReowrdImage[k]);
        EXPECT_NE(button, guard) << "tier " << i + 1 << " has its button or its cover";
        EXPECT_NE(stamp, reward) << "tier " << i + 1 << " has its stamp or its reward";
        // The stamp is asked first because a claimed tier keeps its button, which then opens its
        // research report; asking the button first would take it for open.
        tiers.push_back(stamp ? Tier::Claimed : (button ? Tier::Open : Tier::Locked));
    }
    return tiers;
}

// Goes through the guild's own button, so the window has been filled in by the game and one frame
// has run when this returns.
void OpenReports(GuildFixture& f)
{
    f.EnterGuild();
    f.Tap("OpneReport()");
}

// Short names so that a row of seven tiers can be read at a glance in the tables below.
constexpr Tier L = Tier::Locked, O = Tier::Open, C = Tier::Claimed;

// A tier opens when the one before it is claimed and the collection is large enough. With 30
// artifacts and nothing claimed, only the first is open, although the number would do for all
// seven.
TEST(ArtifactReport, OnlyTheNextTierOpensHoweverFarTheCollectionReaches)
{
    struct Case {
        int owned, claimed;
        std::vector<Tier> tiers;
        std::string count;
    };
    // The wait counts up to the next unclaimed tier: the third needs 6 artifacts, so 5 owned and 2
    // claimed leave 6 - 5 = 1. A claimed count of 99, far above the seven tiers, must still read
    // as all claimed.
    const Case cases[] = {
        {0, 0, {L, L, L, L, L, L, L}, "次の報告まであと1個"},
        {1, 0, {O, L, L, L, L, L, L}, "収集を報告できます!!"},  // exactly enough
        {30, 0, {O, L, L, L, L, L, L}, "収集を報告できます!!"},
        {30, 2, {C, C, O, L, L, L, L}, "収集を報告できます!!"},
        {5, 2, {C, C, L, L, L, L, L}, "次の報告まであと1個"},
        {30, 99, {C, C, C, C, C, C, C}, "全ての報酬を受け取りました"},  // a cleared game
    };
    for (const Case& c : cases) {
        // Names the row in every failure message, including those raised inside the helpers.
        SCOPED_TRACE(std::to_string(c.owned) + " owned, " + std::to_string(c.claimed) + " claimed");
        GuildFixture f(Collector(c.owned, c.claimed));
        OpenReports(f);
        EXPECT_TRUE(f.Shown(f.guild->ReportPanel));
        EXPECT_EQ(Tiers(f), c.tiers);
        EXPECT_EQ(f.Text(f.guild->ReportCountText), c.count);
    }
}

TEST(ArtifactReport, ClaimingTheFirstTierPaysItsItemGoldAndLanternsAndStoresThem)
{
    GuildFixture f(Collector(1, 0));
    OpenReports(f);
    // Lets the greeting finish, so that the thanks for the claim can be said afterwards.
    f.Run(0.5);
    EXPECT_EQ(f.Text(f.guild->view.speech), "遺物は集まりましたか?");

    f.Tap("ReportBlock[0]");
    EXPECT_EQ(f.user->u_artifact_reward, 1);
    EXPECT_EQ(f.user->u_item[1], 3);
    // The save starts with 9000 gold and 300 lanterns, so the tier pays 1000 gold and 100 lanterns
    // besides its three items.
    EXPECT_EQ(f.user->u_item[0], 10000);
    EXPECT_EQ(f.user->u_ticket, 400);
    // The store is read straight after the tap: a claim is written at once and does not wait for a
    // later save.
    EXPECT_EQ(f.prefs.GetInt("u_artifact_reward"), 1);
    EXPECT_EQ(f.prefs.GetInt("u_item_1"), 3);
    EXPECT_EQ(f.prefs.GetInt("u_item_0"), 10000);
    EXPECT_EQ(f.prefs.GetInt("u_ticket"), 400);
    EXPECT_EQ(f.Text(f.town->GoldText), "10000");
    EXPECT_EQ(f.Banner(), "アイテムを受け取りました!!");
    EXPECT_TRUE(f.BannerWhite());
    EXPECT_EQ(Tiers(f), (std::vector<Tier>{C, L, L, L, L, L, L}));
    // The second tier needs 3 artifacts and 1 is owned, which leaves 2.
    EXPECT_EQ(f.Text(f.guild->ReportCountText), "次の報告まであと2個");
    f.Run(0.5);
    EXPECT_EQ(f.Text(f.guild->view.speech), "凄い!もうこんなに遺物を集めたのですね!");
}

TEST(ArtifactReport, WithThirtyArtifactsEachClaimOpensTheNextTierAtOnce)
{
    GuildFixture f(Collector(30, 2));
    OpenReports(f);
    f.Tap("ReportBlock[2]");
    EXPECT_EQ(Tiers(f), (std::vector<Tier>{C, C, C, O, L, L, L}));
    // The item does not follow the tier's number: tier 1 pays item 1, tier 2 item 6, tier 3 item 2
    // and tier 7 item 4.
    EXPECT_EQ(f.user->u_item[2], 3) << "tier 3 pays item 2";
}

// The same button claims an open tier and reads a claimed one. Reading puts the typed text in
// place of the tiers, and opening the window again must undo that.
TEST(ArtifactReport, AClaimedTiersButtonTypesItsResearchReportAndReopeningRestoresTheTiers)
{
    GuildFixture f(Collector(10, 3));
    OpenReports(f);
    f.Run(0.5);  // the greeting has been said
    // Index 1 is the second tier, whose text is entry 2 of StoryText.
    f.Tap("ReportBlock[1]");
    EXPECT_EQ(f.user->u_artifact_reward, 3) << "reading pays nothing";
    for (int i = 0; i < GuildPart::kTiers; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_FALSE(f.Shown(f.guild->ReportBlock[k]));
        EXPECT_FALSE(f.Shown(f.guild->ReportBlockGuard[k]));
    }
    const std::string& report = f.town->DB::StoryText[2];
    // Length is counted in UTF-16 units because the typing advances by them; the bytes of the
    // UTF-8 string would give about three times as many for Japanese text.
    const std::size_t units = ui::ToUtf16(report).size();
    // Time for about ten characters, with a little added so that rounding does not lose the last
    // step.
    f.Run(0.025 * 10 + 0.001);
    EXPECT_LT(ui::ToUtf16(f.Text(f.guild->StoryText)).size(), units) << "typed one character every 0.025 s";
    // A full text's worth of time on top of the ten steps already typed, so the end is surely
    // reached.
    f.Run(0.025 * static_cast<double>(units));
    EXPECT_EQ(f.Text(f.guild->StoryText), report);
    EXPECT_EQ(f.Text(f.guild->view.speech), "調査結果です!!");

    f.Tap("CloseReport");
    EXPECT_FALSE(f.Shown(f.guild->ReportPanel));
    f.Tap("OpneReport()");
    EXPECT_EQ(f.Text(f.guild->StoryText), "");
    // Both the button and the cover of each tier were hidden by the report; had they stayed so,
    // the checks inside Tiers would fail here as well.
    EXPECT_EQ(Tiers(f), (std::vector<Tier>{C, C, C, O, L, L, L}));
}

TEST(ArtifactReport, AfterTheClearEveryTierOpensItsReport)
{
    GuildFixture f(Collector(30, 99));
    OpenReports(f);
    f.Tap("ReportBlock[6]");
    f.Run(0.025 * static_cast<double>(ui::ToUtf16(f.town->DB::StoryText[7]).size()) + 0.1);
    EXPECT_EQ(f.Text(f.guild->StoryText), f.town->DB::StoryText[7]);
    // Still 99: reading must neither raise the mark of a cleared game nor replace it with 7.
    EXPECT_EQ(f.user->u_artifact_reward, 99);
}

// The claim itself changes nothing about the town, whose lower bar stays up. The event waits until
// the guild is left and entered again.
TEST(ArtifactReport, TheSeventhClaimMakesTheNextEntryIntoTheGuildPlayTheClearEvent)
{
    GuildFixture f(Collector(30, 6));
    OpenReports(f);
    f.Tap("ReportBlock[6]");
    EXPECT_EQ(f.prefs.GetInt("u_artifact_reward"), 7);
    EXPECT_EQ(f.user->u_item[4], 3);
    EXPECT_EQ(f.Text(f.guild->ReportCountText), "全ての報酬を受け取りました");
    EXPECT_TRUE(f.Shown(f.town->UnderUI));

    // Goes to another place first, so that the next line is a real new entry.
    f.town->ChoiceUI(3);
    f.EnterGuild();
    EXPECT_FALSE(f.Shown(f.town->UnderUI)) << "the clear event has begun";
    EXPECT_FALSE(f.Shown(f.guild->ReportPanel)) << "the window goes with the guild's buttons";
}

// Calls the claim without opening the window, which must pay, store and update the count text just
// the same.
TEST(ArtifactReport, TheDirectClaimPaysTheNextTierAndTellsHowFarTheOneAfterIs)
{
    struct Case {
        int owned, claimed;
        int item;  // the claimed tier's item
        std::string count;
    };
    // Each claim moves the target on: 5 owned with 1 claimed takes the second tier, and the third,
    // at 6, is then 1 away. After the seventh there is no further target.
    const Case cases[] = {
        {5, 1, 6, "次の報告まであと1個"},
        {6, 1, 6, "収集を報告できます!!"},  // exactly enough
        {7, 1, 6, "収集を報告できます!!"},
        {30, 6, 4, "全ての報酬を受け取りました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " owned, " + std::to_string(c.claimed) + " claimed");
        GuildFixture f(Collector(c.owned, c.claimed));
        f.EnterGuild();
        f.guild->StartArtifactReport();
        EXPECT_EQ(f.user->u_artifact_reward, c.claimed + 1);
        EXPECT_EQ(f.prefs.GetInt("u_artifact_reward"), c.claimed + 1);
        EXPECT_EQ(f.user->u_item[c.item], 3);
        EXPECT_EQ(f.prefs.GetInt("u_item_0"), 10000);
        EXPECT_EQ(f.Text(f.guild->ReportCountText), c.count);
        f.Frame();
        EXPECT_EQ(f.Banner(), "アイテムを受け取りました!!");
    }

    // With every tier claimed there is nothing left to pay.
    GuildFixture done(Collector(30, 7));
    // No eighth tier exists, so the call must leave both the claimed count and the starting 9000
    // gold as they were.
    done.guild->StartArtifactReport();
    EXPECT_EQ(done.user->u_artifact_reward, 7);
    EXPECT_EQ(done.user->u_item[0], 9000);
}

}  // namespace
