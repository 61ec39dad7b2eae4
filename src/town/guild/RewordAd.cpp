/*
 * Carries a viewing from the player's confirmation to the payout. The loading cover goes up when
 * the player confirms, the service's events take it down again, and the earned-reward event alone
 * leads to the full payout through the guild's desk. Closing a video sets up the next one, so the
 * cycle repeats without a new Start. A confirmation that finds no loaded video ends at once in the
 * smaller payout.
 */
#include "town/guild/RewordAd.h"

#include "data/MessageNumbers.h"
#include "engine/Log.h"
#include "town/TownServices.h"
#include "town/guild/AdSettings.h"
#include "town/guild/GuildPart.h"
#include "ui/UiKit.h"

namespace {


}  // namespace

eng::AdRequest RewordAd::Request() const { return eng::AdRequest{{guild_ads::kTestDeviceId}}; }

void RewordAd::Awake()
{
    if (!rewardedAd) {
        eng::log::Error("RewordAd on " + Object().Path() + " has no advertising service");
        return;
    }
    rewardedAd->Initialize([] {});
}

void RewordAd::Start()
{
    if (!rewardedAd) return;
    rewardedAd->Initialize([] {});
    rewardedAd->Create(guild_ads::kRewardedUnitId);
    // Subscribed between Create and Load, so no result of the load can arrive before its handler
    // is in place. The handlers capture this and must not be called once the component is gone.
    rewardedAd->Subscribe({
        .loaded = [this] { HandleRewardedAdLoaded(); },
        .failedToLoad = [this](const std::string& why) { HandleRewardedAdFailedToLoad(why); },
        .opened = [this] { HandleRewardedAdOpening(); },
        .closed = [this] { HandleRewardedAdClosed(); },
        .earnedReward = [this](const eng::AdReward& r) { HandleUserEarnedReward(r); },
        .failedToShow = [this](const std::string& why) { HandleRewardedAdFailedToShow(why); },
    });
    rewardedAd->Load(Request());
    eng::log::Debug("Load開始");
}

void RewordAd::CreateAndLoadRewardedAd()
{
    if (!rewardedAd) return;
    rewardedAd->Create(guild_ads::kRewardedUnitId);
    // This load runs in the background, so a failed one goes unreported; the player meets it at
    // the next confirmation, through the not-loaded path of UserChoseToWatchAd. With no opened
    // handler, the cover comes down on reward, close or a failed show.
    rewardedAd->Subscribe({
        .loaded = [this] { HandleRewardedAdLoaded(); },
        .failedToLoad = {},
        .opened = {},
        .closed = [this] { HandleRewardedAdClosed(); },
        .earnedReward = [this](const eng::AdReward& r) { HandleUserEarnedReward(r); },
        // A later video that cannot be shown must not leave the loading cover up for good.
        .failedToShow = [this](const std::string& why) { HandleRewardedAdFailedToShow(why); },
    });
    rewardedAd->Load(Request());
    eng::log::Debug("プリロード開始");
}

void RewordAd::AdCheckSet(bool flag) { ui::Show(AdCheck, flag); }

void RewordAd::UserChoseToWatchAd()
{
    ui::Show(AdCheck, false);
    ui::Show(LoadingAd, true);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;  // the events take over
    }
    // Nothing to play: a smaller reward, and the wait starts all the same.
    if (GuildPart* desk = mainController.Get()) {
        if (desk->town) desk->town.InstantMassage(msg::kAdPlaybackFailed);
        // No event will follow on this path, so the cover has to be lowered here.
        ui::Show(LoadingAd, false);
        desk->MiniGameTicketGetFailure();
    } else {
        ui::Show(LoadingAd, false);
    }
}

void RewordAd::HandleRewardedAdLoaded()
{
    eng::log::Debug("広告requestが正常に読み込まれました");
    ui::Show(LoadingAd, false);
}

void RewordAd::HandleRewardedAdFailedToLoad(const std::string& why)
{
    eng::log::Debug("広告requestが読み込まれませんでした");
    eng::log::Debug("rewarded ad: " + why);
    ui::Show(LoadingAd, false);
}

void RewordAd::HandleRewardedAdOpening()
{
    eng::log::Debug("広告が表示されました");
    ui::Show(LoadingAd, false);
}

// Pays nothing and leaves the waiting time unstamped, unlike a confirmation with no video loaded.
void RewordAd::HandleRewardedAdFailedToShow(const std::string& why)
{
    eng::log::Debug("広告要求が表示されませんでした");
    eng::log::Debug("rewarded ad: " + why);
    ui::Show(LoadingAd, false);
}

// Closing alone earns nothing; the reward has its own event.
void RewordAd::HandleRewardedAdClosed()
{
    eng::log::Debug("広告が閉じました");
    CreateAndLoadRewardedAd();
    ui::Show(LoadingAd, false);
}

void RewordAd::HandleUserEarnedReward(const eng::AdReward&)
{
    ui::Show(LoadingAd, false);
    AddsReward();
}

void RewordAd::AddsReward()
{
    GuildPart* desk = mainController.Get();
    // Without a desk there is nowhere to pay, so the reward is only logged.
    if (!desk) {
        eng::log::Error("RewordAd: no guild desk to pay the reward");
        return;
    }
    desk->MiniGameTicketGet();
    if (desk->town) desk->town.InstantMassageWhite(msg::kAdThanks);
}
