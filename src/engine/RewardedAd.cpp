/*
 * Simulates a rewarded advertisement by putting delayed callbacks on the scheduler it was given.
 * Create names the unit, Load sets loaded_ after a delay, and Show uses that up and later reports
 * the reward and the close. The callbacks capture this, so the object must outlive those still
 * waiting.
 */
#include "engine/RewardedAd.h"

#include "engine/Log.h"

namespace eng {

StandInRewardedAd::StandInRewardedAd(Scheduler schedule) : StandInRewardedAd(std::move(schedule), Settings{}) {}

StandInRewardedAd::StandInRewardedAd(Scheduler schedule, Settings settings)
    : schedule_(std::move(schedule)), settings_(std::move(settings))
{
}

void StandInRewardedAd::Initialize(std::function<void()> done)
{
    schedule_(
        [this, done = std::move(done)] {
            initialized_ = true;
            if (done) done();
        },
        settings_.initSeconds);
}

void StandInRewardedAd::Create(const std::string& unitId)
{
    unitId_ = unitId;
    loaded_ = loading_ = false;
    // A load keeps the number it started under: after Create, Load, Create the load holds 1 while
    // this is 2, so its answer is dropped without an event.
    ++generation_;
}

void StandInRewardedAd::Load(const AdRequest& request)
{
    // Kept even when the load is ignored below, so LastRequest gives the newest request.
    request_ = request;
    if (loading_ || showing_) return;
    if (unitId_.empty()) {
        log::Debug("rewarded ad: load before any Create");
        schedule_([this] { if (events_.failedToLoad) events_.failedToLoad("no advertisement was created"); }, 0);
        return;
    }
    loading_ = true;
    const int gen = generation_;
    schedule_(
        [this, gen] {
            if (gen != generation_) return;
            loading_ = false;
            if (settings_.failToLoad) {
                if (events_.failedToLoad) events_.failedToLoad("no advertisement is available now");
                return;
            }
            loaded_ = true;
            if (events_.loaded) events_.loaded();
        },
        settings_.loadSeconds);
}

void StandInRewardedAd::Show()
{
    if (!loaded_ || showing_) {
        log::Debug("rewarded ad: Show without a loaded advertisement");
        return;
    }
    loaded_ = false;  // an advertisement is shown once
    if (settings_.failToShow) {
        schedule_([this] { if (events_.failedToShow) events_.failedToShow("the advertisement could not be shown"); }, 0);
        return;
    }
    showing_ = true;
    schedule_([this] { if (events_.opened) events_.opened(); }, 0);
    schedule_(
        [this] {
            if (events_.earnedReward) events_.earnedReward(settings_.reward);
            // Cleared between the two events: a Load made by the closed handler starts, while one
            // made by the earnedReward handler is ignored.
            showing_ = false;
            if (events_.closed) events_.closed();
        },
        settings_.viewSeconds);
}

}  // namespace eng
