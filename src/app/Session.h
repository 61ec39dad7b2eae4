// Session: one running game and what it runs on, kept together so that the desktop
// loop and the browser's frame callback step the same thing the same way.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FrameClock.h"
#include "engine/Platform.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Url.h"
#include "engine/audio/SoundBank.h"

constexpr double kFrame = eng::FrameClock::kStep;

struct Session {
    Session(std::unique_ptr<eng::Clock> c, std::uint64_t seed, const std::string& savePath, const std::string& asideStamp)
        : clock(std::move(c)), random(seed), prefs(savePath, asideStamp)
    {
    }

    // The command line as given: the engine reads its test hooks for as long as it
    // runs, which in the browser is past the end of main.
    app::Options options;
    std::unique_ptr<eng::Clock> clock;
    eng::SeededRandom random;
    eng::PrefStore prefs;
    std::unique_ptr<eng::Platform> platform;
    eng::BrowserUrlOpener browser;
    eng::RecordingUrlOpener recorder;
    std::unique_ptr<eng::Engine> engine;
    // Real time turned into fixed steps (made with the window, see StartLive).
    std::unique_ptr<eng::FrameClock> frames;
    std::chrono::steady_clock::time_point last;
    bool shownOnce = false;  // the first turn draws even without a step
};

// Starts the real-time frames: the wall clock (a --clock one too) follows real
// time, paused or not.
inline void StartLive(Session& s)
{
    s.frames = std::make_unique<eng::FrameClock>(&s.platform->GetAudio(), s.clock.get());
    s.last = std::chrono::steady_clock::now();
}

struct LiveTurn {
    bool open = true;  // false once the player closed the window or the game quit
    double rest = 0;   // real seconds the loop may wait for events before its next turn
};

// One turn of the live loop: the player's input, the fixed steps of game time the
// real time since the last turn makes (see FrameClock), one drawing.
inline LiveTurn LiveFrame(Session& s)
{
    eng::Engine& engine = *s.engine;
    eng::Platform& platform = *s.platform;
    if (!platform.PollEvents(engine.GetInput())) return {false, 0};
    // Where there is no worker thread, the sounds asked for ahead are made here, one
    // a turn, and never before the first frame is on screen: a piece of music takes
    // a good part of a second on a slow phone, and is not heard before the player's
    // first tap anyway.
    if (s.shownOnce) eng::SoundBank::RunSlice();
    // A scene asked for in the last turn, whose frame showed the old scene: built in
    // a turn that draws nothing (the old frame stays on screen), its first frame
    // shown complete in the next.
    if (engine.BuildPendingScene()) return {!engine.QuitRequested(), 0};
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - s.last).count();
    s.last = now;
    const eng::WindowState window = platform.Window();
    const int steps = s.frames->Advance(real, window);
    for (int i = 0; i < steps && !engine.QuitRequested() && !engine.SceneDue(); ++i)
        engine.Frame(eng::FrameClock::kStep);
    // Without a step nothing in the game moved: the frame is the one on screen
    // (a window uncovered meanwhile is drawn whole at the next step).
    const bool draw = s.frames->ShouldDraw() && (steps > 0 || !s.shownOnce);
    if (draw) {
        platform.Present(engine.ActiveScene());
        // The first frame is on screen: the sounds asked for ahead are made from now.
        if (!s.shownOnce) eng::SoundBank::HoldWorkers(false);
        s.shownOnce = true;
    }
    double rest = eng::FrameClock::MinInterval(window) -
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
    // A turn that showed nothing new did not wait for the display: it waits for the
    // next step instead of turning again at once.
    if (!draw || !platform.PresentDrew()) rest = std::max(rest, s.frames->UntilNextStep());
    return {!engine.QuitRequested(), rest};
}

#ifdef __EMSCRIPTEN__
// Hands the game to the browser's frame loop (WebMain.cpp) and returns at once.
void RunInBrowser(std::unique_ptr<Session> session, const app::Options& options);
#endif
