// The guild's free supplies and the advertisement's payouts, through the desk's
// buttons, against the record and the save store.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <variant>

#include "GuildFixture.h"
#include "../../support/ManyPickaxes.h"

namespace {

// Shared by both supplies, which refuse with the same words.
const std::string kNotYet = "前回の支援から時間が経過していません";

TEST(SupplyDesk, AfterAFreshInstallBothSuppliesAndTheVideoAreOpen)
{
    GuildFixture f;
    f.EnterGuild();
    EXPECT_FALSE(f.Shown(f.guild->PickaxeGuard));
    EXPECT_FALSE(f.Shown(f.guild->AdGuard));
    EXPECT_EQ(f.Text(f.guild->PickaxeTimeText), "");
    EXPECT_EQ(f.Text(f.guild->TicketTimeText), "");
    EXPECT_EQ(f.Text(f.guild->AdTimeText), "");

    f.Tap("StartTicketSupport()");
    // The save starts with 300 lanterns and the supply gives 100.
    EXPECT_EQ(f.user->u_ticket, 400);
    EXPECT_EQ(f.Banner(), "ランタンが支援されました!!");
    EXPECT_TRUE(f.BannerWhite());
}

TEST(SupplyDesk, ThePickaxeSupplyAddsAnUnequippedShovelLanternsAndGoldAndStampsTheTime)
{
    GuildFixture f;
    f.EnterGuild();
    f.Tap("StartPickaxeSupport()");

    UserData& u = *f.user;
    // Stops the test if the pickaxe was not added, because the checks below read its entry at
    // index 1.
    ASSERT_EQ(u.upc, 2);
    EXPECT_EQ(u.upp[1], 2);
    EXPECT_EQ(u.upq[1], 2);
    EXPECT_EQ(u.upn[1], 20);
    EXPECT_EQ(u.upd[1], 30);
    EXPECT_EQ(u.upmd[1], 30);
    EXPECT_EQ(u.upk[1], 2);
    EXPECT_EQ(u.upe[0], 0) << "the shovel is not equipped";
    // 300 lanterns plus 30, and below it 9000 gold plus 300.
    EXPECT_EQ(u.u_ticket, 330);
    EXPECT_EQ(u.u_item[0], 9300);
    // Stored at once, and the town's lists sized for the new pickaxe.
    EXPECT_EQ(f.prefs.GetInt("upc_"), 2);
    EXPECT_EQ(f.prefs.GetInt("upk_1"), 2);
    EXPECT_EQ(f.prefs.GetInt("u_ticket"), 330);
    EXPECT_EQ(f.prefs.GetInt("u_item_0"), 9300);
    // The list is kept one longer than the number of pickaxes: two held, three places.
    EXPECT_EQ(f.town->BoxPickaxe.size(), 3u);
    EXPECT_EQ(f.Text(f.town->GoldText), "9300");
    EXPECT_EQ(f.Text(f.town->TicketText), "330");

    EXPECT_TRUE(f.Shown(f.guild->PickaxeGuard));
    EXPECT_EQ(f.Banner(), "道具とランタンが支援されました!!");
    EXPECT_TRUE(f.BannerWhite());
    // The stamp replaces the year 2000 of the fresh save; every later wait is measured from it.
    EXPECT_EQ(f.prefs.GetInt("Pickaxe_year"), 2027);
    EXPECT_EQ(f.prefs.GetInt("Pickaxe_hour"), 10);
    f.Run(0.5);
    EXPECT_EQ(f.Text(f.town->Plant1Text), "支給の道具をどうぞ!!");
}

TEST(SupplyDesk, ASupplyAskedForTooEarlyIsRefusedAndChangesNothing)
{
    GuildFixture f;
    f.EnterGuild();
    f.Tap("StartPickaxeSupport()");
    f.Tap("StartTicketSupport()");
    f.Run(2);  // the banners go
    // Taken after both supplies have paid, so that any change from here on comes from a refused
    // request.
    const int tickets = f.user->u_ticket, gold = f.user->u_item[0];

    // The hours passed are rounded to the nearest whole one: 11:29:59 counts as 11, which is below
    // the 12 needed, while one second more would count as 12.
    f.SetClock(21, 29, 59);  // 11.5 hours less a second: still 11
    // The cover is a picture over the card; the button itself still answers.
    f.guild->StartPickaxeSupport();
    // A direct call runs no frame of its own, unlike Tap, so one is run before the banner is read.
    f.Frame();
    EXPECT_EQ(f.Banner(), kNotYet);
    EXPECT_FALSE(f.BannerWhite());
    // Lets the first refusal's banner go, so that the next one is known to come from the lantern
    // supply.
    f.Run(2);
    f.Tap("StartTicketSupport()");
    EXPECT_EQ(f.Banner(), kNotYet);
    EXPECT_EQ(f.user->upc, 2);
    EXPECT_EQ(f.user->u_ticket, tickets);
    EXPECT_EQ(f.user->u_item[0], gold);
    EXPECT_EQ(f.prefs.GetInt("upc_"), 2);
    // Both stamps still say 10: asking too early must not start the wait again.
    EXPECT_EQ(f.prefs.GetInt("Pickaxe_hour"), 10);
    EXPECT_EQ(f.prefs.GetInt("Ticket_hour"), 10);
}

// Walks the clock forward through one day and enters the guild at each time, since the texts and
// covers are worked out on entry.
TEST(SupplyDesk, TheWaitingTextsAndCoversFollowTheClockOnEachEntry)
{
    GuildFixture f;
    f.EnterGuild();
    f.Tap("StartPickaxeSupport()");
    f.Tap("StartTicketSupport()");
    // Calls the payout directly, which stamps the video's wait without playing one.
    f.guild->MiniGameTicketGet();  // a video paid at 10:00

    struct Case {
        int hour, minute, second;
        bool pickaxeCovered;
        std::string supplyWait;  // the pickaxe and ticket supplies were taken together
        bool adCovered;
        std::string adWait;
    };
    // The time left is the full wait less the rounded time passed. At 10:29:29 that is 30 - 29 = 1
    // minute for the video; at 15:00 it is 12 - 5 = 7 hours for the supplies. At 21:30 the 11.5
    // hours round up to 12 and the supplies open.
    const Case cases[] = {
        {10, 10, 0, true, "12時間後に支援可能", true, "20分後に視聴可能"},
        {10, 29, 29, true, "12時間後に支援可能", true, "1分後に視聴可能"},
        {10, 29, 30, true, "12時間後に支援可能", false, ""},  // 29.5 minutes round to 30
        {15, 0, 0, true, "7時間後に支援可能", false, ""},
        {21, 29, 59, true, "1時間後に支援可能", false, ""},
        {21, 30, 0, false, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second));
        f.SetClock(c.hour, c.minute, c.second);
        f.EnterGuild();
        EXPECT_EQ(f.Shown(f.guild->PickaxeGuard), c.pickaxeCovered);
        EXPECT_EQ(f.Text(f.guild->PickaxeTimeText), c.supplyWait);
        EXPECT_EQ(f.Text(f.guild->TicketTimeText), c.supplyWait);
        EXPECT_EQ(f.Shown(f.guild->AdGuard), c.adCovered);
        EXPECT_EQ(f.Text(f.guild->AdTimeText), c.adWait);
    }

    // Open again at 21:30: the supply can be taken once more.
    f.Tap("StartPickaxeSupport()");
    EXPECT_EQ(f.user->upc, 3);
    // Taking the supply again moves its stamp to the new hour, so the next wait runs from 21:30.
    EXPECT_EQ(f.prefs.GetInt("Pickaxe_hour"), 21);
}

// The text is written when the guild is entered and is not refreshed by the passing frames.
TEST(SupplyDesk, TheWaitDoesNotCountDownWhileTheGuildStaysOpen)
{
    GuildFixture f;
    f.EnterGuild();
    f.Tap("StartTicketSupport()");
    f.EnterGuild();
    ASSERT_EQ(f.Text(f.guild->TicketTimeText), "12時間後に支援可能");
    // Ten hours later a new entry would show 12 - 10 = 2 hours; merely staying keeps the 12.
    f.SetClock(20, 0);
    f.Run(2);
    EXPECT_EQ(f.Text(f.guild->TicketTimeText), "12時間後に支援可能");
}

TEST(SupplyDesk, TheVideosPayoutsCoverTheButtonAndStartTheThirtyMinutes)
{
    // The payout is held as a pointer to a member function, so that the full reward and the
    // smaller one go through the very same checks.
    struct Case {
        void (GuildPart::*payout)();
        int tickets;
    };
    for (const Case& c : {Case{&GuildPart::MiniGameTicketGet, 3}, Case{&GuildPart::MiniGameTicketGetFailure, 1}}) {
        GuildFixture f;
        f.EnterGuild();
        ASSERT_FALSE(f.Shown(f.guild->AdGuard));
        // Moved on from the time of entry, so the stamp checked below can be told from one taken
        // when the guild was entered.
        f.SetClock(11, 15, 0);
        (f.guild->*c.payout)();
        EXPECT_TRUE(f.Shown(f.guild->AdGuard));
        EXPECT_EQ(f.user->u_minigame_ticket, c.tickets);
        EXPECT_EQ(f.prefs.GetInt("u_minigame_ticket"), c.tickets);
        EXPECT_EQ(f.Text(f.guild->MiniGameTicketText), "ミニゲームチケット残り: " + std::to_string(c.tickets) + "枚");
        EXPECT_EQ(f.prefs.GetInt("Ad_hour"), 11);
        EXPECT_EQ(f.prefs.GetInt("Ad_minute"), 15);
        f.Run(0.5);
        EXPECT_EQ(f.Text(f.town->Plant1Text), "チケットをどうぞ!!");
    }
}

// Asks which control lies under a finger in the middle of the card. Tap would not show this,
// because it sends the click to the named object itself, whatever lies over it.
TEST(SupplyDesk, CoversStopAFingerButTheCardsAnswerWhenOpen)
{
    GuildFixture f;
    f.EnterGuild();
    eng::SceneObject* video = f.Object("AdCheckSet(true)");
    eng::SceneObject* tool = f.Object("StartPickaxeSupport()");
    EXPECT_EQ(f.ControlUnder("AdCheckSet(true)"), video);
    EXPECT_EQ(f.ControlUnder("StartPickaxeSupport()"), tool);
    f.Tap("StartPickaxeSupport()");
    f.guild->MiniGameTicketGet();
    // Only states that the card is no longer what a finger reaches; what lies on top is left open.
    EXPECT_NE(f.ControlUnder("AdCheckSet(true)"), video);
    EXPECT_NE(f.ControlUnder("StartPickaxeSupport()"), tool);
}

}  // namespace

// The supplies add to whatever the player holds: beyond two thousand million as
// well, and at the int's top they stop there; the next start reads what was written.
TEST(SupplyDesk, SuppliesAddBeyondTwoThousandMillionAndStopAtTheTop)
{
    // The first row crosses two thousand million: 1999999950 + 100 = 2000000050, and its gold is
    // untouched. In the second row 30 lanterns on INT_MAX - 10 and 300 gold on INT_MAX would both
    // overflow, so each must stop at INT_MAX.
    struct Case {
        int tickets, gold;
        const char* supply;
        int ticketsAfter, goldAfter;
    } cases[] = {
        {1999999950, 9000, "StartTicketSupport()", 2000000050, 9000},
        {INT_MAX - 10, INT_MAX, "StartPickaxeSupport()", INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        std::map<std::string, int> save = FreshStamps();
        save["u_ticket"] = c.tickets;
        save["u_item_0"] = c.gold;
        GuildFixture f(save);
        f.EnterGuild();
        f.Tap(c.supply);
        EXPECT_EQ(f.prefs.GetInt("u_ticket"), c.ticketsAfter) << c.supply;
        EXPECT_EQ(f.prefs.GetInt("u_item_0"), c.goldAfter) << c.supply;
        EXPECT_EQ(f.Text(f.town->TicketText), std::to_string(c.ticketsAfter)) << c.supply;

        // The next start, from what the save holds now.
        std::map<std::string, int> written;
        // The store keeps its whole numbers as long long among other kinds of value, so the others
        // are skipped. The narrowing keeps the two amounts checked here, since they stop at
        // INT_MAX.
        for (const auto& [key, value] : f.prefs.Entries())
            if (const auto* i = std::get_if<long long>(&value)) written[key] = static_cast<int>(*i);
        // A second fixture built from the written values stands for the next start, and shows that
        // the large amounts are read back without being cut.
        GuildFixture next(written);
        EXPECT_EQ(next.user->u_ticket, c.ticketsAfter) << c.supply;
        EXPECT_EQ(next.user->u_item[0], c.goldAfter) << c.supply;
    }
}

// At the most pickaxes the record takes, the supply gives nothing and says why; it
// stays open for when a tool has been discarded.
TEST(SupplyDesk, ThePickaxeSupplyRefusesBeyondTheMostPickaxes)
{
    std::map<std::string, int> save = FreshStamps();
    // Fills the record to the very limit, so that a single further pickaxe is one too many.
    AddPickaxes(save, UserData::kMostPickaxes);
    GuildFixture f(save);
    f.EnterGuild();
    f.Tap("StartPickaxeSupport()");
    EXPECT_EQ(f.Banner(), "これ以上道具を持てません。不要な道具を捨ててください");
    EXPECT_EQ(f.user->upc, UserData::kMostPickaxes);
    EXPECT_EQ(f.prefs.GetInt("upc_"), UserData::kMostPickaxes);
    // The refusal covers the whole supply: the lanterns that come with the tool are withheld too.
    EXPECT_EQ(f.prefs.GetInt("u_ticket"), save["u_ticket"]);
    EXPECT_EQ(f.prefs.GetInt("Pickaxe_year"), 2000) << "not stamped: the supply is still open";
    EXPECT_FALSE(f.Shown(f.guild->PickaxeGuard));

    // Frees one place, and the same supply then succeeds with no change to the clock, because the
    // refusal left no stamp.
    f.user->DestroyPickaxe(5);
    f.Run(2);
    f.Tap("StartPickaxeSupport()");
    EXPECT_EQ(f.user->upc, UserData::kMostPickaxes);
    // The new pickaxe goes to the end of the list, at index kMostPickaxes - 1, and not into the
    // place of the discarded number 5.
    EXPECT_EQ(f.prefs.GetInt("upk_" + std::to_string(UserData::kMostPickaxes - 1)), 2);  // the shovel
}
