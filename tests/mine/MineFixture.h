// A mine scene built headless, the way the game builds it, with the controller's
// draws scripted: one queue of draws in the order the mine must take them (unit
// draws for the lotteries, integer draws for wear, gold and the break effect). A
// draw of the other kind than the one queued next fails the test, so the order
// of the draws is checked; a dry queue hands out fixed values.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "mine/BlockObj.h"
#include "mine/DigController.h"
#include "mine/MineScene.h"
#include "player/TimeData.h"
#include "player/UserData.h"

// One scripted draw: a unit draw's value, or an integer draw's value.
struct Draw {
    bool unit = false;
    float value = 0;
    int number = 0;
};
inline Draw Unit(float u) { return {true, u, 0}; }
inline Draw Int(int n) { return {false, 0, n}; }

class ScriptedDraws : public eng::Random {
public:
    std::deque<Draw> queue;
    float unitWhenDry = 0;
    // The integer handed out when the queue is dry, as an offset from the lower bound.
    int intWhenDry = 5;
    int unitDraws = 0;
    int intDraws = 0;
    // Every draw taken, in order: "unit", or "int [min, max)".
    std::vector<std::string> taken;

    float Value() override
    {
        ++unitDraws;
        taken.push_back("unit");
        const Draw d = Next(true);
        return queueDry_ ? unitWhenDry : d.value;
    }
    int Range(int min, int max) override
    {
        ++intDraws;
        taken.push_back("int [" + std::to_string(min) + ", " + std::to_string(max) + ")");
        const Draw d = Next(false);
        const int v = queueDry_ ? min + intWhenDry : d.number;
        return max <= min ? min : std::min(std::max(v, min), max - 1);
    }
    float Range(float min, float) override { return min; }

private:
    bool queueDry_ = false;
    Draw Next(bool unit)
    {
        queueDry_ = queue.empty();
        if (queueDry_) return {};
        const Draw d = queue.front();
        queue.pop_front();
        if (d.unit != unit)
            ADD_FAILURE() << "draw " << taken.size() << " is " << (unit ? "a unit" : "an integer")
                          << " draw, but the script queued " << (d.unit ? "a unit" : "an integer") << " draw next";
        return d;
    }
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
        : MineFixture(stage, {}, beforeFirstFrame)
    {
    }
    // The same over a save holding `save` (a save without "FirstAwakeFlag" starts afresh).
    MineFixture(int stage, const std::map<std::string, int>& save,
                const std::function<void(MineFixture&)>& beforeFirstFrame = {})
    {
        for (const auto& [key, value] : save) prefs.SetInt(key, value);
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
