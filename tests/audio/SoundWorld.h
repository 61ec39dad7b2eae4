// A headless engine with a platform whose audio is the silent twin, so tests can
// see which music and effects the scene asked for, at which volume.
#pragma once

#include <functional>
#include <string>

#include "../support/HeadlessPlatform.h"
#include "engine/Engine.h"

struct SoundWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    eng::SeededRandom random{7};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore ownStore;
    eng::PrefStore& prefs;
    HeadlessPlatform platform;
    bool debug = false;
    eng::Engine engine;
    // Builds every scene; the scene index names it as the game does.
    std::function<void(eng::Scene&)> build = [](eng::Scene&) {};

    explicit SoundWorld(eng::PrefStore* store = nullptr, bool debugMode = false)
        : prefs(store ? *store : ownStore), debug(debugMode),
          engine({&random, &clock, &prefs, &platform, debugMode})
    {
        engine.RegisterScene(0, "Awake", [this](eng::Scene& s) { build(s); });
        engine.RegisterScene(1, "Main", [this](eng::Scene& s) { build(s); });
        engine.RegisterScene(2, "Dig", [this](eng::Scene& s) { build(s); });
        engine.RegisterScene(3, "Elsewhere", [this](eng::Scene& s) { build(s); });
    }

    // Builds the scene and runs its first frame.
    void Open(int scene)
    {
        if (engine.HasScene()) {
            engine.LoadScene(scene);
            engine.Frame(kFrame);
        } else {
            engine.Boot(scene);
        }
        engine.Frame(kFrame);
    }
    // Runs frames of dt until `seconds` of game time have passed.
    void Run(double seconds, double dt = kFrame)
    {
        const double end = engine.Time() + seconds - 1e-9;
        while (engine.Time() < end) engine.Frame(dt);
    }
    eng::Scene& Scene() { return engine.ActiveScene(); }
    template <class T>
    T& Get()
    {
        return *engine.ActiveScene().Find<T>();
    }
};
