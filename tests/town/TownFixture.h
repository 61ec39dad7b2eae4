// A town scene built headless the way the game builds it (camera first, then the
// town), over an in-memory save that a test may fill before the first frame. The
// title and the mine are empty scenes, so that leaving the town can be seen. The
// facility fixtures extend it with their own helpers.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/Url.h"
#include "player/UserData.h"
#include "../support/ScriptedRandom.h"
#include "town/MainController.h"
#include "town/TownScene.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "town/guide/GuidePart.h"
#include "town/guild/GuildPart.h"
#include "town/storehouse/StorehousePart.h"
#include "ui/PickaxeCard.h"
#include "ui/SystemMassage.h"

// A save that has been through the title once and seen the opening and both
// first-visit scenes: the town opens quietly on the storehouse.
inline std::map<std::string, int> SettledSave()
{
    return {{"FirstAwakeFlag", 1}, {"FirstAwakeMain", 1}, {"FirstPlant1", 1}, {"FirstPlant2", 1}, {"FirstPlant5", 1},
            {"u_update_time", MainController::kUpdateTime}, {"u_item_0", 9000}, {"u_ticket", 300},
            {"upc_", 1}, {"upp_0", 3}, {"upq_0", 150}, {"upn_0", 30}, {"upd_0", 30}, {"upmd_0", 30}};
}

struct TownFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    // Seeded; a test may script its integer draws and read back the ranges asked.
    ScriptedRandom random;
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    std::map<std::string, std::string> hooks;  // the --test-hook values the game reads
    eng::RecordingUrlOpener urls;              // the links the game opened
    eng::Engine engine{{.random = &random, .clock = &clock, .prefs = &prefs, .testHooks = &hooks, .urls = &urls}};
    MainController* town = nullptr;
    UserData* user = nullptr;
    GuildPart* guild = nullptr;
    BlacksmithPart* smith = nullptr;
    StorehousePart* storehouse = nullptr;
    GuidePart* guide = nullptr;

    // Builds the town over `save` and runs its first frame.
    explicit TownFixture(const std::map<std::string, int>& save = SettledSave(),
                         std::map<std::string, std::string> testHooks = {})
        : hooks(std::move(testHooks))
    {
        for (const auto& [key, value] : save) prefs.SetInt(key, value);
        prefs.Flush();
        engine.RegisterScene(0, "Awake", [](eng::Scene&) {});
        engine.RegisterScene(1, "Main", [](eng::Scene& s) {
            s.World().AddChild("MainCamera").Add<eng::Camera>();
            BuildTownScene(s);
        });
        engine.RegisterScene(2, "Dig", [](eng::Scene&) {});
        engine.Boot(1);
        FindParts();
        Frame();
    }

    void Frame() { engine.Frame(kFrame); }
    // The town's controller, record and facility parts of the scene now open.
    void FindParts()
    {
        eng::Scene& s = engine.ActiveScene();
        town = s.Find<MainController>();
        user = s.Find<UserData>();
        guild = s.Find<GuildPart>();
        smith = s.Find<BlacksmithPart>();
        storehouse = s.Find<StorehousePart>();
        guide = s.Find<GuidePart>();
    }
    // Leaves the town and opens it again from the save, as after a dig.
    void Reload()
    {
        engine.LoadScene(1);
        Frame();  // the change takes effect after this frame
        FindParts();
        Frame();
    }
    // Runs frames until `seconds` more of game time have passed.
    void Run(double seconds)
    {
        const double end = engine.Time() + seconds - 1e-9;
        while (engine.Time() < end) Frame();
    }

    eng::SceneObject* Object(const std::string& name) { return engine.ActiveScene().FindObject(name); }
    static bool Shown(const eng::ObjectRef& o) { return o && o->ActiveInHierarchy(); }
    bool Shown(const std::string& name)
    {
        eng::SceneObject* o = Object(name);
        return o && !o->IsDestroyed() && o->ActiveInHierarchy();
    }
    static std::string Text(const eng::Ref<eng::Label>& label) { return label ? label->text : "<none>"; }
    // The banner's text while it shows, else empty.
    std::string Banner()
    {
        eng::SceneObject* banner = town->Massage.Get();
        if (!banner || !banner->ActiveSelf()) return {};
        return Text(banner->Get<SystemMassage>()->Text);
    }
    // Shown objects whose name starts with prefix, anywhere in the scene.
    int CountShown(const std::string& prefix)
    {
        int n = 0;
        engine.ActiveScene().ForEach([&](eng::SceneObject& o) {
            if (!o.IsDestroyed() && o.ActiveInHierarchy() && o.Name().rfind(prefix, 0) == 0) ++n;
        });
        return n;
    }
    // Objects (shown or not, not removed) whose name, or path from its parent's
    // name on when prefix holds a '/', starts with prefix.
    int CountLive(const std::string& prefix)
    {
        int n = 0;
        const bool path = prefix.find('/') != std::string::npos;
        engine.ActiveScene().ForEach([&](eng::SceneObject& o) {
            if (o.IsDestroyed()) return;
            const std::string name = path && o.Parent() ? o.Parent()->Name() + "/" + o.Name() : o.Name();
            if (name.rfind(prefix, 0) == 0) ++n;
        });
        return n;
    }
};
