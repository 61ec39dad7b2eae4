// Scheduler: the routines and delayed calls of the running scene. Each belongs to
// the object that started it and dies with it: an owner removed before a routine's
// wait ends, or before a call comes due, is never resumed or called. Times are
// seconds of game time, the engine's clock; routines and calls run after the
// frame's updates, each as one action of the game. The engine owns one and clears
// it with the scene, and tells it the time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace eng {

class Dispatch;
class SceneObject;

class Scheduler {
public:
    explicit Scheduler(Dispatch& dispatch) : dispatch_(dispatch) {}
    ~Scheduler() { Clear(); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine owned by `owner` at time `now`, running it at once up to its first wait.
    void StartRoutine(SceneObject& owner, Routine routine, std::string where, double now);
    // Calls fn `delay` seconds after `now`, unless `owner` is removed by then.
    void Invoke(SceneObject& owner, std::function<void()> fn, double delay, std::string where, double now);
    // Resumes every routine whose wait is over by `now`, catching up on waits that all came due.
    void RunRoutines(double now);
    // Makes the calls that are due by `now`, in order of due time, then of scheduling.
    void RunDelayedCalls(double now);
    // Drops every routine and call (the scene they belong to is going).
    void Clear();

private:
    struct RoutineSlot {
        std::weak_ptr<SceneObject> owner;
        Routine::Handle handle;
        std::string where;
        bool nextFrame = false;
    };
    struct DelayedCall {
        std::weak_ptr<SceneObject> owner;
        double due;
        long long order;
        std::function<void()> fn;
        std::string where;
    };

    // Resumes a routine; false when it finished or failed.
    bool Step(RoutineSlot& slot);

    Dispatch& dispatch_;
    std::vector<RoutineSlot> routines_;
    std::vector<DelayedCall> calls_;
    long long callOrder_ = 0;
};

}  // namespace eng
