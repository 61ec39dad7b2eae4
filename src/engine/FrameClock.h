// FrameClock: turns the real time between two drawn frames into fixed steps of game
// time, so the game plays at the same speed on a 30, 60, 75, 120 or 144 Hz display.
// Real seconds pile up in an accumulator; each call hands back how many whole steps
// of 1/60 s are due (0 to a few), the main loop runs that many engine frames and
// draws once. Headless runs skip it and run exact steps.
//
// It also decides how the window's state slows the loop: hidden or minimised, no
// steps, no drawing and the music paused; unfocused, fewer frames drawn. Coming
// back resumes exactly where the game stopped: the time spent away is dropped, not
// caught up. The wall clock is another matter: the supplies every twelve hours and
// the video's wait follow it, so it moves with real time, away or not.
#pragma once

namespace eng {

class Audio;
class Clock;

// What the window's owner can see of it now.
struct WindowState {
    bool visible = true;  // false while minimised or hidden
    bool focused = true;
};

class FrameClock {
public:
    // One step of game time, in seconds.
    static constexpr double kStep = 1.0 / 60.0;
    // A frame drawn at most this often while another window has the focus.
    static constexpr double kUnfocusedInterval = 1.0 / 15.0;
    // More real time than this between two frames (a stall, a debugger) is dropped
    // rather than caught up, so the game slows down instead of jumping.
    static constexpr double kMaxCatchUp = 0.1;

    // `audio` (may be null) is paused while the window is away; `wall` (may be null)
    // is moved by every real second.
    explicit FrameClock(Audio* audio = nullptr, Clock* wall = nullptr) : audio_(audio), wall_(wall) {}

    // Adds `realSeconds` of real time seen in `window`'s state and returns how many
    // steps of kStep the game runs now.
    int Advance(double realSeconds, WindowState window);

    // Whether the frame after these steps is drawn (not while the window is away).
    bool ShouldDraw() const { return !away_; }
    // Whether the game is stopped because the window is away.
    bool Paused() const { return away_; }
    // The least real time a loop turn takes in this state (0: the display's pace).
    static double MinInterval(WindowState window);

    // Real time not yet turned into steps, in seconds.
    double Pending() const { return accumulator_; }
    // Real time until the next step is due, in seconds.
    double UntilNextStep() const { return kStep - accumulator_; }

private:
    Audio* audio_;
    Clock* wall_;
    double accumulator_ = 0;
    bool away_ = false;
};

}  // namespace eng
