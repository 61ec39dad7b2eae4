// Timed routines: C++20 coroutines that read like a timetable.
//
//     Routine Opening() {
//         co_await Wait(3.0);     // seconds of game time
//         ShowTitle();
//         co_await NextFrame();
//     }
//
// All delays in the engine are double seconds of game time.
// A routine belongs to the scene object that started it; it runs at once up to its
// first wait, then resumes at frame boundaries, and is destroyed, without running
// further, when its object is removed. Waits are measured from the moment the
// routine was due, not from when it actually resumed, so a chain of short waits keeps
// to its timetable even when each wait is shorter than a frame. An exception that
// escapes a step is written to the log and ends that routine only.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class Routine {
public:
    struct promise_type {
        // When to resume: at a game time (waitUntil) or at the next frame boundary.
        double waitUntil = 0;
        bool nextFrame = false;
        // The game time this routine is living at: the time it was due.
        double now = 0;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    void Reset()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Suspends the routine for a number of seconds of game time. A wait of zero or less
// lasts until the next frame.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        auto& p = h.promise();
        if (seconds > 0) {
            p.waitUntil = p.now + seconds;
            p.nextFrame = false;
        } else {
            p.nextFrame = true;
        }
    }
    void await_resume() const noexcept {}
};

// Suspends the routine until the next frame boundary.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().nextFrame = true; }
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) { return {seconds}; }
inline WaitFrame NextFrame() { return {}; }

}  // namespace eng
