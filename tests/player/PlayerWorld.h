// A headless engine whose three scenes hold a player record the way the game's
// do: the title and the town with a TimeData beside it, the mine without one.
#pragma once

#include <functional>

#include "engine/Engine.h"
#include "player/TimeData.h"
#include "player/UserData.h"

struct PlayerWorld {
    static constexpr eng::DateTime kNow{2027, 1, 1, 10, 0, 0};

    eng::SeededRandom random{7};
    eng::VirtualClock clock{kNow};
    eng::PrefStore& prefs;
    eng::Engine engine;
    // Runs on each scene's record as the scene is built (before its creation hook).
    std::function<void(UserData&)> configure = [](UserData&) {};

    explicit PlayerWorld(eng::PrefStore& store) : prefs(store), engine({&random, &clock, &prefs, nullptr})
    {
        engine.RegisterScene(0, "Awake", [this](eng::Scene& s) { Build(s, true); });
        engine.RegisterScene(1, "Main", [this](eng::Scene& s) { Build(s, true); });
        engine.RegisterScene(2, "Dig", [this](eng::Scene& s) { Build(s, false); });
    }

    // Opens a scene as the game does and runs its first frame.
    void Open(int scene)
    {
        if (engine.HasScene()) {
            engine.LoadScene(scene);
            engine.Frame(1.0 / 60.0);  // the change takes effect after this frame
        } else {
            engine.Boot(scene);
        }
        engine.Frame(1.0 / 60.0);
    }

    UserData& User() { return *engine.ActiveScene().Find<UserData>(); }
    TimeData& Time() { return *engine.ActiveScene().Find<TimeData>(); }

private:
    void Build(eng::Scene& s, bool withTime)
    {
        auto& player = s.World().AddChild("Player");
        configure(player.Add<UserData>());
        if (withTime) player.Add<TimeData>();
    }
};

// A world with its own in-memory save.
struct FreshPlayerWorld {
    eng::PrefStore store;
    PlayerWorld world{store};
};
