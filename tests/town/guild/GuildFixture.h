// The town fixture with the guild's helpers: the supplies open, the clock ours to
// move, the guild entered the way the bottom bar enters it, the stand-in video.
#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "../TownFixture.h"
#include "engine/Engine.h"
#include "engine/RewardedAd.h"
#include "player/TimeData.h"
#include "town/guild/GuildPart.h"
#include "town/guild/RewordAd.h"

// The supplies' stamps of a fresh install: far in the past, so everything is open.
inline std::map<std::string, int> FreshStamps(std::map<std::string, int> save = SettledSave())
{
    for (const char* prefix : {"Pickaxe_", "Ticket_", "Ad_"}) {
        save[std::string(prefix) + "year"] = 2000;
        for (const char* field : {"month", "day", "hour", "minute", "second"}) save[std::string(prefix) + field] = 12;
    }
    return save;
}

// A save owning artifacts 0 to owned - 1 with `claimed` report tiers claimed.
inline std::map<std::string, int> Collector(int owned, int claimed)
{
    auto save = FreshStamps();
    for (int n = 0; n < owned; ++n) save["u_artifact_" + std::to_string(n)] = 1;
    save["u_artifact_reward"] = claimed;
    return save;
}

struct GuildFixture : TownFixture {
    RewordAd* ad = nullptr;

    explicit GuildFixture(const std::map<std::string, int>& save = FreshStamps(),
                          std::map<std::string, std::string> testHooks = {})
        : TownFixture(save, std::move(testHooks))
    {
        ad = engine.ActiveScene().Find<RewordAd>();
    }

    // Enters the guild from the bottom bar and lets the camera arrive. The desk is
    // refreshed here too, as the town's entry into the guild does; twice is the same as once.
    void EnterGuild()
    {
        town->ChoiceUI(1);
        guild->PermitSupport();
        Run(1);
    }
    void SetClock(int hour, int minute, int second = 0) { clock.Set(eng::DateTime{2027, 1, 1, hour, minute, second}); }

    // Taps a shown control by name, as the automation script does, and runs the frame.
    void Tap(const std::string& name)
    {
        eng::SceneObject* o = Object(name);
        ASSERT_TRUE(o) << "no control " << name;
        ASSERT_TRUE(o->ActiveInHierarchy()) << name << " is hidden";
        engine.QueueClick(*o);
        Frame();
    }
    // The control a finger on the middle of the named object would press.
    eng::SceneObject* ControlUnder(const std::string& name)
    {
        eng::SceneObject* o = Object(name);
        if (!o) return nullptr;
        const eng::Rect r = o->CanvasRect();
        return engine.ControlAt({r.x + r.w / 2, r.y + r.h / 2});
    }
    // Whether the banner's text is white (a success) rather than red (a refusal).
    bool BannerWhite()
    {
        const eng::Color c = town->Massage->Get<SystemMassage>()->Text->color;
        return c.r == eng::kWhite.r && c.g == eng::kWhite.g && c.b == eng::kWhite.b;
    }
    eng::StandInRewardedAd& Service() { return dynamic_cast<eng::StandInRewardedAd&>(*ad->rewardedAd); }
    // The text of a label named by its object, or by a path from a named object ("Notice/Card/Heading").
    std::string LabelText(const std::string& path)
    {
        const std::size_t slash = path.find('/');
        eng::SceneObject* o = Object(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->FindChild(path.substr(slash + 1));
        eng::Label* l = o ? o->Get<eng::Label>() : nullptr;
        return l ? l->text : "<no label " + path + ">";
    }
};
