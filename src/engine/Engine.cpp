#include "engine/Engine.h"

#include <algorithm>

#include "engine/ActionScope.h"
#include "engine/FrameLog.h"
#include "engine/Platform.h"
#include "engine/SceneGate.h"
#include "engine/Ui.h"

namespace eng {

Engine::Engine(EngineServices services) : services_(services) {}

Engine::~Engine()
{
    scheduler_.Clear();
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
        Fail(where + ": " + DescribeFailure(std::current_exception()));
        AwakePending();
        return false;
    }
}

void Engine::Fail(const std::string& what)
{
    log::Error(what);
    // One action, one commit, whole or nothing: what the failed action wrote is taken
    // back when it ends. What the scene holds in memory went on past the save, so the
    // scene starts again from the save, and is told there.
    if (services_.prefs && services_.prefs->AbandonAction() && scene_ && pendingScene_ < 0) {
        log::Error("the action is abandoned and nothing of it saved; scene " + scene_->Name() + " starts again from the save");
        LoadScene(scene_->Index());
        restartAfterFailure_ = true;
    }
    if (!onFailure_ || reporting_) return;
    // The handler shows the player a notice; a failure inside it is only logged.
    reporting_ = true;
    try {
        onFailure_(what);
    } catch (...) {
        log::Error("the failure notice itself failed: " + DescribeFailure(std::current_exception()));
    }
    reporting_ = false;
}

void Engine::OnComponentAttached(Component& c)
{
    toAwake_.push_back(&c);
    if (auto* v = dynamic_cast<ScrollView*>(&c)) pointer_.AddScrollView(*v);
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
                           DescribeFailure(std::current_exception()));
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
        Fail("building scene " + it->second.first + ": " + DescribeFailure(std::current_exception()));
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
    scheduler_.Clear();
    toAwake_.clear();
    pointer_.Clear();
    scene_->ForEach([&](SceneObject& o) {
        for (const auto& c : o.Components())
            if (c->awoken_) {
                try {
                    c->OnDestroy();
                } catch (...) {
                    log::Error("OnDestroy of " + c->TypeName() + ": " + DescribeFailure(std::current_exception()));
                }
            }
    });
    scene_.reset();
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
            Fail("Update of " + c->TypeName() + " on " + o.Path() + ": " + DescribeFailure(std::current_exception()));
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
                pointer_.Forget(c.get());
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
        scheduler_.RunRoutines(time_);
        scheduler_.RunDelayedCalls(time_);
        RemoveDestroyed();
        pointer_.UpdateScrollViews(dt_);
    }
    if (!buildBetweenFrames_) BuildPendingScene();
    if (framelog::Enabled()) framelog::Updated((framelog::Now() - started) * 1000);
}

void Engine::ProcessKeys()
{
    for (Key key : input_.TakeKeys()) {
        if (SceneObject* target = KeyTarget(key)) pointer_.Click(*target);
        else if (onKey_) Guard("the key handler", [&] { onKey_(key); });
    }
}

void Engine::ProcessInput()
{
    ProcessKeys();
    pointer_.ProcessPointer(*scene_, input_);
}

}  // namespace eng
