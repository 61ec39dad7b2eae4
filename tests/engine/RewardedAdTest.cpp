#include "engine/RewardedAd.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

// The stand-in scheduled on a real object of a scene, as the game will use it.
struct AdFixture : EngineFixture {
    std::vector<std::string> events;
    eng::SceneObject* owner = nullptr;
    std::unique_ptr<eng::StandInRewardedAd> ad;

    AdFixture()
    {
        Boot([this](eng::Scene& s) { owner = &s.Canvas().AddChild("Guild"); });
        ad = std::make_unique<eng::StandInRewardedAd>(
            [this](std::function<void()> fn, double delay) { owner->Invoke(std::move(fn), delay, "ad"); });
        ad->Subscribe({[this] { events.push_back("loaded"); },
                       [this](const std::string& why) { events.push_back("failed: " + why); },
                       [this] { events.push_back("opened"); }, [this] { events.push_back("closed"); },
                       [this](const eng::AdReward& r) { events.push_back("reward " + std::to_string(int(r.amount))); },
                       [this](const std::string&) { events.push_back("show failed"); }});
    }
};

using V = std::vector<std::string>;

TEST(RewardedAd, LoadShowRewardCloseInOrderAndNeverFromInsideTheCall)
{
    AdFixture f;
    bool ready = false;
    f.ad->Initialize([&] { ready = true; });
    f.ad->Create("unit-1");
    f.ad->Load({{"TEST-DEVICE"}});
    EXPECT_TRUE(f.events.empty()) << "events wait for the frame loop";
    EXPECT_FALSE(f.ad->IsLoaded());
    f.Run(1);
    EXPECT_TRUE(ready);
    EXPECT_EQ(f.events, (V{"loaded"}));
    EXPECT_TRUE(f.ad->IsLoaded());
    EXPECT_EQ(f.ad->LastRequest().testDevices, (V{"TEST-DEVICE"}));

    f.ad->Show();
    EXPECT_FALSE(f.ad->IsLoaded()) << "an advertisement is shown once";
    f.Run(0.5);
    // Half a second is enough for the opening but not for the reward, which the longer run below
    // brings, before the closing.
    EXPECT_EQ(f.events, (V{"loaded", "opened"}));
    EXPECT_TRUE(f.ad->Showing());
    f.Run(3);
    EXPECT_EQ(f.events, (V{"loaded", "opened", "reward 1", "closed"}));
    EXPECT_FALSE(f.ad->Showing());
}

TEST(RewardedAd, ShowingNothingLoadedDoesNothingAndFailuresAreReported)
{
    AdFixture f;
    // Nothing has been created or loaded yet, so not even a failure is reported.
    f.ad->Show();
    f.Run(5);
    EXPECT_TRUE(f.events.empty());

    f.ad->Configure().failToLoad = true;
    f.ad->Create("unit-1");
    f.ad->Load({});
    f.Run(1);
    ASSERT_EQ(f.events.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reason open.
    EXPECT_EQ(f.events[0].rfind("failed: ", 0), 0u);
    EXPECT_FALSE(f.ad->IsLoaded());
}

TEST(RewardedAd, AShowThatFailsReportsItAndNeitherOpensNorCloses)
{
    AdFixture f;
    f.ad->Configure().failToShow = true;
    f.ad->Create("unit-1");
    f.ad->Load({});
    f.Run(1);
    ASSERT_TRUE(f.ad->IsLoaded());
    f.ad->Show();
    f.Run(5);
    EXPECT_EQ(f.events, (V{"loaded", "show failed"}));
    EXPECT_FALSE(f.ad->IsLoaded()) << "the failed advertisement is spent";
    EXPECT_FALSE(f.ad->Showing());
}

TEST(RewardedAd, EventsDieWithTheObjectThatWaitsForThem)
{
    AdFixture f;
    f.ad->Create("unit-1");
    f.ad->Load({});
    // Destroyed while the load is still pending, so its event would show up in the run below if it
    // outlived the object.
    f.owner->Destroy();
    f.Run(2);
    EXPECT_TRUE(f.events.empty());
}

}  // namespace
