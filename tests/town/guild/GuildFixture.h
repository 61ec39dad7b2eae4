// The town built headless with the guild's counters on facility 1, over an
// in-memory save a test fills before the first frame. The wall clock is ours to
// move; the guild is entered the way the bottom bar enters it.
#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "../TownFixture.h"
#include "engine/Engine.h"
#include "engine/RewardedAd.h"
#include "player/TimeData.h"
#include "town/guild/GuildPart.h"
#include "town/guild/GuildScreen.h"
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

struct GuildFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    eng::SeededRandom random{7};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    std::map<std::string, std::string> hooks;
    eng::Engine engine{{&random, &clock, &prefs, nullptr, false, &hooks}};
    MainController* town = nullptr;
    UserData* user = nullptr;
    GuildPart* guild = nullptr;
    RewordAd* ad = nullptr;

    explicit GuildFixture(const std::map<std::string, int>& save = FreshStamps(),
                          std::map<std::string, std::string> testHooks = {})
        : hooks(std::move(testHooks))
    {
        for (const auto& [key, value] : save) prefs.SetInt(key, value);
        prefs.Flush();
        engine.RegisterScene(0, "Awake", [](eng::Scene&) {});
        engine.RegisterScene(1, "Main", [this](eng::Scene& s) {
            s.World().AddChild("MainCamera").Add<eng::Camera>();
            BuildTownScene(s);
            // The town builds the guild's counters itself once they are part of it.
            MainController& t = *s.Find<MainController>();
            guild = s.Find<GuildPart>();
            if (!guild) guild = &BuildGuildPart(s, t, *t.Plant[0]);
        });
        engine.RegisterScene(2, "Dig", [](eng::Scene&) {});
        engine.Boot(1);
        town = engine.ActiveScene().Find<MainController>();
        user = engine.ActiveScene().Find<UserData>();
        ad = engine.ActiveScene().Find<RewordAd>();
        Frame();
    }

    void Frame() { engine.Frame(kFrame); }
    void Run(double seconds)
    {
        const double end = engine.Time() + seconds - 1e-9;
        while (engine.Time() < end) Frame();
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

    eng::SceneObject* Object(const std::string& name) { return engine.ActiveScene().FindObject(name); }
    bool Shown(const eng::ObjectRef& o) { return o && o->ActiveInHierarchy(); }
    bool Shown(const std::string& name)
    {
        eng::SceneObject* o = Object(name);
        return o && !o->IsDestroyed() && o->ActiveInHierarchy();
    }
    static std::string Text(const eng::Ref<eng::Label>& label) { return label ? label->text : "<none>"; }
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
    std::string Banner()
    {
        eng::SceneObject* banner = town->Massage.Get();
        if (!banner || !banner->ActiveSelf()) return {};
        return Text(banner->Get<SystemMassage>()->Text);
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
