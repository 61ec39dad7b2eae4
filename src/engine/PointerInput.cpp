#include "engine/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Dispatch.h"
#include "engine/FrameLog.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

namespace eng {

namespace {

// The nearest object at or above o that carries a control, or nullptr.
SceneObject* ControlOf(SceneObject* o)
{
    for (; o; o = o->Parent()) {
        if (auto* b = o->Get<Button>()) return b->interactable ? o : nullptr;
        if (auto* s = o->Get<Slider>()) return s->interactable ? o : nullptr;
    }
    return nullptr;
}

// A control's drawing grown to at least `least` across and down about its centre.
Rect TouchArea(Rect r, float least)
{
    if (r.w < least) {
        r.x -= (least - r.w) / 2;
        r.w = least;
    }
    if (r.h < least) {
        r.y -= (least - r.h) / 2;
        r.h = least;
    }
    return r;
}

bool Blocks(const SceneObject& o)
{
    if (auto* i = o.Get<Image>(); i && i->blocksPointer) return true;
    if (auto* r = o.Get<RoundRect>(); r && r->blocksPointer) return true;
    return o.Get<Button>() || o.Get<Slider>();
}

constexpr float kDragThreshold = 16;  // canvas units a press may move and still be a tap
constexpr float kWheelStep = 90;
// A flicked list: the slowest release that keeps it moving, and how fast it slows
// (its speed falls to a third in this many seconds), both in canvas units.
constexpr float kFlickMinSpeed = 300;
constexpr float kFlickSlowing = 0.33f;
constexpr float kFlickStopSpeed = 20;

struct Hit {
    SceneObject* top = nullptr;   // the topmost object that takes the pointer
    SceneObject* view = nullptr;  // the innermost scroll view under the pointer
    SceneObject* near = nullptr;  // a control drawn above `top` whose touch area (not drawing) holds the pointer
};

void HitWalk(SceneObject& o, Vec2 p, const Rect* clip, float touch, Hit& hit)
{
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    Rect r = o.CanvasRect();
    const bool clipped = clip && !clip->Contains(p);
    const bool inside = r.Contains(p) && !clipped;
    if (inside && o.Parent() && Blocks(o)) {
        hit.top = &o;
        hit.near = nullptr;  // what is drawn here covers the touch areas drawn before it
    } else if (!inside && !clipped && o.Parent() && ControlOf(&o) == &o && TouchArea(r, touch).Contains(p)) {
        hit.near = &o;
    }
    Rect clipHere;
    const Rect* childClip = clip;
    if (o.Get<ScrollView>()) {
        if (inside) {
            hit.view = &o;
            if (!hit.top || !ControlOf(hit.top)) {
                hit.top = &o;
                hit.near = nullptr;
            }
        }
        clipHere = r;
        childClip = &clipHere;
    }
    auto children = o.Children();
    for (auto& c : children) HitWalk(*c, p, childClip, touch, hit);
}

// What is under the point: a control drawn there first; else one whose touch area
// reaches there, when nothing drawn later covers the point.
Hit HitTest(Scene& scene, Vec2 p, float touch)
{
    Hit hit;
    HitWalk(scene.World(), p, nullptr, touch, hit);
    HitWalk(scene.Canvas(), p, nullptr, touch, hit);
    if (hit.near && !ControlOf(hit.top)) hit.top = hit.near;
    return hit;
}

void SlideTo(SceneObject& o, Slider& s, Vec2 p, Dispatch& e)
{
    Rect r = o.CanvasRect();
    float f = r.w > 0 ? (p.x - r.x) / r.w : 0;
    f = std::clamp(f, 0.f, 1.f);
    e.Guard("slider " + s.op + " on " + o.Path(), [&] { s.SetValue(s.minValue + f * (s.maxValue - s.minValue)); });
}

}  // namespace

Rect PointerInput::TouchRect(const SceneObject& control) const { return TouchArea(control.CanvasRect(), minTouch_); }

SceneObject* PointerInput::ControlAt(Scene& scene, Vec2 p) { return ControlOf(HitTest(scene, p, minTouch_).top); }

void PointerInput::QueueClick(SceneObject& control) { clicks_.push_back(control.weak_from_this()); }

void PointerInput::Click(SceneObject& o)
{
    if (auto* b = o.Get<Button>()) {
        if (!b->interactable || !b->onClick) return;
        auto fn = b->onClick;  // the operation may remove the button
        const std::string op = b->op;
        const double started = framelog::Enabled() ? framelog::Now() : 0;
        dispatch_.Guard("button " + op + " on " + o.Path(), fn);
        // What a tap costs (opening a long list, say) is the benchmark's to read.
        if (framelog::Enabled()) framelog::Note("tap " + op, (framelog::Now() - started) * 1000);
    }
}

SceneObject* PointerInput::KeyTarget(Scene& scene, Key key)
{
    if (key != Key::Back && key != Key::Confirm) return nullptr;
    // The last in draw order is drawn on top; a control under another panel, or slid
    // off the canvas, is not what the player sees as the open dialog's button.
    SceneObject* target = nullptr;
    scene.ForEach([&](SceneObject& o) {
        auto* b = o.Get<Button>();
        if (!b || !b->interactable || o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        if (!(key == Key::Back ? b->closesPanel : b->isDefault)) return;
        const Rect r = o.CanvasRect();
        const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (Rect{0, 0, kCanvasWidth, kCanvasHeight}.Contains(centre) && ControlAt(scene, centre) == &o) target = &o;
    });
    return target;
}

void PointerInput::Forget(const Component* c)
{
    scrollViews_.erase(std::remove_if(scrollViews_.begin(), scrollViews_.end(),
                                      [c](ScrollView* v) { return static_cast<const Component*>(v) == c; }),
                       scrollViews_.end());
}

void PointerInput::Clear()
{
    scrollViews_.clear();
    pressed_.Reset();
    dragView_.Reset();
}

void PointerInput::ProcessPointer(Scene& scene, Input& input)
{
    // Clicks queued by automation take the same path as a finger's tap.
    auto clicks = std::move(clicks_);
    clicks_.clear();
    for (auto& w : clicks)
        if (auto o = w.lock(); o && !o->IsDestroyed()) Click(*o);

    for (const PointerEvent& e : input.TakeEvents()) {
        switch (e.kind) {
        case PointerEvent::Kind::Press: {
            input.NotePress(e.position);
            Hit hit = HitTest(scene, e.position, minTouch_);
            pressStart_ = e.position;
            dragging_ = false;
            dragView_ = hit.view;
            dragStartScroll_ = hit.view ? hit.view->Get<ScrollView>()->scroll : 0;
            dragLastScroll_ = dragStartScroll_;
            dragFrames_ = 0;
            flick_ = 0;
            if (hit.view) hit.view->Get<ScrollView>()->velocity = 0;  // a finger catches a moving list
            SceneObject* control = ControlOf(hit.top);
            pressed_ = control;
            if (control) {
                if (auto* b = control->Get<Button>()) b->pressed = true;
                if (auto* s = control->Get<Slider>()) SlideTo(*control, *s, e.position, dispatch_);
            }
            break;
        }
        case PointerEvent::Kind::Move: {
            input.NoteMove(e.position);
            if (!input.Held()) break;
            SceneObject* control = pressed_.Get();
            Slider* slider = control ? control->Get<Slider>() : nullptr;
            if (slider) {
                SlideTo(*control, *slider, e.position, dispatch_);
                break;
            }
            if (SceneObject* view = dragView_.Get()) {
                const float dy = e.position.y - pressStart_.y;
                if (!dragging_ && std::fabs(dy) > kDragThreshold) {
                    dragging_ = true;
                    if (control)
                        if (auto* b = control->Get<Button>()) b->pressed = false;
                    pressed_.Reset();
                }
                if (dragging_) view->Get<ScrollView>()->scroll = dragStartScroll_ - dy;
            }
            break;
        }
        case PointerEvent::Kind::Release: {
            input.NoteRelease(e.position);
            SceneObject* control = pressed_.Get();
            pressed_.Reset();
            if (SceneObject* view = dragView_.Get(); view && dragging_)
                view->Get<ScrollView>()->velocity = std::fabs(flick_) >= kFlickMinSpeed ? flick_ : 0;
            dragView_.Reset();
            if (!control) break;
            auto* b = control->Get<Button>();
            if (!b) break;
            b->pressed = false;
            if (ControlOf(HitTest(scene, e.position, minTouch_).top) == control) Click(*control);
            break;
        }
        case PointerEvent::Kind::Wheel: {
            Hit hit = HitTest(scene, e.position, minTouch_);
            if (hit.view) {
                hit.view->Get<ScrollView>()->scroll -= e.wheel * kWheelStep;
                hit.view->Get<ScrollView>()->velocity = 0;
            }
            break;
        }
        }
    }
}

void PointerInput::UpdateScrollViews(double dt)
{
    // The speed of a drag, from how far it went this frame; a drag that began this
    // frame has no whole frame to tell it yet.
    SceneObject* dragged = dragging_ ? dragView_.Get() : nullptr;
    if (dragged && dt > 0) {
        const float now = dragged->Get<ScrollView>()->scroll;
        const float speed = (now - dragLastScroll_) / static_cast<float>(dt);
        if (dragFrames_ > 0) flick_ = dragFrames_ == 1 ? speed : 0.5f * (flick_ + speed);
        ++dragFrames_;
    }
    for (ScrollView* v : scrollViews_) {
        SceneObject& view = v->Object();
        if (view.IsDestroyed()) continue;
        if (v->velocity != 0 && &view != dragged) {
            v->scroll += v->velocity * static_cast<float>(dt);
            v->velocity *= std::exp(-static_cast<float>(dt) / kFlickSlowing);
            if (std::fabs(v->velocity) < kFlickStopSpeed) v->velocity = 0;
        }
        if (view.Children().empty()) continue;
        SceneObject& content = *view.Children().front();
        const Rect vr = view.CanvasRect();
        float height = v->contentHeight;
        if (height <= 0) {
            // Measure the content by its shown children.
            Rect cr = content.CanvasRect();
            float bottom = cr.y + cr.h;
            for (const auto& c : content.Children())
                if (c->ActiveSelf() && !c->IsDestroyed()) {
                    Rect r = c->CanvasRect();
                    bottom = std::max(bottom, r.y + r.h);
                }
            height = bottom - cr.y;
        }
        const float maxScroll = std::max(0.f, height - vr.h);
        if (v->scroll <= 0 || v->scroll >= maxScroll) v->velocity = 0;  // a flick stops at the ends
        v->scroll = std::clamp(v->scroll, 0.f, maxScroll);
        if (&view == dragged) dragLastScroll_ = v->scroll;
        Vec2 p = content.LocalPosition();
        content.SetLocalPosition({p.x, -v->scroll});
    }
}

std::vector<PointerEvent> Input::TakeEvents()
{
    std::vector<PointerEvent> out;
    out.swap(queue_);
    return out;
}

}  // namespace eng
