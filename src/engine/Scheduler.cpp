#include "engine/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/ActionScope.h"
#include "engine/Dispatch.h"
#include "engine/SceneObject.h"

namespace eng {

void Scheduler::Clear()
{
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
}

void Scheduler::StartRoutine(SceneObject& owner, Routine routine, std::string where, double now)
{
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().now = now;
    routines_.push_back({owner.weak_from_this(), h, std::move(where), false});
    // Runs at once up to its first wait. The slot may move as routines start routines.
    RoutineSlot slot = routines_.back();
    routines_.pop_back();
    if (Step(slot)) routines_.push_back(std::move(slot));
}

bool Scheduler::Step(RoutineSlot& slot)
{
    auto& p = slot.handle.promise();
    p.nextFrame = false;
    ActionScope action(dispatch_.ActionStore());
    slot.handle.resume();
    dispatch_.AwakePending();
    if (p.failure) {
        dispatch_.Fail(slot.where + " on " +
                       (slot.owner.expired() ? std::string("a removed object") : slot.owner.lock()->Path()) + ": " + DescribeFailure(p.failure));
        slot.handle.destroy();
        slot.handle = {};
        return false;
    }
    if (slot.handle.done()) {
        slot.handle.destroy();
        slot.handle = {};
        return false;
    }
    slot.nextFrame = p.nextFrame;
    return true;
}

void Scheduler::RunRoutines(double time)
{
    // Routines started while these run wait for the next boundary.
    std::vector<RoutineSlot> current;
    current.swap(routines_);
    std::vector<RoutineSlot> keep;
    keep.reserve(current.size());
    for (auto& slot : current) {
        auto owner = slot.owner.lock();
        if (!owner || owner->IsDestroyed()) {
            slot.handle.destroy();
            continue;
        }
        bool alive = true;
        auto& p = slot.handle.promise();
        if (slot.nextFrame) {
            p.now = time;
            alive = Step(slot);
        }
        // Catch up: a routine whose waits have all come due by now runs them all.
        while (alive && !slot.nextFrame && p.waitUntil <= time + 1e-9) {
            auto o = slot.owner.lock();
            if (!o || o->IsDestroyed()) break;
            p.now = p.waitUntil;
            alive = Step(slot);
        }
        if (alive) keep.push_back(std::move(slot));
    }
    // Keep the order: the ones that were waiting first, then any started meanwhile.
    keep.insert(keep.end(), std::make_move_iterator(routines_.begin()), std::make_move_iterator(routines_.end()));
    routines_.swap(keep);
}

void Scheduler::Invoke(SceneObject& owner, std::function<void()> fn, double delay, std::string where, double now)
{
    calls_.push_back({owner.weak_from_this(), now + std::max(0.0, delay), callOrder_++, std::move(fn), std::move(where)});
}

void Scheduler::RunDelayedCalls(double time)
{
    // Due calls in order of due time, then of scheduling; calls scheduled by a call wait.
    std::vector<DelayedCall> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= time + 1e-9) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& c : due) {
        auto owner = c.owner.lock();
        if (!owner || owner->IsDestroyed()) continue;
        dispatch_.Guard(c.where + " on " + owner->Path(), c.fn);
    }
}

}  // namespace eng
