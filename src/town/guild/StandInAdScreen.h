// StandInAdScreen: what the player sees while our stand-in advertising service
// "plays" a video. No advertisement is shown: a notice over the whole screen says
// so and counts down the few seconds until the reward is paid, so that nobody
// mistakes the wait for a frozen game.
#pragma once

#include "engine/Component.h"
#include "engine/RewardedAd.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

class StandInAdScreen : public eng::Component {
public:
    eng::StandInRewardedAd* service = nullptr;  // owned by the guild's RewordAd
    eng::ObjectRef notice;                            // the notice, shown only during a viewing
    eng::Ref<eng::Label> countdown;                   // "あと3秒で報酬を受け取れます"

    void Update() override;

private:
    bool showing_ = false;
    double startedAt_ = 0;
};
