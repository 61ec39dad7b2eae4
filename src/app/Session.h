// Session: one running game and what it runs on, kept together so that the desktop
// loop and the browser's frame callback step the same thing the same way.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Options.h"
#include "engine/Platform.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Url.h"

constexpr double kFrame = 1.0 / 60.0;

struct Session {
    Session(std::unique_ptr<eng::Clock> c, std::uint64_t seed, const std::string& savePath, const std::string& asideStamp)
        : clock(std::move(c)), random(seed), prefs(savePath, asideStamp)
    {
    }

    std::unique_ptr<eng::Clock> clock;
    eng::SeededRandom random;
    eng::PrefStore prefs;
    std::unique_ptr<eng::Platform> platform;
    eng::BrowserUrlOpener browser;
    eng::RecordingUrlOpener recorder;
    std::unique_ptr<eng::Engine> engine;
};

// One frame in real time: the player's input, dt seconds of game, the picture.
// False once the player closed the window.
inline bool LiveFrame(Session& s, double dt)
{
    if (!s.platform->PollEvents(s.engine->GetInput())) return false;
    if (dt > 0.1) dt = 0.1;  // after a stall, slow down rather than jump
    s.engine->Frame(dt);
    s.clock->Advance(dt);
    s.platform->Present(s.engine->ActiveScene());
    return !s.engine->QuitRequested();
}

#ifdef __EMSCRIPTEN__
// Hands the game to the browser's frame loop (WebMain.cpp) and returns at once.
void RunInBrowser(std::unique_ptr<Session> session, const eng::Options& options);
#endif
