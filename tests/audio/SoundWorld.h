// A headless engine with a platform whose audio is the silent twin, so tests can
// see which music and effects the scene asked for, at which volume.
#pragma once

#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/pictures/Pictures.h"

class ListeningPlatform final : public eng::Platform {
public:
    bool PollEvents(eng::Input&) override { return true; }
    void Present(eng::Scene&) override {}
    bool Screenshot(eng::Scene&, const std::string&, std::string& error) override
    {
        error = "no screen in tests";
        return false;
    }
    eng::ScreenInfo Screen() const override { return {}; }
    eng::Audio& GetAudio() override { return audible ? *audible : audio; }
    bool Headless() const override { return true; }
    eng::Pictures& GetPictures() override { return pictures; }
    bool WritePictureSheet(const std::string&, std::string& error) override
    {
        error = "no screen in tests";
        return false;
    }

    eng::SilentAudio audio;
    eng::Audio* audible = nullptr;  // when set, the sound device the scene plays through
    eng::Pictures pictures;
};

struct SoundWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    eng::SeededRandom random{7};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore ownStore;
    eng::PrefStore& prefs;
    ListeningPlatform platform;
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
