// RewardedAd: the rewarded-video service as the game sees it. The game initialises
// it, creates an advertisement for a unit id, subscribes to its events, loads it
// with a request that names test devices, asks whether it is loaded and shows it.
// Every event arrives on the main thread, between frames, never from inside the
// call that caused it.
//
// StandInRewardedAd is our own service behind the same interface: it shows nothing
// from outside the game; once shown it waits a short simulated viewing and then
// reports the reward and the close, so everything around an advertisement can be
// played and tested.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct AdRequest {
    std::vector<std::string> testDevices;
};

struct AdReward {
    std::string type = "reward";
    double amount = 1;
};

struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& why)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdReward&)> earnedReward;
    // A loaded advertisement that could not be shown; neither opened nor closed follows.
    std::function<void(const std::string& why)> failedToShow;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    // Starts the service; `done` is called once it is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    // Makes the advertisement of a unit; forgets any loaded one.
    virtual void Create(const std::string& unitId) = 0;
    // Replaces the handlers of the advertisement's events.
    virtual void Subscribe(RewardedAdEvents events) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advertisement; without one it does nothing.
    virtual void Show() = 0;
};

class StandInRewardedAd final : public RewardedAd {
public:
    // Runs fn after delay seconds of game time on the main thread; the owner's
    // Component::Invoke, so that events die with the object that waits for them.
    using Scheduler = std::function<void(std::function<void()> fn, double delay)>;

    struct Settings {
        double initSeconds = 0.1;
        double loadSeconds = 0.5;
        double viewSeconds = 3.0;  // the simulated viewing
        bool failToLoad = false;   // to play the failure path
        bool failToShow = false;   // loads, but every show fails
        AdReward reward{};
    };

    explicit StandInRewardedAd(Scheduler schedule);
    StandInRewardedAd(Scheduler schedule, Settings settings);

    void Initialize(std::function<void()> done) override;
    void Create(const std::string& unitId) override;
    void Subscribe(RewardedAdEvents events) override { events_ = std::move(events); }
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    // Whether the simulated viewing is going on now.
    bool Showing() const { return showing_; }
    const std::string& UnitId() const { return unitId_; }
    const AdRequest& LastRequest() const { return request_; }
    Settings& Configure() { return settings_; }

private:
    Scheduler schedule_;
    Settings settings_;
    RewardedAdEvents events_;
    std::string unitId_;
    AdRequest request_;
    bool initialized_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    int generation_ = 0;  // a Create makes earlier loads' answers stale
};

}  // namespace eng
