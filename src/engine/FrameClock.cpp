#include "engine/FrameClock.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Clock.h"

namespace eng {

namespace {

// Real time is measured in doubles that rarely add up to a whole step exactly
// (144 frames of 1/144 s fall a hair short of a second); this much short still counts.
constexpr double kSlack = 1e-7;

}  // namespace

int FrameClock::Advance(double realSeconds, WindowState window)
{
    if (wall_ && realSeconds > 0) wall_->Advance(realSeconds);
    const bool away = !window.visible;
    if (away != away_) {
        away_ = away;
        if (audio_) audio_->SetPaused(away);
        // The time away, and what was pending when it began, is not game time.
        accumulator_ = 0;
    }
    if (away_) return 0;
    accumulator_ += std::clamp(realSeconds, 0.0, kMaxCatchUp);
    int steps = 0;
    while (accumulator_ + kSlack >= kStep) {
        accumulator_ -= kStep;
        ++steps;
    }
    accumulator_ = std::max(accumulator_, 0.0);
    return steps;
}

double FrameClock::MinInterval(WindowState window)
{
    if (!window.visible) return kUnfocusedInterval;
    return window.focused ? 0.0 : kUnfocusedInterval;
}

}  // namespace eng
