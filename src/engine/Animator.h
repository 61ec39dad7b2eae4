// Animator: named animation states played on an object, written as code. A state
// is a function of the time since it started that bends the object's rest pose
// (local position, rotation, scale and a tint over its picture, panel and text);
// Play("Drop") starts one from its beginning. A state that does not loop ends on its
// last pose and tells onFinished; the next Play starts again from the rest pose.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace eng {

struct Pose {
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
    Color tint = kWhite;  // multiplies the colours of the object's Image, RoundRect and Label
};

struct AnimationState {
    double duration = 1;  // seconds
    bool loop = false;
    // Sets the pose at t seconds (0 to duration) from the rest pose it is given.
    std::function<void(Pose& pose, double t)> apply;
};

class Animator : public Component {
public:
    Animator& AddState(std::string name, AnimationState state);
    bool HasState(std::string_view name) const;
    // Starts the named state from its beginning; an unknown name is logged and ignored.
    void Play(std::string_view name);
    // Ends the state playing and puts the object back in its rest pose.
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::string& Current() const { return current_; }

    std::function<void(const std::string& state)> onFinished;

    // Moves the state on by dt seconds (the engine does this every frame with the frame's time).
    void Advance(double dt);
    void Update() override;

private:
    void Capture();
    void Apply(const Pose& pose);

    std::map<std::string, AnimationState, std::less<>> states_;
    std::string current_;
    bool playing_ = false;
    bool captured_ = false;
    double time_ = 0;
    Pose rest_;
    Color restImage_ = kWhite, restRound_ = kWhite, restRoundBottom_ = kClear, restRoundBorder_ = kClear, restLabel_ = kWhite;
};

namespace anim {

// A quick swell to `peak` times the size and back: a tap or a count going up.
AnimationState Bump(float peak = 1.2f, double duration = 0.25);
// Falls in from `height` canvas units above with a small bounce at the end (world
// objects, whose y grows up, want a negative height).
AnimationState Drop(float height = 120, double duration = 0.45);
// Fades the tint's alpha from `from` to `to`.
AnimationState Fade(float from, float to, double duration);
// Turns round and round, `degreesPerSecond` counter-clockwise, looping.
AnimationState Spin(float degreesPerSecond);
// Swings up and down by `amplitude` at `hz`, looping (a hint that something can be tapped).
AnimationState Bob(float amplitude, double hz);

}  // namespace anim

}  // namespace eng
