// The guild's rewarded video through its panels, played by our stand-in service:
// confirm, the stand-in's notice while it "plays", the reward, and the next video
// preloaded; and the smaller payout when nothing could be loaded.
#include <gtest/gtest.h>

#include "GuildFixture.h"
#include "town/guild/AdSettings.h"

namespace {

TEST(RewordAd, TheFirstVideoIsCreatedForTheUnitAndLoadedWithTheTestDevice)
{
    GuildFixture f;
    // Loading takes some time after the scene starts, so the service is given a second before it
    // is asked.
    f.Run(1);
    EXPECT_TRUE(f.Service().IsLoaded());
    EXPECT_EQ(f.Service().UnitId(), guild_ads::kRewardedUnitId);
    EXPECT_EQ(f.Service().LastRequest().testDevices, std::vector<std::string>{guild_ads::kTestDeviceId});
}

// Follows one video from the confirmation to the payout and then a second one, to show that the
// service, the panels and the wait are all ready for use again.
TEST(RewordAd, WatchingToTheEndPaysThreeTicketsOnceAndClosesTheButtonForThirtyMinutes)
{
    GuildFixture f;
    f.EnterGuild();
    f.Tap("AdCheckSet(true)");
    EXPECT_TRUE(f.Shown("AdCheck"));
    f.Tap("UserChoseToWatchAd()");
    EXPECT_FALSE(f.Shown("AdCheck"));

    // The stand-in says plainly that no advertisement is shown, and counts down.
    f.Run(0.2);
    EXPECT_FALSE(f.Shown("LoadingAd")) << "the opening event takes the loading cover away";
    ASSERT_TRUE(f.Shown("AdStandInNotice"));
    EXPECT_EQ(f.LabelText("AdStandInNotice/Card/Heading"), "広告の代わりの画面です");
    // The countdown is in whole seconds and still shows 3 after the first 0.2 seconds.
    EXPECT_EQ(f.LabelText("AdStandInNotice/Card/Countdown"), "あと3秒で報酬を受け取れます");
    EXPECT_EQ(f.ControlUnder("ChoiceUI(3)"), nullptr) << "the notice covers the whole screen";
    EXPECT_EQ(f.user->u_minigame_ticket, 0);

    // Together with the 0.2 seconds above this passes the three-second countdown, at whose end the
    // reward is paid.
    f.Run(3);
    EXPECT_FALSE(f.Shown("AdStandInNotice"));
    EXPECT_EQ(f.user->u_minigame_ticket, 3);
    EXPECT_EQ(f.prefs.GetInt("u_minigame_ticket"), 3);
    EXPECT_EQ(f.Banner(), "視聴有難うございます!!  報酬をどうぞ!!");
    EXPECT_TRUE(f.BannerWhite());
    EXPECT_TRUE(f.Shown(f.guild->AdGuard));
    // The save began with the year 2000, so 2027 shows that the payout stamped the start of the
    // wait.
    EXPECT_EQ(f.prefs.GetInt("Ad_year"), 2027);

    // The next video is preloaded at once, and pays once more after the wait.
    f.Run(1);
    EXPECT_TRUE(f.Service().IsLoaded());
    EXPECT_EQ(f.user->u_minigame_ticket, 3) << "the reward is paid once per video";
    // The video was paid at 10:00, so 31 minutes have gone by and the wait of 30 is over. The
    // cover is lifted by the entry that follows, not by the clock alone.
    f.SetClock(10, 31);
    f.EnterGuild();
    ASSERT_FALSE(f.Shown(f.guild->AdGuard));
    f.Tap("AdCheckSet(true)");
    f.Tap("UserChoseToWatchAd()");
    f.Run(3.5);
    // The first 3 tickets plus 3 for the second video.
    EXPECT_EQ(f.user->u_minigame_ticket, 6);
    EXPECT_FALSE(f.Shown("LoadingAd"));
}

TEST(RewordAd, TheConfirmationCanBeDeclined)
{
    GuildFixture f;
    f.EnterGuild();
    f.Tap("AdCheckSet(true)");
    f.Tap("AdCheckSet(false)");
    EXPECT_FALSE(f.Shown("AdCheck"));
    // Longer than a whole video lasts, so one started in spite of the refusal would have paid by
    // now.
    f.Run(4);
    EXPECT_EQ(f.user->u_minigame_ticket, 0);
    EXPECT_FALSE(f.Shown(f.guild->AdGuard));
}

TEST(RewordAd, AVideoThatCouldNotLoadPaysOneTicketAndStillStartsTheWait)
{
    GuildFixture f(FreshStamps(), {{guild_ads::kTestHookKey, guild_ads::kTestHookFailToLoad}});
    f.EnterGuild();
    ASSERT_FALSE(f.Service().IsLoaded());
    EXPECT_FALSE(f.Shown("LoadingAd"));
    f.SetClock(10, 5);
    f.Tap("AdCheckSet(true)");
    f.Tap("UserChoseToWatchAd()");
    // Read without any further running: the smaller payout happens in the frame of the tap, with
    // no cover and no notice in between.
    EXPECT_EQ(f.Banner(), "再生に失敗しました。報酬は1枚です");
    EXPECT_FALSE(f.BannerWhite());
    EXPECT_FALSE(f.Shown("LoadingAd"));
    EXPECT_FALSE(f.Shown("AdStandInNotice"));
    EXPECT_EQ(f.user->u_minigame_ticket, 1);
    EXPECT_EQ(f.prefs.GetInt("u_minigame_ticket"), 1);
    EXPECT_TRUE(f.Shown(f.guild->AdGuard));
    // The payout after a failure stamps the clock's 10:05, just as a full reward would.
    EXPECT_EQ(f.prefs.GetInt("Ad_minute"), 5);
    f.EnterGuild();
    // The clock stands still between the payout and this entry, so the full 30 minutes remain.
    EXPECT_EQ(f.Text(f.guild->AdTimeText), "30分後に視聴可能");
}

// Here the video loads but fails when it is to be shown, which is a different case from a failed
// load. The first try pays nothing and starts no wait; the second ends like a failed load, with
// one ticket.
TEST(RewordAd, AVideoThatFailsToShowTakesTheLoadingCoverAwayAndTheNextTryPaysOneTicket)
{
    GuildFixture f(FreshStamps(), {{guild_ads::kTestHookKey, guild_ads::kTestHookFailToShow}});
    f.EnterGuild();
    f.Run(1);
    ASSERT_TRUE(f.Service().IsLoaded());
    f.Tap("AdCheckSet(true)");
    f.Tap("UserChoseToWatchAd()");
    // The failure is reported after the tap, so the loading cover is checked once a moment has
    // passed.
    f.Run(0.2);
    EXPECT_FALSE(f.Shown("LoadingAd")) << "the failed show ends the wait";
    EXPECT_FALSE(f.Shown("AdStandInNotice"));
    EXPECT_EQ(f.user->u_minigame_ticket, 0);
    EXPECT_FALSE(f.Shown(f.guild->AdGuard)) << "the player may try again";

    f.Tap("AdCheckSet(true)");
    f.Tap("UserChoseToWatchAd()");
    EXPECT_EQ(f.Banner(), "再生に失敗しました。報酬は1枚です");
    EXPECT_EQ(f.user->u_minigame_ticket, 1);
    EXPECT_FALSE(f.Shown("LoadingAd"));
}

}  // namespace
