// RewordAd: the guild's rewarded video. The player confirms in a small panel, a
// loading cover shows until the service answers, and a video watched to the end
// pays 3 mini-game tickets through the guild's desk; a video that is not ready
// when the player confirms pays 1 ticket instead. Either way the next video waits
// 30 minutes.
//
// The service is created and loaded on the first frame; after each closed video
// a new one is created and preloaded. The service reports everything through
// events, which arrive on the main thread between frames.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/RewardedAd.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

class GuildPart;

class RewordAd : public eng::Component {
public:
    eng::ObjectRef AdCheck;    // the panel that asks whether to watch a video
    eng::ObjectRef LoadingAd;  // covers the guild from the confirmation until the service answers
    eng::Ref<GuildPart> mainController;  // the town's guild desk, which pays the rewards
    std::unique_ptr<eng::RewardedAd> rewardedAd;  // the service and its current video; set by the builder

    // Creation: starts the service.
    void Awake() override;
    // First frame: creates the first video, subscribes to all its events and loads it.
    void Start() override;

    // The confirmation panel's watch button.
    void UserChoseToWatchAd();
    // Shows (true) or hides (false) the confirmation panel.
    void AdCheckSet(bool flag);
    // Creates the next video and preloads it; it reports loading, a failed show, reward and close.
    void CreateAndLoadRewardedAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& why);
    void HandleRewardedAdOpening();
    // A loaded video that could not be shown: the loading cover goes, and the player may try again.
    void HandleRewardedAdFailedToShow(const std::string& why);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const eng::AdReward& reward);

    // Pays a watched video.
    void AddsReward();

private:
    eng::AdRequest Request() const;
};
