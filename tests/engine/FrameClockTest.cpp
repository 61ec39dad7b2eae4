#include "engine/FrameClock.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Audio.h"

namespace {

using eng::FrameClock;
using eng::WindowState;

// Moves its object one unit every step of game time, as the roulette and the
// pinball's lane do.
struct Mover : eng::Component {
    float* x = nullptr;
    explicit Mover(float* out) : x(out) {}
    void Update() override { *x += 1; }
};

struct Paced {
    EngineFixture f;
    FrameClock clock;
    float x = 0;
    long long drawn = 0;
    explicit Paced(eng::Audio* audio = nullptr, eng::Clock* wall = nullptr) : clock(audio, wall)
    {
        f.Boot([this](eng::Scene& s) { s.Canvas().AddChild("Wheel").Add<Mover>(&x); });
    }
    // Shows `frames` display frames of 1/hz s each, as the window's loop does.
    void Display(double hz, int frames, WindowState window = {})
    {
        for (int i = 0; i < frames; ++i) {
            const int steps = clock.Advance(1.0 / hz, window);
            for (int s = 0; s < steps; ++s) f.engine.Frame(FrameClock::kStep);
            if (clock.ShouldDraw()) ++drawn;
        }
    }
};

TEST(FrameClock, EveryRefreshRatePlaysTheSameStepsInTheSameTime)
{
    for (double hz : {30.0, 60.0, 75.0, 120.0, 144.0, 59.94}) {
        Paced p;
        p.Display(hz, static_cast<int>(hz * 3 + 0.5));  // three seconds of display
        const long long expected = 180;
        EXPECT_EQ(p.f.engine.FrameCount(), expected) << hz << " Hz";
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(expected)) << hz << " Hz";
        EXPECT_NEAR(p.f.engine.Time(), 3.0, 1e-9) << hz << " Hz";
        EXPECT_EQ(p.drawn, static_cast<long long>(hz * 3 + 0.5)) << "drawn once a display frame at " << hz;
    }
}

TEST(FrameClock, AStallIsDroppedNotCaughtUpInABurst)
{
    FrameClock clock;
    EXPECT_EQ(clock.Advance(2.5, {}), 6);  // at most a tenth of a second is made up
    EXPECT_EQ(clock.Advance(-1, {}), 0);   // a clock going backwards adds nothing
    EXPECT_LT(clock.Pending(), FrameClock::kStep);
}

TEST(FrameClock, MinimisedStopsGameTimeDrawingAndMusicAndResumesWhereItWas)
{
    eng::SilentAudio audio;
    eng::VirtualClock wall{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    Paced p(&audio, &wall);
    p.Display(60, 60);
    const double before = p.f.engine.Time();
    const float xBefore = p.x;
    const long long drawnBefore = p.drawn;

    p.Display(60, 600, {.visible = false, .focused = false});  // ten seconds minimised
    EXPECT_TRUE(audio.paused);
    EXPECT_TRUE(p.clock.Paused());
    EXPECT_EQ(p.f.engine.Time(), before);
    EXPECT_EQ(p.x, xBefore);
    EXPECT_EQ(p.drawn, drawnBefore);
    // The supplies and the video's wait go by the wall clock, which kept going.
    // (One second shown, ten away; the clock reads whole seconds.)
    EXPECT_NEAR(eng::TotalMinutes(eng::DateTime{2027, 1, 1, 10, 0, 0}, wall.Now()) * 60, 11, 1);

    p.Display(60, 1);  // back: the first frame moves one step, not ten seconds' worth
    EXPECT_FALSE(audio.paused);
    EXPECT_EQ(p.x, xBefore + 1);
    EXPECT_NEAR(p.f.engine.Time(), before + FrameClock::kStep, 1e-12);
}

TEST(FrameClock, UnfocusedKeepsPlayingAtAGentlerPace)
{
    eng::SilentAudio audio;
    Paced p(&audio);
    const WindowState unfocused{.visible = true, .focused = false};
    EXPECT_GT(FrameClock::MinInterval(unfocused), 0);
    EXPECT_EQ(FrameClock::MinInterval({}), 0);
    // At the unfocused pace of 15 frames a second, game time keeps up with real time.
    p.Display(1 / FrameClock::kUnfocusedInterval, 30, unfocused);
    EXPECT_FALSE(audio.paused);
    EXPECT_EQ(p.f.engine.FrameCount(), 120);
    EXPECT_EQ(p.drawn, 30);
}

}  // namespace
