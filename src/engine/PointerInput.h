// PointerInput: the one pointer path from a finger (or a mouse, or a script's tap)
// to the scene's controls. A press takes the control under it; a release over the
// same control runs its operation; a press that moves far enough up or down over a
// scroll view drags the list instead, and a quick release flicks it on, slowing
// until it stops or meets an end. A control smaller than the least touch size is
// touched over a larger area about its centre, where nothing drawn later covers it.
// Points are canvas pixels, times seconds of game time. The engine owns one and
// hands it the scene and the frame's pointer events after the keys.
#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace eng {

class Component;
class Dispatch;
class Scene;
class ScrollView;

class PointerInput {
public:
    explicit PointerInput(Dispatch& dispatch) : dispatch_(dispatch) {}
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // The control of the scene under a canvas point, or nullptr.
    SceneObject* ControlAt(Scene& scene, Vec2 canvasPoint);
    // Sets the least width and height, in canvas pixels, a control takes touches over.
    void SetMinTouchSize(float canvasPixels) { minTouch_ = canvasPixels; }
    float MinTouchSize() const { return minTouch_; }
    // The canvas rectangle a control takes touches over.
    Rect TouchRect(const SceneObject& control) const;
    // The topmost control a tap could reach that Esc (closing) or Enter (default) presses.
    SceneObject* KeyTarget(Scene& scene, Key key);

    // Runs a control's operation on the next frame, as a tap on it would.
    void QueueClick(SceneObject& control);
    // Runs a button's operation now, as a tap's release on it does.
    void Click(SceneObject& control);
    // Handles the queued taps, then the frame's presses, moves, releases and wheel turns.
    void ProcessPointer(Scene& scene, Input& input);
    // Moves flicked lists on and keeps every list's content within its ends.
    void UpdateScrollViews(double dt);

    // Counts a scroll view of the scene, as it is attached.
    void AddScrollView(ScrollView& view) { scrollViews_.push_back(&view); }
    // Forgets a component that goes with its object, if it is a scroll view.
    void Forget(const Component* c);
    // Forgets the scene's lists and any press or drag (the scene is going).
    void Clear();

private:
    Dispatch& dispatch_;
    float minTouch_ = 0;
    std::vector<ScrollView*> scrollViews_;  // every scroll view of the scene, as attached
    std::vector<std::weak_ptr<SceneObject>> clicks_;
    ObjectRef pressed_;
    ObjectRef dragView_;
    Vec2 pressStart_{};
    float dragStartScroll_ = 0;
    bool dragging_ = false;
    // The drag's speed, measured frame by frame, that a release hands to the list.
    float dragLastScroll_ = 0;
    int dragFrames_ = 0;
    float flick_ = 0;
};

}  // namespace eng
