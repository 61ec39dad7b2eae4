// A headless engine with a scripted scene, for the engine's own tests.
#pragma once

#include <functional>

#include "engine/Engine.h"

struct EngineFixture {
    eng::SeededRandom random{7};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    eng::Engine engine{{&random, &clock, &prefs, nullptr}};
    std::function<void(eng::Scene&)> build = [](eng::Scene&) {};

    EngineFixture()
    {
        engine.RegisterScene(0, "Awake", [this](eng::Scene& s) { build(s); });
        engine.RegisterScene(1, "Main", [this](eng::Scene& s) { build(s); });
    }
    void Boot(std::function<void(eng::Scene&)> b)
    {
        build = std::move(b);
        engine.Boot(0);
    }
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void Run(double seconds)
    {
        const double end = engine.Time() + seconds - 1e-9;
        while (engine.Time() < end) engine.Frame(1.0 / 60.0);
    }
    eng::Scene& scene() { return engine.ActiveScene(); }
};
