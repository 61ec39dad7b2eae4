#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/FrameLog.h"
#include "engine/Platform.h"
#include "engine/SceneGate.h"
#include "engine/Ui.h"

namespace eng {

namespace {

std::string Describe(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "an unknown failure";
    }
}

// The nearest object at or above o that carries a control, or nullptr.
SceneObject* ControlOf(SceneObject* o)
{
    for (; o; o = o->Parent()) {
        if (auto* b = o->Get<Button>()) return b->interactable ? o : nullptr;
        if (auto* s = o->Get<Slider>()) return s->interactable ? o : nullptr;
    }
    return nullptr;
}

bool Blocks(const SceneObject& o)
{
    if (auto* i = o.Get<Image>(); i && i->blocksPointer) return true;
    if (auto* r = o.Get<RoundRect>(); r && r->blocksPointer) return true;
    return o.Get<Button>() || o.Get<Slider>();
}

// Every dispatch of game code (a tap's operation, a hook, a routine's step, a delayed
// call) is one action of the game: the groups it saves reach the file in one commit.
class ActionScope {
public:
    explicit ActionScope(PrefStore* store) : store_(store)
    {
        if (store_) store_->BeginAction();
    }
    ~ActionScope()
    {
        if (store_) store_->EndAction();
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    PrefStore* store_;
};

constexpr float kDragThreshold = 16;  // canvas units a press may move and still be a tap
constexpr float kWheelStep = 90;
// A flicked list: the slowest release that keeps it moving, and how fast it slows
// (its speed falls to a third in this many seconds), both in canvas units.
constexpr float kFlickMinSpeed = 300;
constexpr float kFlickSlowing = 0.33f;
constexpr float kFlickStopSpeed = 20;
// What a frame gives a long write to the save: a quarter of a frame at 60 a second.
constexpr double kSaveStepSeconds = 0.004;

}  // namespace

Engine::Engine(EngineServices services) : services_(services) {}

Engine::~Engine()
{
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    scene_.reset();
}

void Engine::RegisterScene(int index, std::string name, SceneBuilder builder)
{
    builders_[index] = {std::move(name), std::move(builder)};
}

std::string Engine::SceneName(int index) const
{
    auto it = builders_.find(index);
    return it == builders_.end() ? std::string{} : it->second.first;
}

void Engine::LoadScene(int index)
{
    if (!builders_.count(index)) {
        log::Error("no scene has index " + std::to_string(index));
        return;
    }
    pendingScene_ = index;
    framelog::SceneRequested(index);
}

void Engine::Boot(int index)
{
    pendingScene_ = -1;
    BuildScene(index);
}

bool Engine::Guard(const std::string& where, const std::function<void()>& fn)
{
    ActionScope action(services_.prefs);
    try {
        fn();
        AwakePending();
        return true;
    } catch (...) {
        Fail(where + ": " + Describe(std::current_exception()));
        AwakePending();
        return false;
    }
}

void Engine::Fail(const std::string& what)
{
    log::Error(what);
    if (!onFailure_ || reporting_) return;
    // The handler shows the player a notice; a failure inside it is only logged.
    reporting_ = true;
    try {
        onFailure_(what);
    } catch (...) {
        log::Error("the failure notice itself failed: " + Describe(std::current_exception()));
    }
    reporting_ = false;
}

void Engine::OnComponentAttached(Component& c)
{
    toAwake_.push_back(&c);
    if (auto* v = dynamic_cast<ScrollView*>(&c)) scrollViews_.push_back(v);
}

void Engine::AwakePending()
{
    if (building_) return;
    while (!toAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(toAwake_);
        for (Component* c : batch) {
            if (c->awoken_) continue;
            c->awoken_ = true;
            startDue_ = true;
            ActionScope action(services_.prefs);
            SceneObject::NoteTreeChange();
            try {
                c->Awake();
            } catch (...) {
                Fail("Awake of " + c->TypeName() + " on " + c->Object().Path() + ": " +
                           Describe(std::current_exception()));
            }
        }
    }
}

void Engine::BuildScene(int index)
{
    auto it = builders_.find(index);
    if (it == builders_.end()) {
        log::Error("no scene has index " + std::to_string(index));
        return;
    }
    const double started = framelog::Now();
    TearDownScene();
    scene_ = std::make_unique<Scene>(*this, index, it->second.first);
    building_ = true;
    try {
        it->second.second(*scene_);
    } catch (...) {
        Fail("building scene " + it->second.first + ": " + Describe(std::current_exception()));
    }
    building_ = false;
    AwakePending();
    if (services_.platform) services_.platform->PrepareScene(*scene_);
    framelog::SceneBuilt(it->second.first, (framelog::Now() - started) * 1000);
}

void Engine::TearDownScene()
{
    if (!scene_) return;
    // Every routine and delayed call belongs to an object of this scene.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    toAwake_.clear();
    scrollViews_.clear();
    scene_->ForEach([&](SceneObject& o) {
        for (const auto& c : o.Components())
            if (c->awoken_) {
                try {
                    c->OnDestroy();
                } catch (...) {
                    log::Error("OnDestroy of " + c->TypeName() + ": " + Describe(std::current_exception()));
                }
            }
    });
    scene_.reset();
    pressed_.Reset();
    dragView_.Reset();
}

void Engine::StartRoutine(SceneObject& owner, Routine routine, std::string where)
{
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().now = time_;
    routines_.push_back({owner.weak_from_this(), h, std::move(where), false});
    // Runs at once up to its first wait. The slot may move as routines start routines.
    RoutineSlot slot = routines_.back();
    routines_.pop_back();
    if (Step(slot)) routines_.push_back(std::move(slot));
}

bool Engine::Step(RoutineSlot& slot)
{
    auto& p = slot.handle.promise();
    p.nextFrame = false;
    ActionScope action(services_.prefs);
    slot.handle.resume();
    AwakePending();
    if (p.failure) {
        Fail(slot.where + " on " + (slot.owner.expired() ? std::string("a removed object") : slot.owner.lock()->Path()) +
                   ": " + Describe(p.failure));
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

void Engine::RunRoutines()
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
            p.now = time_;
            alive = Step(slot);
        }
        // Catch up: a routine whose waits have all come due by now runs them all.
        while (alive && !slot.nextFrame && p.waitUntil <= time_ + 1e-9) {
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

void Engine::Invoke(SceneObject& owner, std::function<void()> fn, double delay, std::string where)
{
    calls_.push_back({owner.weak_from_this(), time_ + std::max(0.0, delay), callOrder_++, std::move(fn), std::move(where)});
}

void Engine::RunDelayedCalls()
{
    // Due calls in order of due time, then of scheduling; calls scheduled by a call wait.
    std::vector<DelayedCall> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= time_ + 1e-9) {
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
        Guard(c.where + " on " + owner->Path(), c.fn);
    }
}

void Engine::StartPending()
{
    startDue_ = false;
    // Nothing was woken, shown or moved since the last look: nothing new can start.
    if (!scene_ || SceneObject::TreeChanges() == startWalkAt_) return;
    startWalkAt_ = SceneObject::TreeChanges();
    scene_->ForEach([&](SceneObject& o) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        for (std::size_t i = 0; i < o.Components().size(); ++i) {
            Component* c = o.Components()[i].get();
            if (!c->awoken_ || c->started_) continue;
            c->started_ = true;
            Guard("Start of " + c->TypeName() + " on " + o.Path(), [c] { c->Start(); });
        }
    });
}

void Engine::UpdateAll()
{
    if (!scene_) return;
    UpdateTree(scene_->World());
    UpdateTree(scene_->Canvas());
    AwakePending();
}

void Engine::UpdateTree(SceneObject& o)
{
    // A hidden object hides all under it: its branch is not entered at all.
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    for (std::size_t i = 0; i < o.Components().size(); ++i) {
        Component* c = o.Components()[i].get();
        if (!c->started_) continue;
        ActionScope action(services_.prefs);
        try {
            c->Update();
        } catch (...) {
            Fail("Update of " + c->TypeName() + " on " + o.Path() + ": " + Describe(std::current_exception()));
        }
    }
    // The children as they are now (an update may add or move some); they stay alive
    // until the frame's removals, after every update.
    const std::size_t mark = walk_.size();
    for (const auto& c : o.Children()) walk_.push_back(c.get());
    const std::size_t end = walk_.size();
    for (std::size_t i = mark; i < end; ++i) UpdateTree(*walk_[i]);
    walk_.resize(mark);
}

void Engine::RemoveDestroyed()
{
    if (!scene_ || SceneObject::RemovalsAsked() == removalWalkAt_) return;
    removalWalkAt_ = SceneObject::RemovalsAsked();
    std::vector<std::shared_ptr<SceneObject>> doomed;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        for (const auto& c : o.Children()) {
            if (c->IsDestroyed()) doomed.push_back(c);
            else collect(*c);
        }
    };
    collect(scene_->World());
    collect(scene_->Canvas());
    for (auto& top : doomed) {
        std::function<void(SceneObject&)> farewell = [&](SceneObject& o) {
            for (const auto& c : o.Components()) {
                scrollViews_.erase(std::remove(scrollViews_.begin(), scrollViews_.end(), c.get()), scrollViews_.end());
                if (c->awoken_) Guard("OnDestroy of " + c->TypeName() + " on " + o.Path(), [&] { c->OnDestroy(); });
            }
            auto children = o.Children();
            for (auto& ch : children) farewell(*ch);
        };
        farewell(*top);
        if (SceneObject* parent = top->Parent()) {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), top), siblings.end());
        }
        top->parent_ = nullptr;
    }
}

bool Engine::SceneDue()
{
    return pendingScene_ >= 0 && (!gate_ || !scene_ || gate_->Ready(pendingScene_, *scene_));
}

bool Engine::BuildPendingScene()
{
    if (!SceneDue()) return false;
    const int next = pendingScene_;
    pendingScene_ = -1;
    BuildScene(next);
    return true;
}

void Engine::Frame(double dt)
{
    // Asked for in the last frame and not built since it was shown.
    if (buildBetweenFrames_) BuildPendingScene();
    const double started = framelog::Enabled() ? framelog::Now() : 0;
    dt_ = dt;
    time_ += dt;
    ++frames_;
    input_.BeginFrame();
    if (scene_) {
        // A tap in a scene's first frame reaches objects that have started.
        if (startDue_) StartPending();
        ProcessInput();
        AwakePending();
        StartPending();
        UpdateAll();
        RunRoutines();
        RunDelayedCalls();
        RemoveDestroyed();
        UpdateScrollViews();
    }
    if (!buildBetweenFrames_) BuildPendingScene();
    // A long write to the save (a long list renumbered) goes on a few milliseconds a
    // frame; a scene built meanwhile that reads it has finished it first.
    if (services_.prefs && services_.prefs->Stepping()) services_.prefs->Step(kSaveStepSeconds);
    if (framelog::Enabled()) framelog::Updated((framelog::Now() - started) * 1000);
}

// ---- The pointer path ------------------------------------------------------

namespace {

struct Hit {
    SceneObject* top = nullptr;   // the topmost object that takes the pointer
    SceneObject* view = nullptr;  // the innermost scroll view under the pointer
};

void HitWalk(SceneObject& o, Vec2 p, const Rect* clip, Hit& hit)
{
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    Rect r = o.CanvasRect();
    const bool inside = r.Contains(p) && (!clip || clip->Contains(p));
    if (inside && o.Parent() && Blocks(o)) hit.top = &o;
    Rect clipHere;
    const Rect* childClip = clip;
    if (o.Get<ScrollView>()) {
        if (inside) {
            hit.view = &o;
            if (!hit.top || !ControlOf(hit.top)) hit.top = &o;
        }
        clipHere = r;
        childClip = &clipHere;
    }
    auto children = o.Children();
    for (auto& c : children) HitWalk(*c, p, childClip, hit);
}

Hit HitTest(Scene& scene, Vec2 p)
{
    Hit hit;
    HitWalk(scene.World(), p, nullptr, hit);
    HitWalk(scene.Canvas(), p, nullptr, hit);
    return hit;
}

void SlideTo(SceneObject& o, Slider& s, Vec2 p, Engine& e)
{
    Rect r = o.CanvasRect();
    float f = r.w > 0 ? (p.x - r.x) / r.w : 0;
    f = std::clamp(f, 0.f, 1.f);
    e.Guard("slider " + s.op + " on " + o.Path(), [&] { s.SetValue(s.minValue + f * (s.maxValue - s.minValue)); });
}

}  // namespace

SceneObject* Engine::ControlAt(Vec2 p)
{
    if (!scene_) return nullptr;
    return ControlOf(HitTest(*scene_, p).top);
}

void Engine::QueueClick(SceneObject& control) { clicks_.push_back(control.weak_from_this()); }

void Engine::Click(SceneObject& o)
{
    if (auto* b = o.Get<Button>()) {
        if (!b->interactable || !b->onClick) return;
        auto fn = b->onClick;  // the operation may remove the button
        const std::string op = b->op;
        const double started = framelog::Enabled() ? framelog::Now() : 0;
        Guard("button " + op + " on " + o.Path(), fn);
        // What a tap costs (opening a long list, say) is the benchmark's to read.
        if (framelog::Enabled()) framelog::Note("tap " + op, (framelog::Now() - started) * 1000);
    }
}

SceneObject* Engine::KeyTarget(Key key)
{
    if (!scene_ || (key != Key::Back && key != Key::Confirm)) return nullptr;
    // The last in draw order is drawn on top; a control under another panel, or slid
    // off the canvas, is not what the player sees as the open dialog's button.
    SceneObject* target = nullptr;
    scene_->ForEach([&](SceneObject& o) {
        auto* b = o.Get<Button>();
        if (!b || !b->interactable || o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        if (!(key == Key::Back ? b->closesPanel : b->isDefault)) return;
        const Rect r = o.CanvasRect();
        const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (Rect{0, 0, kCanvasWidth, kCanvasHeight}.Contains(centre) && ControlAt(centre) == &o) target = &o;
    });
    return target;
}

void Engine::ProcessKeys()
{
    for (Key key : input_.TakeKeys()) {
        if (SceneObject* target = KeyTarget(key)) Click(*target);
        else if (onKey_) Guard("the key handler", [&] { onKey_(key); });
    }
}

void Engine::ProcessInput()
{
    ProcessKeys();

    // Clicks queued by automation take the same path as a finger's tap.
    auto clicks = std::move(clicks_);
    clicks_.clear();
    for (auto& w : clicks)
        if (auto o = w.lock(); o && !o->IsDestroyed()) Click(*o);

    for (const PointerEvent& e : input_.TakeEvents()) {
        switch (e.kind) {
        case PointerEvent::Kind::Press: {
            input_.NotePress(e.position);
            Hit hit = HitTest(*scene_, e.position);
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
                if (auto* s = control->Get<Slider>()) SlideTo(*control, *s, e.position, *this);
            }
            break;
        }
        case PointerEvent::Kind::Move: {
            input_.NoteMove(e.position);
            if (!input_.Held()) break;
            SceneObject* control = pressed_.Get();
            Slider* slider = control ? control->Get<Slider>() : nullptr;
            if (slider) {
                SlideTo(*control, *slider, e.position, *this);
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
            input_.NoteRelease(e.position);
            SceneObject* control = pressed_.Get();
            pressed_.Reset();
            if (SceneObject* view = dragView_.Get(); view && dragging_)
                view->Get<ScrollView>()->velocity = std::fabs(flick_) >= kFlickMinSpeed ? flick_ : 0;
            dragView_.Reset();
            if (!control) break;
            auto* b = control->Get<Button>();
            if (!b) break;
            b->pressed = false;
            if (ControlOf(HitTest(*scene_, e.position).top) == control) Click(*control);
            break;
        }
        case PointerEvent::Kind::Wheel: {
            Hit hit = HitTest(*scene_, e.position);
            if (hit.view) {
                hit.view->Get<ScrollView>()->scroll -= e.wheel * kWheelStep;
                hit.view->Get<ScrollView>()->velocity = 0;
            }
            break;
        }
        }
    }
}

void Engine::UpdateScrollViews()
{
    // The speed of a drag, from how far it went this frame; a drag that began this
    // frame has no whole frame to tell it yet.
    SceneObject* dragged = dragging_ ? dragView_.Get() : nullptr;
    if (dragged && dt_ > 0) {
        const float now = dragged->Get<ScrollView>()->scroll;
        const float speed = (now - dragLastScroll_) / static_cast<float>(dt_);
        if (dragFrames_ > 0) flick_ = dragFrames_ == 1 ? speed : 0.5f * (flick_ + speed);
        ++dragFrames_;
    }
    for (ScrollView* v : scrollViews_) {
        SceneObject& view = v->Object();
        if (view.IsDestroyed()) continue;
        if (v->velocity != 0 && &view != dragged) {
            v->scroll += v->velocity * static_cast<float>(dt_);
            v->velocity *= std::exp(-static_cast<float>(dt_) / kFlickSlowing);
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
