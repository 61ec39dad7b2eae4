// The town built headless with the blacksmith's panels in facility 2, over an
// in-memory save, with a random source whose integer draws a test may script
// (and whose asked ranges it may read back) and a link opener that records.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/Url.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "town/TownScene.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "town/blacksmith/BlacksmithScreen.h"
#include "ui/SystemMassage.h"

// Integer draws come from `next` while it holds values, else from a seeded source.
class ScriptedRandom final : public eng::Random {
public:
    std::deque<int> next;
    std::vector<std::pair<int, int>> asked;  // every integer range drawn from, in order

    float Value() override { return seeded_.Value(); }
    int Range(int min, int max) override
    {
        asked.emplace_back(min, max);
        if (next.empty()) return seeded_.Range(min, max);
        const int v = next.front();
        next.pop_front();
        return v;
    }
    float Range(float min, float max) override { return seeded_.Range(min, max); }

private:
    eng::SeededRandom seeded_{7};
};

// A player who has met the blacksmith, with the first start's prices and one pickaxe.
inline std::map<std::string, int> SmithSave(std::map<std::string, int> changes = {})
{
    std::map<std::string, int> keys{
        {"FirstAwakeFlag", 1}, {"FirstAwakeMain", 1}, {"FirstPlant1", 1}, {"FirstPlant5", 1}, {"FirstPlant2", 1},
        {"u_update_time", MainController::kUpdateTime}, {"u_item_0", 9000}, {"u_ticket", 300},
        {"BlackSmithNeedGold", 300}, {"RepairNeedGold", 50},
        {"upc_", 1}, {"upp_0", 3}, {"upq_0", 150}, {"upn_0", 30}, {"upd_0", 30}, {"upmd_0", 30}, {"upk_0", 0}};
    for (const auto& [k, v] : changes) keys[k] = v;
    return keys;
}

struct BlacksmithFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    ScriptedRandom random;
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    eng::RecordingUrlOpener urls;
    eng::Engine engine{{.random = &random, .clock = &clock, .prefs = &prefs, .urls = &urls}};
    MainController* town = nullptr;
    UserData* user = nullptr;
    BlacksmithPart* smith = nullptr;

    explicit BlacksmithFixture(const std::map<std::string, int>& save = SmithSave())
    {
        for (const auto& [key, value] : save) prefs.SetInt(key, value);
        prefs.Flush();
        engine.RegisterScene(0, "Awake", [](eng::Scene&) {});
        engine.RegisterScene(1, "Main", [](eng::Scene& s) {
            s.World().AddChild("MainCamera").Add<eng::Camera>();
            BuildTownScene(s);
            // Once the town builds the blacksmith itself, its panels are used as they are.
            if (!s.Find<BlacksmithPart>()) {
                MainController& t = *s.Find<MainController>();
                BuildBlacksmithPart(s, t, *t.Plant[1]);
            }
        });
        engine.RegisterScene(2, "Dig", [](eng::Scene&) {});
        engine.Boot(1);
        Find();
        Frame();
    }

    void Find()
    {
        town = engine.ActiveScene().Find<MainController>();
        user = engine.ActiveScene().Find<UserData>();
        smith = engine.ActiveScene().Find<BlacksmithPart>();
    }
    void Frame() { engine.Frame(kFrame); }
    void Run(double seconds)
    {
        const double end = engine.Time() + seconds - 1e-9;
        while (engine.Time() < end) Frame();
    }
    // Leaves the town and opens it again from the save.
    void Reload()
    {
        engine.LoadScene(1);
        Frame();
        Find();
        Frame();
    }

    // Enters facility 2 the way the town's switch does: its panel, the blacksmith's
    // entry step, his resting picture and his corner.
    void Enter()
    {
        town->InfoActiveFalse();
        town->Plant[1]->SetActive(true);
        smith->Plant2Permission();
        town->Plant2Charactor[0]->SetActive(true);
        town->BlackSmithCharactor->SetActive(true);
        town->NowPlant = 2;
    }
    // Leaves facility 2 the way the town's switch does.
    void Leave()
    {
        smith->CloseBlackSmith();
        smith->CloseRepairBox();
    }

    // Runs a control's operation as a tap on it does.
    void Tap(const eng::ObjectRef& control)
    {
        ASSERT_TRUE(control) << "no such control";
        ASSERT_TRUE(control->ActiveInHierarchy()) << control->Path() << " is hidden";
        engine.QueueClick(*control.Get());
        Frame();
    }

    eng::SceneObject* Object(const std::string& name) { return engine.ActiveScene().FindObject(name); }
    static bool Shown(const eng::ObjectRef& o) { return o && o->ActiveInHierarchy(); }
    static bool ShownSelf(const eng::ObjectRef& o) { return o && o->ActiveSelf(); }
    static std::string Text(const eng::Ref<eng::Label>& label) { return label ? label->text : "<none>"; }
    std::string Banner()
    {
        eng::SceneObject* banner = town->Massage.Get();
        if (!banner || !banner->ActiveSelf()) return {};
        return Text(banner->Get<SystemMassage>()->Text);
    }
    // The live children of a list's content, by name.
    static std::vector<std::string> Children(const eng::ObjectRef& parent)
    {
        std::vector<std::string> names;
        if (!parent) return names;
        for (const auto& c : parent->Children())
            if (!c->IsDestroyed()) names.push_back(c->Name());
        return names;
    }
    int Held(int item) const { return user->u_item[item]; }
    int Stored(const std::string& key) { return prefs.GetInt(key); }
};
