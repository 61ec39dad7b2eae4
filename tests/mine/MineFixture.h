// A mine scene built headless, the way the game builds it, with the controller's
// draws scripted: the unit draws (lotteries) and the integer draws (wear, break
// effect, gold) come from queues the test fills, and fall back to fixed values
// when a queue runs dry.
#pragma once

#include <deque>
#include <functional>

#include "engine/Engine.h"
#include "mine/BlockObj.h"
#include "mine/DigController.h"
#include "mine/MineScene.h"
#include "player/TimeData.h"
#include "player/UserData.h"

class ScriptedDraws : public eng::Random {
public:
    std::deque<float> units;
    std::deque<int> ints;
    float unitWhenDry = 0;
    // The integer handed out when the queue is dry, as an offset from the lower bound.
    int intWhenDry = 5;
    int unitDraws = 0;
    int intDraws = 0;

    float Value() override
    {
        ++unitDraws;
        if (units.empty()) return unitWhenDry;
        float u = units.front();
        units.pop_front();
        return u;
    }
    int Range(int min, int max) override
    {
        ++intDraws;
        int v = min + intWhenDry;
        if (!ints.empty()) {
            v = ints.front();
            ints.pop_front();
        }
        return max <= min ? min : std::min(std::max(v, min), max - 1);
    }
    float Range(float min, float) override { return min; }
};

struct MineFixture {
    eng::SeededRandom engineRandom{7};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    eng::Engine engine{{&engineRandom, &clock, &prefs, nullptr}};
    ScriptedDraws draws;
    DigController* dig = nullptr;
    UserData* user = nullptr;

    // Builds the mine of `stage` and runs its first frame.
    explicit MineFixture(int stage, const std::function<void(MineFixture&)>& beforeFirstFrame = {})
    {
        // The clock stamps a new save's first start; the title holds them in the game.
        engine.RegisterScene(2, "Dig", [](eng::Scene& s) {
            s.Canvas().AddChild("TimeData").Add<TimeData>();
            BuildMineScene(s);
        });
        DigController::Stage = stage;
        engine.Boot(2);
        dig = engine.ActiveScene().Find<DigController>();
        user = engine.ActiveScene().Find<UserData>();
        dig->SetRandom(&draws);
        if (beforeFirstFrame) beforeFirstFrame(*this);
        Frame();
    }

    void Frame() { engine.Frame(1.0 / 60.0); }
    void Run(double seconds)
    {
        const double end = engine.Time() + seconds - 1e-9;
        while (engine.Time() < end) Frame();
    }

    BlockObj* BlockAt(int p) const { return dig->Block[static_cast<std::size_t>(p)].Get(); }
    int StatusOf(int p) const { return dig->BlockStatus[static_cast<std::size_t>(p)]; }
    eng::SceneObject& SlotOf(int p) const { return *dig->BlockParent[static_cast<std::size_t>(p)].Get(); }
    // Children of a cell's slot whose name starts with prefix (drops, effects).
    int SpawnedIn(int p, const std::string& prefix) const
    {
        int n = 0;
        for (const auto& c : SlotOf(p).Children())
            if (!c->IsDestroyed() && c->Name().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    std::string Text(const eng::Ref<eng::Label>& label) const { return label ? label->text : "<none>"; }
};
