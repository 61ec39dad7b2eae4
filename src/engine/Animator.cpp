/*
 * Plays named animations on a scene object by changing its transform and colours relative to a
 * captured rest pose. Play captures that pose and shows the state's first moment; Update then
 * advances the clock each frame. A state's function always receives a fresh copy of the rest pose,
 * so offsets never build up from frame to frame. The factories in anim build such functions for
 * common movements.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace eng {

namespace {
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Animator& Animator::AddState(std::string name, AnimationState state)
{
    // Advance looks the state up by name each frame, so replacing the one now playing takes effect
    // on the next frame, with the elapsed time kept.
    states_[std::move(name)] = std::move(state);
    return *this;
}

bool Animator::HasState(std::string_view name) const { return states_.find(name) != states_.end(); }

// Must not run in the middle of an animation, or the displaced pose would become the rest pose.
// The pose's tint starts white, which leaves colours unchanged when multiplied; the real colours
// are kept per component.
void Animator::Capture()
{
    SceneObject& o = Object();
    rest_ = {o.LocalPosition(), o.LocalRotation(), o.LocalScale(), kWhite};
    if (auto* i = o.Get<Image>()) restImage_ = i->color;
    if (auto* r = o.Get<RoundRect>()) {
        restRound_ = r->fill;
        restRoundBottom_ = r->fillBottom;
        restRoundBorder_ = r->border;
    }
    if (auto* l = o.Get<Label>()) restLabel_ = l->color;
    captured_ = true;
}

void Animator::Apply(const Pose& p)
{
    SceneObject& o = Object();
    o.SetLocalPosition(p.position);
    o.SetLocalRotation(p.rotation);
    o.SetLocalScale(p.scale);
    if (auto* i = o.Get<Image>()) i->color = Times(restImage_, p.tint);
    if (auto* r = o.Get<RoundRect>()) {
        r->fill = Times(restRound_, p.tint);
        // A bottom colour with zero alpha at rest is left untouched.
        if (restRoundBottom_.a > 0) r->fillBottom = Times(restRoundBottom_, p.tint);
        r->border = Times(restRoundBorder_, p.tint);
    }
    if (auto* l = o.Get<Label>()) l->color = Times(restLabel_, p.tint);
}

void Animator::Play(std::string_view name)
{
    auto it = states_.find(name);
    if (it == states_.end()) {
        log::Error("Animator on " + Object().Path() + " has no state \"" + std::string(name) + "\"");
        return;
    }
    // A state that interrupts another starts from the same rest pose, not from mid-swing.
    if (!playing_ || !captured_) Capture();
    current_ = it->first;
    playing_ = true;
    time_ = 0;
    Pose p = rest_;
    // Showing time 0 now avoids leaving the object in its old pose until the next Advance.
    if (it->second.apply) it->second.apply(p, 0);
    Apply(p);
}

void Animator::Stop()
{
    // After a one-shot has finished this does nothing, so its last pose stays; only a running
    // state is put back to rest.
    if (!playing_) return;
    playing_ = false;
    Apply(rest_);
}

void Animator::Advance(double dt)
{
    if (!playing_) return;
    auto it = states_.find(current_);
    if (it == states_.end()) {
        playing_ = false;
        return;
    }
    const AnimationState& s = it->second;
    time_ += dt;
    bool finished = false;
    double t = time_;
    // A state without length is held at time 0 and, unless it loops, ends on this call. Handling
    // it first also keeps a zero out of fmod.
    if (s.duration <= 0) {
        t = 0;
        finished = !s.loop;
    } else if (s.loop) {
        // With a duration of 2, an elapsed time of 5 gives t = 1.
        t = std::fmod(time_, s.duration);
    } else if (time_ >= s.duration) {
        // Pinning t to the end makes the last pose exact even when the frame overshoots.
        t = s.duration;
        finished = true;
    }
    Pose p = rest_;
    if (s.apply) s.apply(p, t);
    Apply(p);
    if (finished) {
        playing_ = false;
        captured_ = false;  // the next Play takes the pose as it stands then
        if (onFinished) {
            // The flags are cleared before the callback so that it can call Play itself. The name
            // is copied because that Play would overwrite current_.
            const std::string name = current_;
            onFinished(name);
        }
    }
}

void Animator::Update() { Advance(GetEngine().DeltaTime()); }

namespace anim {

AnimationState Bump(float peak, double duration)
{
    return {duration, false, [=](Pose& p, double t) {
                // Half a sine wave: with peak 1.2 the scale factor goes from 1 to 1.2 at half time
                // and back to 1.
                const double k = 1 + (peak - 1) * std::sin(std::numbers::pi * std::clamp(t / duration, 0.0, 1.0));
                p.scale = p.scale * static_cast<float>(k);
            }};
}

AnimationState Drop(float height, double duration)
{
    return {duration, false, [=](Pose& p, double t) {
                const double u = std::clamp(t / duration, 0.0, 1.0);
                // Falling with a bounce: the standard ease-out bounce curve.
                double b;
                // b reaches 1, the resting place, at u = 1/2.75, 2/2.75, 2.5/2.75 and 1. Between
                // them it dips to 0.75, 0.9375 and 0.984375, so a height of 100 rebounds by 25,
                // 6.25 and about 1.6.
                if (u < 1 / 2.75) b = 7.5625 * u * u;
                else if (u < 2 / 2.75) b = 7.5625 * (u - 1.5 / 2.75) * (u - 1.5 / 2.75) + 0.75;
                else if (u < 2.5 / 2.75) b = 7.5625 * (u - 2.25 / 2.75) * (u - 2.25 / 2.75) + 0.9375;
                else b = 7.5625 * (u - 2.625 / 2.75) * (u - 2.625 / 2.75) + 0.984375;
                p.position.y -= static_cast<float>(height * (1 - b));
            }};
}

AnimationState Fade(float from, float to, double duration)
{
    return {duration, false, [=](Pose& p, double t) {
                const double u = duration > 0 ? std::clamp(t / duration, 0.0, 1.0) : 1;
                // The factor multiplies the captured alpha: a fade from 0 to 1 on a colour of
                // alpha 0.8 ends at 0.8.
                p.tint.a *= static_cast<float>(from + (to - from) * u);
            }};
}

AnimationState Spin(float degreesPerSecond)
{
    // One loop is a full turn, so the wrap does not show: 90 degrees per second gives 4 seconds.
    // The absolute value keeps the period positive, while the signed speed below sets the
    // direction.
    const double period = degreesPerSecond != 0 ? 360.0 / std::fabs(degreesPerSecond) : 1;
    return {period, true, [=](Pose& p, double t) { p.rotation += static_cast<float>(degreesPerSecond * t); }};
}

AnimationState Bob(float amplitude, double hz)
{
    // One loop is one whole wave, starting and ending at rest; 2 hz gives 0.5 seconds. Zero or
    // negative hz falls back to 1 second.
    const double period = hz > 0 ? 1 / hz : 1;
    return {period, true, [=](Pose& p, double t) {
                p.position.y += static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * t / period));
            }};
}

}  // namespace anim

}  // namespace eng
