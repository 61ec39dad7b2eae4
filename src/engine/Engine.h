// Engine: runs the active scene frame by frame and owns the services every scene
// shares (random source, clock, save store, platform). The game registers one
// builder per scene index; LoadScene requested during a frame takes effect after
// that frame, so the code after the request still runs in the old scene. A loop
// that draws builds it between its frames instead (SetBuildBetweenFrames): the
// frame that asked shows the old scene, and the new one is shown whole.
//
// One frame, in order: input (taps become button operations), Start of new
// components, Update of shown components, due routines and delayed calls, the
// removal of objects whose removal was requested, the scroll views' movement, then
// a pending scene change. The pointer's path to the controls is PointerInput's, the
// routines and delayed calls are the Scheduler's; the engine owns one of each.
#pragma once

#include <atomic>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Dispatch.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PointerInput.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Url.h"
#include "engine/SceneObject.h"

namespace eng {

class Platform;
class Button;
class Slider;
class ScrollView;
class SceneGate;

using SceneBuilder = std::function<void(Scene&)>;

struct EngineServices {
    Random* random = nullptr;
    Clock* clock = nullptr;
    PrefStore* prefs = nullptr;
    Platform* platform = nullptr;  // nullptr: no window, no sound
    bool debug = false;            // started with --debug: the debug panel shows
    const std::map<std::string, std::string>* testHooks = nullptr;
    UrlOpener* urls = nullptr;     // nullptr: links are only logged
    std::string webAddress{};      // where the game is played in a browser, when given; empty: the game knows
};

class Engine : private Dispatch {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void RegisterScene(int index, std::string name, SceneBuilder builder);
    // Requests the scene with this index; it replaces the current one after this frame.
    void LoadScene(int index);
    // Builds the first scene at once (before the first frame).
    void Boot(int index);
    // With a window: a requested scene is not built at the end of the frame that
    // asked, but by BuildPendingScene once that frame is on screen (or, if no one
    // calls it, at the start of the next frame).
    void SetBuildBetweenFrames(bool between) { buildBetweenFrames_ = between; }
    bool ScenePending() const { return pendingScene_ >= 0; }
    // Whether a scene was asked for and the gate (if any) lets it in now.
    bool SceneDue();
    // Builds the requested scene and makes ready its first frame; false when none was
    // asked for, or the gate holds it back.
    bool BuildPendingScene();
    // Makes a requested scene wait until `gate` lets it in (nullptr: never waits).
    void SetSceneGate(SceneGate* gate) { gate_ = gate; }
    // The scene asked for and waiting at the gate, or -1.
    int WaitingScene() const { return pendingScene_; }

    Scene& ActiveScene() { return *scene_; }
    bool HasScene() const { return scene_ != nullptr; }
    std::string SceneName(int index) const;

    // Runs one frame of dt seconds of game time.
    void Frame(double dt);

    // Seconds of game time since the engine started.
    double Time() const { return time_; }
    double DeltaTime() const { return dt_; }
    long long FrameCount() const { return frames_; }

    Random& Rand() { return *services_.random; }
    Clock& WallClock() { return *services_.clock; }
    PrefStore& Prefs() { return *services_.prefs; }
    Platform* GetPlatform() { return services_.platform; }
    Input& GetInput() { return input_; }
    bool DebugMode() const { return services_.debug; }
    // Opens a web link in the player's browser (headless runs only log it).
    bool OpenUrl(const std::string& url)
    {
        if (services_.urls) return services_.urls->Open(url);
        log::Debug("open URL " + url);
        return IsWebUrl(url);
    }
    // The address of the game in a browser the player was given (--transfer-address), or empty.
    const std::string& WebAddress() const { return services_.webAddress; }
    // A value a test passed with --test-hook KEY=VALUE, or empty.
    std::string TestHook(const std::string& key) const
    {
        if (!services_.testHooks) return {};
        auto it = services_.testHooks->find(key);
        return it == services_.testHooks->end() ? std::string{} : it->second;
    }

    // The one pointer path: the control under a canvas point, or nullptr.
    SceneObject* ControlAt(Vec2 canvasPoint) { return scene_ ? pointer_.ControlAt(*scene_, canvasPoint) : nullptr; }
    // The least width and height, in canvas pixels, a control takes touches over: a
    // smaller control's touch area reaches past its drawing about its centre (where
    // nothing drawn later covers it, and never into another control's drawing).
    void SetMinTouchSize(float canvasPixels) { pointer_.SetMinTouchSize(canvasPixels); }
    float MinTouchSize() const { return pointer_.MinTouchSize(); }
    // The canvas rectangle a control takes touches over.
    Rect TouchRect(const SceneObject& control) const { return pointer_.TouchRect(control); }

    // Runs fn, writing any failure that escapes it to the log under `where`.
    // Returns false when it failed.
    bool Guard(const std::string& where, const std::function<void()>& fn) override;

    // Routines and delayed calls (used through SceneObject and Component).
    void StartRoutine(SceneObject& owner, Routine routine, std::string where)
    {
        scheduler_.StartRoutine(owner, std::move(routine), std::move(where), time_);
    }
    void Invoke(SceneObject& owner, std::function<void()> fn, double delay, std::string where)
    {
        scheduler_.Invoke(owner, std::move(fn), delay, std::move(where), time_);
    }

    // Called by objects as components are attached to a live scene.
    void OnComponentAttached(Component& c);

    // Runs a control's operation on the next frame, as a tap on it would.
    void QueueClick(SceneObject& control) { pointer_.QueueClick(control); }

    // Called after a failure that escaped a hook, an operation, a routine or a delayed
    // call has been logged, so that the game can tell the player.
    void SetFailureHandler(std::function<void(const std::string& what)> handler) { onFailure_ = std::move(handler); }
    // Work the game runs beside the frames (reading a file off the frame): counted from
    // its start until a frame has taken what it made, so a script waits for it before
    // its next line and plays the same on every machine. WorkDone is called from the
    // work's own thread when it ends; the others from the frames.
    void WorkStarted()
    {
        ++workRunning_;
        ++workUntaken_;
    }
    void WorkDone() { --workRunning_; }
    void WorkTaken() { --workUntaken_; }
    bool WorkRunning() const { return workRunning_ > 0; }
    bool WorkInFlight() const { return workRunning_ > 0 || workUntaken_ > 0; }
    // Whether the scene now being built replaces one whose action failed halfway (its
    // writes were taken back, so the scene starts again from the save); asked once.
    bool TakeRestartAfterFailure()
    {
        const bool was = restartAfterFailure_;
        restartAfterFailure_ = false;
        return was;
    }

    // Called with the keys the engine does not answer itself: Mute, Screenshot, and
    // Back or Confirm when no shown control takes them.
    void SetKeyHandler(std::function<void(Key)> handler) { onKey_ = std::move(handler); }
    // The topmost control a tap could reach that Esc (closing) or Enter (default) presses.
    SceneObject* KeyTarget(Key key) { return scene_ ? pointer_.KeyTarget(*scene_, key) : nullptr; }

    // Whether the game asked to quit (the title's exit, a script's quit).
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // A quit the host could not carry out (a browser page cannot close itself) handed back.
    void CancelQuit() { quit_ = false; }

private:
    void BuildScene(int index);
    void TearDownScene();
    PrefStore* ActionStore() override { return services_.prefs; }
    void AwakePending() override;
    void StartPending();
    void UpdateAll();
    void UpdateTree(SceneObject& o);
    void ProcessInput();
    void ProcessKeys();
    void RemoveDestroyed();
    void Fail(const std::string& what) override;

    EngineServices services_;
    std::map<int, std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> scene_;
    int pendingScene_ = -1;
    bool buildBetweenFrames_ = false;
    SceneGate* gate_ = nullptr;
    bool building_ = false;
    bool startDue_ = false;  // components have woken since the last Start pass
    std::vector<Component*> toAwake_;
    std::vector<SceneObject*> walk_;       // the children still to update, branch by branch
    std::uint64_t startWalkAt_ = ~0ull;     // SceneObject::TreeChanges() when StartPending last walked
    std::uint64_t removalWalkAt_ = ~0ull;   // SceneObject::RemovalsAsked() when RemoveDestroyed last walked
    double time_ = 0;
    double dt_ = 0;
    long long frames_ = 0;
    bool quit_ = false;
    Input input_;
    PointerInput pointer_{*this};
    Scheduler scheduler_{*this};
    std::function<void(const std::string&)> onFailure_;
    std::function<void(Key)> onKey_;
    bool reporting_ = false;
    bool restartAfterFailure_ = false;
    std::atomic<int> workRunning_{0};
    std::atomic<int> workUntaken_{0};
};

}  // namespace eng
