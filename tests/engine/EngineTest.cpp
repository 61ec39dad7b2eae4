#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "EngineFixture.h"
#include "engine/IntMap.h"
#include "engine/SceneGate.h"
#include "engine/Tween.h"
#include "engine/Ui.h"

namespace {

using eng::Routine;
using eng::Wait;

// Records every hook into a shared journal.
struct Journal : eng::Component {
    // Not owned. Journals in one scene share the same vector, so comparing it whole checks the
    // order of hooks between objects as well as within one.
    std::vector<std::string>* out = nullptr;
    std::string tag;
    Journal(std::vector<std::string>* o, std::string t) : out(o), tag(std::move(t)) {}
    void Awake() override { out->push_back(tag + ".Awake"); }
    void Start() override { out->push_back(tag + ".Start"); }
    void Update() override { out->push_back(tag + ".Update"); }
    void OnDestroy() override { out->push_back(tag + ".OnDestroy"); }
};

TEST(EngineHooks, AwakeAtCreationStartOnFirstFrameUpdateEveryShownFrame)
{
    EngineFixture f;
    std::vector<std::string> log;
    eng::SceneObject* hidden = nullptr;
    f.Boot([&](eng::Scene& s) {
        s.Canvas().AddChild("A").Add<Journal>(&log, "a");
        hidden = &s.Canvas().AddChild("B");
        // Hidden before the component is added, so the journal shows that Awake runs even on an
        // inactive object, while Start and Update wait until it is shown.
        hidden->SetActive(false);
        hidden->Add<Journal>(&log, "b");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    f.engine.Frame(1.0 / 60);
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "a.Update", "a.Update"}));
    // Cleared so that the last check sees one frame alone. There b.Start comes before a.Update:
    // pending starts run ahead of the frame's updates, even for an object that stands later in the
    // tree.
    log.clear();
    hidden->SetActive(true);
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"b.Start", "a.Update", "b.Update"}));
}

TEST(EngineHooks, ATapInTheFirstFrameReachesAnObjectThatHasStarted)
{
    EngineFixture f;
    std::vector<std::string> log;
    eng::SceneObject* button = nullptr;
    f.Boot([&](eng::Scene& s) {
        button = &s.Canvas().AddChild("Go");
        button->Add<Journal>(&log, "go");
        button->Add<eng::Button>().Bind("Go()", [&] { log.push_back("tap"); });
    });
    // Queued before any frame has run. The expected journal fixes the order inside a frame:
    // starts, then input, then updates. With input first, the tap would reach a button whose Start
    // had not yet run.
    f.engine.QueueClick(*button);
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"go.Awake", "go.Start", "tap", "go.Update"}));
}

TEST(EngineActions, EachDispatchOfGameCodeSavesInOneCommit)
{
    // Saves made by one tap, one hook or one routine step reach the store together.
    EngineFixture f;
    // Flushes twice inside one hook and checks that the store is in an action at that point. The
    // test later checks that the action is closed once the frame returns and that the value set
    // between the two flushes can be read.
    struct Saver : eng::Component {
        void Start() override
        {
            auto& p = GetEngine().Prefs();
            p.SetInt("a", 1);
            EXPECT_TRUE(p.InAction());
            p.Flush();
            p.SetInt("b", 2);
            p.Flush();
        }
    };
    eng::SceneObject* button = nullptr;
    f.Boot([&](eng::Scene& s) {
        s.Canvas().AddChild("S").Add<Saver>();
        button = &s.Canvas().AddChild("Go");
        // The same check for a tap: the handler runs inside an action, although this time it comes
        // from input and not from a hook.
        button->Add<eng::Button>().Bind("Go()", [&] {
            EXPECT_TRUE(f.prefs.InAction());
            f.prefs.Flush();
            f.prefs.Flush();
        });
    });
    f.engine.Frame(1.0 / 60);
    EXPECT_FALSE(f.prefs.InAction());
    EXPECT_EQ(f.prefs.GetInt("b"), 2);
    f.engine.QueueClick(*button);
    f.engine.Frame(1.0 / 60);
    EXPECT_FALSE(f.prefs.InAction());
}

TEST(EngineActions, AnActionThatFailsAfterItsFirstFlushSavesNothingOfItAndTheSceneStartsAgain)
{
    // A forge that keeps the new pickaxe and then fails before the payment: whatever the
    // kind of dispatch, the file and the store are as before the action.
    TempDir temp("engine-abandon");
    const std::string path = temp.File("save.db");
    auto halfway = [](eng::PrefStore& p) {
        p.SetInt("upc_", 2);
        p.Flush();
        p.DeleteKey("u_ticket");
        p.SetInt("u_item_0", 8700);
        throw std::runtime_error("the payment failed");
    };
    auto runFor = [](eng::Engine& e, double seconds) {
        const double end = e.Time() + seconds - 1e-9;
        while (e.Time() < end) e.Frame(1.0 / 60.0);
    };
    struct Case {
        const char* what;
        std::function<void(eng::Engine&, eng::PrefStore&, eng::SceneObject&)> run;
    } cases[] = {
        {"a tap", [&](eng::Engine& e, eng::PrefStore& p, eng::SceneObject& o) {
             o.Add<eng::Button>().Bind("Forge()", [&p, &halfway] { halfway(p); });
             e.QueueClick(o);
             e.Frame(1.0 / 60);
         }},
        {"a delayed call", [&](eng::Engine& e, eng::PrefStore& p, eng::SceneObject& o) {
             o.Invoke([&p, &halfway] { halfway(p); }, 0.1);
             runFor(e, 0.2);
         }},
        {"a routine's step", [&](eng::Engine& e, eng::PrefStore& p, eng::SceneObject& o) {
             auto routine = [](eng::PrefStore* store, decltype(halfway)* step) -> Routine {
                 co_await Wait(0.1);
                 (*step)(*store);
             };
             o.StartRoutine(routine(&p, &halfway), "forging");
             runFor(e, 0.2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        eng::PrefStore store(path, "x");
        store.SetInt("upc_", 1);
        store.SetInt("u_item_0", 9000);
        store.SetInt("u_ticket", 300);
        ASSERT_TRUE(store.Flush());
        eng::SeededRandom random{7};
        eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
        eng::Engine engine{{&random, &clock, &store, nullptr}};
        int builds = 0;
        eng::SceneObject* forge = nullptr;
        engine.RegisterScene(1, "Main", [&](eng::Scene& s) {
            ++builds;
            forge = &s.Canvas().AddChild("Forge");
        });
        engine.Boot(1);
        const long long commits = store.Commits();
        testing::internal::CaptureStderr();
        c.run(engine, store, *forge);
        runFor(engine, 2.0 / 60);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("the payment failed"), std::string::npos) << err;
        EXPECT_FALSE(store.InAction());
        EXPECT_EQ(store.Commits(), commits) << "something of the failed action was committed";
        EXPECT_FALSE(store.Unsaved());
        EXPECT_EQ(store.GetInt("upc_"), 1);
        EXPECT_EQ(store.GetInt("u_item_0"), 9000);
        EXPECT_EQ(store.GetInt("u_ticket"), 300);
        EXPECT_EQ(builds, 2) << "the scene did not start again from the save";
        store.Close();
        eng::PrefStore reread(path, "x");
        EXPECT_EQ(reread.GetInt("upc_"), 1);
        EXPECT_EQ(reread.GetInt("u_item_0"), 9000);
        EXPECT_EQ(reread.GetInt("u_ticket"), 300);
    }
}

TEST(EngineHooks, AFailureInAHookIsLoggedAndTheGameGoesOn)
{
    struct Faulty : eng::Component {
        int updates = 0;
        void Update() override
        {
            // Counted before the throw, so the total shows that the hook is called again on later
            // frames after it has failed.
            ++updates;
            throw eng::KeyError("key 5 is not in the map");
        }
    };
    EngineFixture f;
    Faulty* faulty = nullptr;
    std::vector<std::string> log;
    f.Boot([&](eng::Scene& s) {
        faulty = &s.Canvas().AddChild("F").Add<Faulty>();
        s.Canvas().AddChild("G").Add<Journal>(&log, "g");
    });
    // Capture has to start before the frames that log, and GetCapturedStderr ends it. Run(3.0 /
    // 60) gives exactly three frames, which is where both counts of 3 below come from.
    testing::internal::CaptureStderr();
    f.Run(3.0 / 60);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(faulty->updates, 3);
    EXPECT_NE(err.find("Update of"), std::string::npos);
    EXPECT_NE(err.find("F: key 5 is not in the map"), std::string::npos) << err;
    EXPECT_EQ(std::count(log.begin(), log.end(), "g.Update"), 3);
}

TEST(EngineRemoval, TakesEffectAfterTheFrameAndEmptiesHandles)
{
    EngineFixture f;
    std::vector<std::string> log;
    eng::ObjectRef child;
    struct Remover : eng::Component {
        eng::ObjectRef target;
        bool stillThere = false;
        void Update() override
        {
            // Get gives null once the target is gone, so later frames would skip this block.
            if (auto* t = target.Get()) {
                t->Destroy();
                // Removal is only requested: the object answers until the frame ends.
                stillThere = t->Parent() != nullptr && t->Name() == "Doomed";
            }
        }
    };
    Remover* remover = nullptr;
    f.Boot([&](eng::Scene& s) {
        auto& doomed = s.Canvas().AddChild("Doomed");
        doomed.Add<Journal>(&log, "d");
        child = &doomed.AddChild("Child");
        remover = &s.Canvas().AddChild("R").Add<Remover>();
        // Set after both objects exist. Doomed was added first, so its own Update has already run
        // when the Remover asks for its removal in the same frame.
        remover->target = &doomed;
    });
    f.engine.Frame(1.0 / 60);
    EXPECT_TRUE(remover->stillThere);
    EXPECT_FALSE(child);  // the subtree's handles are empty at once
    EXPECT_EQ(f.scene().FindObject("Doomed"), nullptr);
    // The journal ends with OnDestroy, so the removed object had no further hook after it. On the
    // canvas only R is left.
    EXPECT_EQ(log.back(), "d.OnDestroy");
    EXPECT_EQ(f.scene().Canvas().Children().size(), 1u);
}

TEST(EngineScenes, ALoadRequestedDuringAFrameTakesEffectAfterIt)
{
    EngineFixture f;
    std::vector<std::string> log;
    struct Loader : eng::Component {
        std::vector<std::string>* out;
        explicit Loader(std::vector<std::string>* o) : out(o) {}
        void Update() override
        {
            if (GetScene().Name() != "Awake") return;
            GetEngine().LoadScene(1);
            // Still the old scene.
            out->push_back("after request: " + GetScene().Name());
        }
    };
    f.Boot([&](eng::Scene& s) {
        // Only scene 0 gets a Loader, and it is added ahead of J, so the request is logged before
        // J's Update. That J still updates afterwards shows that the request does not cut the
        // frame short.
        if (s.Index() == 0) s.Canvas().AddChild("L").Add<Loader>(&log);
        s.Canvas().AddChild("J").Add<Journal>(&log, s.Name());
    });
    eng::ObjectRef old = f.scene().FindObject("J");
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(f.scene().Name(), "Main");
    // The handle was taken from the old scene and is empty after the switch, though Main has an
    // object named J as well.
    EXPECT_FALSE(old);
    // The old scene is destroyed before the new one is built, both within the same Frame call.
    // Main.Start is missing because starts belong to the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Awake.Awake", "Awake.Start", "after request: Awake", "Awake.Update",
                                             "Awake.OnDestroy", "Main.Awake"}));
}

TEST(EngineScenes, BetweenFramesTheFrameThatAsksShowsTheOldSceneAndTheNewOneIsBuiltAfterIt)
{
    EngineFixture f;
    f.engine.SetBuildBetweenFrames(true);
    std::vector<std::string> log;
    struct Loader : eng::Component {
        void Update() override
        {
            if (GetScene().Name() == "Awake") GetEngine().LoadScene(1);
        }
    };
    f.Boot([&](eng::Scene& s) {
        if (s.Index() == 0) s.Canvas().AddChild("L").Add<Loader>();
        s.Canvas().AddChild("J").Add<Journal>(&log, s.Name());
    });
    f.engine.Frame(1.0 / 60);
    // What a window would draw now is the scene that asked, whole.
    EXPECT_EQ(f.scene().Name(), "Awake");
    EXPECT_TRUE(f.engine.ScenePending());
    EXPECT_EQ(log.back(), "Awake.Update");
    EXPECT_TRUE(f.engine.BuildPendingScene());
    EXPECT_EQ(f.scene().Name(), "Main");
    EXPECT_EQ(log.back(), "Main.Awake") << "built and woken, before any frame of it";
    EXPECT_FALSE(f.engine.BuildPendingScene()) << "nothing more was asked for";
    // A loop that never builds between frames still gets the scene, at the next frame's start.
    f.engine.LoadScene(0);
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(f.scene().Name(), "Awake");
    EXPECT_EQ(log.back(), "Awake.Update") << "the new scene's first frame ran";
}

// A gate that lets a scene in once told to, counting how often it was asked.
struct TestGate : eng::SceneGate {
    bool open = false;
    std::vector<std::string> asked;  // the scene shown at each ask
    // Notes the scene on show along with the index asked for, so the test can tell that the old
    // scene is still current while the gate is being asked.
    bool Ready(int index, eng::Scene& current) override
    {
        asked.push_back(current.Name() + "->" + std::to_string(index));
        return open;
    }
};

TEST(EngineScenes, ARequestedSceneWaitsAtTheGateWhileTheCurrentOneRunsOn)
{
    EngineFixture f;
    TestGate gate;
    f.engine.SetSceneGate(&gate);
    std::vector<std::string> log;
    f.Boot([&](eng::Scene& s) { s.Canvas().AddChild("J").Add<Journal>(&log, s.Name()); });
    // Requested between frames, yet the gate is asked once in each frame until it agrees. Booting
    // scene 0 does not ask it, as the two entries checked below are both for scene 1.
    f.engine.LoadScene(1);
    f.engine.Frame(1.0 / 60);
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(f.scene().Name(), "Awake");
    EXPECT_EQ(f.engine.WaitingScene(), 1);
    EXPECT_EQ(gate.asked, (std::vector<std::string>{"Awake->1", "Awake->1"}));
    EXPECT_EQ(log.back(), "Awake.Update");  // still played meanwhile
    gate.open = true;
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(f.scene().Name(), "Main");
    EXPECT_EQ(f.engine.WaitingScene(), -1);
    // A later request asks again and goes in at once.
    f.engine.LoadScene(0);
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(f.scene().Name(), "Awake");
    // Two refusals and one admission for scene 1, then one admission for scene 0.
    EXPECT_EQ(gate.asked.size(), 4u);
}

// Logs the game time at each point where the routine gets control. It takes pointers because it
// goes on after the call that made it has returned.
Routine Timetable(std::vector<std::pair<std::string, double>>* out, eng::Engine* e)
{
    out->push_back({"start", e->Time()});
    co_await Wait(1.0);
    out->push_back({"after 1", e->Time()});
    co_await eng::NextFrame();
    out->push_back({"next frame", e->Time()});
    co_await Wait(0.5);
    out->push_back({"after 0.5", e->Time()});
}

TEST(EngineRoutines, RunToTheFirstWaitAtOnceThenResumeAtFrameBoundaries)
{
    EngineFixture f;
    std::vector<std::pair<std::string, double>> log;
    eng::SceneObject* owner = nullptr;
    f.Boot([&](eng::Scene& s) { owner = &s.Canvas().AddChild("Owner"); });
    f.Run(0.5);
    owner->StartRoutine(Timetable(&log, &f.engine));
    // An ASSERT, because the lines after it index into the log and must not run if it is shorter.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(log[0].second, 0.5, 1e-9);
    // Stops at 1.45 s, just short of the wait's end at 1.5 s. The loop after it then steps single
    // frames to catch the resume, which must fall less than one frame late.
    f.Run(0.95);
    EXPECT_EQ(log.size(), 1u);
    while (log.size() == 1) f.engine.Frame(1.0 / 60);
    EXPECT_GE(log[1].second, 1.5 - 1e-9);
    EXPECT_LT(log[1].second, 1.5 + 1.0 / 60);
    f.engine.Frame(1.0 / 60);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NEAR(log[2].second, log[1].second + 1.0 / 60, 1e-9);
    // The half-second wait began one frame after the first resume, at about 1.517 s, so it ends
    // near 2.017 s. This run stops at about 1.967 s and the next at about 2.067 s, one on each
    // side.
    f.Run(0.45);
    EXPECT_EQ(log.size(), 3u);
    f.Run(0.1);
    ASSERT_EQ(log.size(), 4u);
}

// The text is taken by value so that the coroutine keeps its own copy across waits. A reference to
// the temporary string made from the literal would dangle after the first one.
Routine Typewriter(std::string* label, std::string text, double perChar)
{
    // Goes byte by byte, which suits the ASCII texts used here but would split a multi-byte UTF-8
    // character.
    for (char c : text) {
        *label += c;
        co_await Wait(perChar);
    }
}

TEST(EngineRoutines, ShortWaitsKeepToTheirTimetableAcrossFrames)
{
    // 20 waits of 0.02 s end after 0.4 s, though each is shorter than a frame.
    EngineFixture f;
    std::string label;
    f.Boot([&](eng::Scene& s) { s.Canvas().AddChild("Owner").StartRoutine(Typewriter(&label, "abcdefghijklmnopqrst", 0.02)); });
    EXPECT_EQ(label, "a");
    // A wait of 0.02 s is 1.2 frames. Were each one rounded up to whole frames, a character would
    // take two, and these 12 frames would show 7 characters instead of 11. Each wait therefore has
    // to count from when the last was due, not from the frame that resumed it.
    f.Run(0.2);
    EXPECT_EQ(label.size(), 11u);  // at 0.2 s the characters due at 0.00 ... 0.20
    f.Run(0.2 + 1.0 / 60);
    EXPECT_EQ(label, "abcdefghijklmnopqrst");
}

TEST(EngineRoutines, StopWhenTheirObjectIsRemovedAndAFailureStopsOnlyThatRoutine)
{
    EngineFixture f;
    std::string a, b;
    eng::SceneObject* first = nullptr;
    f.Boot([&](eng::Scene& s) {
        first = &s.Canvas().AddChild("First");
        first->StartRoutine(Typewriter(&a, "xxxxxxxxxx", 0.1));
        s.Canvas().AddChild("Second").StartRoutine(Typewriter(&b, "yyyyyyyyyy", 0.1));
    });
    // Characters are due at 0, 0.1 and 0.2 s, so three are out when First is removed. Second needs
    // 0.9 s for its ten and has them well before 1.25 s.
    f.Run(0.25);
    first->Destroy();
    f.Run(1.0);
    EXPECT_EQ(a, "xxx");
    EXPECT_EQ(b.size(), 10u);

    // Captures nothing and takes its counter as a parameter. Parameters are copied into the
    // coroutine's frame, whereas captures would stay in the lambda object and be lost with it.
    auto failing = [](int* steps) -> Routine {
        ++*steps;
        co_await Wait(0.1);
        ++*steps;
        throw std::runtime_error("boom");
        ++*steps;  // never reached
    };
    int steps = 0;
    // The name given here and the object's name both appear in the logged message, which is how a
    // failed routine can be told from others.
    f.scene().Canvas().AddChild("Third").StartRoutine(failing(&steps), "failing routine");
    testing::internal::CaptureStderr();
    f.Run(0.5);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(steps, 2);
    EXPECT_NE(err.find("failing routine on Third: boom"), std::string::npos) << err;
}

TEST(EngineDelayedCalls, RunOnceWhenDueInOrderAndNotAfterTheirOwnerIsGone)
{
    EngineFixture f;
    std::vector<std::string> log;
    eng::SceneObject *banner = nullptr, *gone = nullptr;
    f.Boot([&](eng::Scene& s) {
        banner = &s.Canvas().AddChild("Banner");
        gone = &s.Canvas().AddChild("Gone");
    });
    // The labels give the game time at which each call is due, counted from the moment of Invoke:
    // 0 + 1.5 here, and 1.0 + 1.5 for the second.
    banner->Invoke([&] { log.push_back("hide 1.5"); }, 1.5);
    f.Run(1.0);
    banner->Invoke([&] { log.push_back("hide 2.5"); }, 1.5);
    gone->Invoke([&] { log.push_back("never"); }, 0.5);
    banner->Invoke([&] { throw std::runtime_error("bad call"); }, 0.2);
    // Removed after its call was queued. That call would be due at 1.5 s, together with the first
    // banner call, so the check at 1.55 s would show it if it still ran.
    gone->Destroy();
    testing::internal::CaptureStderr();
    // Runs to 1.45 s, past the failing call at 1.2 s but short of those at 1.5 s. The later checks
    // show that the failure did not cost the banner its other calls.
    f.Run(0.45);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bad call"), std::string::npos);
    EXPECT_TRUE(log.empty());
    f.Run(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"hide 1.5"}));
    f.Run(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"hide 1.5", "hide 2.5"}));
}

TEST(EngineTweens, MoveReachesItsTargetAndShakeEndsWhereItStarted)
{
    EngineFixture f;
    eng::SceneObject *mover = nullptr, *shaker = nullptr;
    f.Boot([&](eng::Scene& s) {
        mover = &s.World().AddChild("Camera");
        shaker = &s.Canvas().AddChild("Block");
        shaker->SetLocalPosition({100, 200});
    });
    eng::MoveTo(*mover, {-20, 0}, 1.0, eng::Ease::Linear);
    f.Run(0.5);
    // At 20 units a second one frame moves the camera about 0.33, so a tolerance of 0.4 allows for
    // being one frame off.
    EXPECT_NEAR(mover->LocalPosition().x, -10, 0.4);
    f.Run(0.6);
    EXPECT_EQ(mover->LocalPosition(), (eng::Vec2{-20, 0}));

    eng::Shake(*shaker, {0.2f, 0.2f}, 0.3);
    float widest = 0;
    // 17 frames are 0.283 s, so all the samples fall inside the 0.3 s shake.
    for (int i = 0; i < 17; ++i) {
        f.engine.Frame(1.0 / 60);
        eng::Vec2 d = shaker->LocalPosition() - eng::Vec2{100, 200};
        widest = std::max({widest, std::fabs(d.x), std::fabs(d.y)});
        // 0.2 world units on each axis is 38.4 canvas units.
        EXPECT_LE(std::fabs(d.x), 0.2f * eng::kCanvasUnitsPerWorldUnit + 1e-3);
        EXPECT_LE(std::fabs(d.y), 0.2f * eng::kCanvasUnitsPerWorldUnit + 1e-3);
    }
    EXPECT_GT(widest, 1.0f);  // it did move
    f.Run(0.1);
    EXPECT_EQ(shaker->LocalPosition(), (eng::Vec2{100, 200}));

    // A second shake that starts while the first runs still ends at the rest position,
    // and shaking draws nothing from the game's random source.
    eng::SeededRandom probe(7);
    // Same seed as the fixture's source, so this is the first value that source would give. The
    // exact match at the end holds only if nothing has drawn from it since the fixture was made.
    const float expected = probe.Value();
    eng::Shake(*shaker, {0.2f, 0.2f}, 0.3);
    f.Run(0.1);
    // Starts 0.1 s into the first shake, when the block may be off its place. Taking the current
    // position as the rest position would leave it displaced for good.
    eng::Shake(*shaker, {0.2f, 0.2f}, 0.3);
    f.Run(0.5);
    EXPECT_EQ(shaker->LocalPosition(), (eng::Vec2{100, 200}));
    EXPECT_EQ(f.random.Value(), expected);
}

TEST(EngineInput, ATapOnAButtonRunsItsOperationAndPanelsOnTopBlockIt)
{
    EngineFixture f;
    int taps = 0;
    eng::SceneObject* cover = nullptr;
    f.Boot([&](eng::Scene& s) {
        auto& b = s.Canvas().AddChild("Start").Place({0, 0}, {400, 200});
        b.Add<eng::Button>().Bind("StartGame()", [&] { ++taps; });
        b.AddChild("Icon").Place({0, 0}, {100, 100}).Add<eng::Image>();  // a tap on the icon is a tap on the button
        // Added after the button, so it lies on top. It has no Button of its own, yet once shown
        // it still keeps taps from what is below.
        cover = &s.Canvas().AddChild("Cover").Stretch();
        cover->Add<eng::RoundRect>();
        cover->SetActive(false);
    });
    // Press and release go into the same frame, so a tap counts even when both arrive together.
    auto tap = [&](eng::Vec2 p) {
        f.engine.GetInput().Push({eng::PointerEvent::Kind::Press, p});
        f.engine.GetInput().Push({eng::PointerEvent::Kind::Release, p});
        f.engine.Frame(1.0 / 60);
    };
    // The button covers x 340 to 740 and y 860 to 1060. This point falls on the icon, the next on
    // the button beside it.
    tap({540, 960});
    tap({700, 1000});
    tap({100, 100});  // off the button
    EXPECT_EQ(taps, 2);
    cover->SetActive(true);
    tap({540, 960});
    EXPECT_EQ(taps, 2);
}

TEST(EngineInput, ASmallControlTakesTouchesPastItsDrawingButNotFromWhatIsDrawnThere)
{
    EngineFixture f;
    f.engine.SetMinTouchSize(132);
    eng::SceneObject *tab = nullptr, *cover = nullptr;
    f.Boot([&](eng::Scene& s) {
        s.Canvas().AddChild("Backdrop").Stretch().Add<eng::Image>().blocksPointer = true;
        // Drawn 90 tall from y 915 (touched from 894 to 1026), and a neighbour drawn from y 1010.
        tab = &s.Canvas().AddChild("Tab").Place({0, 0}, {300, 90});
        tab->Add<eng::Button>().Bind("Tab()", [] {});
        s.Canvas().AddChild("Other").Place({0, 95}, {300, 90}).Add<eng::Button>().Bind("Other()", [] {});
        cover = &s.Canvas().AddChild("Cover").Place({0, -104}, {1080, 112});  // y 800 to 912
        cover->Add<eng::RoundRect>();
        cover->SetActive(false);
    });
    EXPECT_EQ(f.engine.TouchRect(*tab), (eng::Rect{390, 894, 300, 132}));
    auto at = [&](float x, float y) {
        eng::SceneObject* o = f.engine.ControlAt({x, y});
        return o ? o->Name() : std::string("-");
    };
    EXPECT_EQ(at(540, 900), "Tab");    // above its drawing, over the backdrop drawn before it
    EXPECT_EQ(at(540, 1003), "Tab");   // its own drawing, though the neighbour's touch area reaches it
    EXPECT_EQ(at(540, 1012), "Other");  // the neighbour's drawing, though the tab's touch area reaches it
    EXPECT_EQ(at(380, 960), "-");      // 300 across is wide enough: no reach sideways
    EXPECT_EQ(at(540, 1125), "-");
    cover->SetActive(true);             // a panel drawn later over the reach takes the touch
    EXPECT_EQ(at(540, 900), "-");
    EXPECT_EQ(at(540, 960), "Tab");
}

TEST(EngineLayout, AnchorsPivotAndSizeGiveTheCanvasRectangle)
{
    EngineFixture f;
    eng::SceneObject *panel = nullptr, *child = nullptr, *stretched = nullptr;
    f.Boot([&](eng::Scene& s) {
        panel = &s.Canvas().AddChild("Panel").Place({0, 400}, {800, 600});
        child = &panel->AddChild("TopLeft");
        child->GetLayout().anchorMin = child->GetLayout().anchorMax = {0, 0};
        child->GetLayout().pivot = {0, 0};
        child->GetLayout().size = {100, 50};
        child->SetLocalPosition({10, 20});
        stretched = &panel->AddChild("Inset").Stretch(10, 20, 30, 40);
    });
    // Place counts from the centre of the parent, (540, 960) on the canvas, so the centre is (540,
    // 1360) and the corner (540 - 400, 1360 - 300).
    EXPECT_EQ(panel->CanvasRect(), (eng::Rect{140, 1060, 800, 600}));
    EXPECT_EQ(child->CanvasRect(), (eng::Rect{150, 1080, 100, 50}));
    // The insets are left, top, right and bottom: 800 - 10 - 30 = 760 wide and 600 - 20 - 40 = 540
    // tall.
    EXPECT_EQ(stretched->CanvasRect(), (eng::Rect{150, 1080, 760, 540}));
}

}  // namespace

namespace {

// A list of 10 rows of 200 units in a view 600 tall, and a slider below it.
struct ListFixture : EngineFixture {
    eng::ScrollView* view = nullptr;
    eng::Slider* slider = nullptr;
    int rowTaps = 0;
    ListFixture()
    {
        Boot([this](eng::Scene& s) {
            auto& v = s.Canvas().AddChild("List").Place({0, -400}, {800, 600});
            view = &v.Add<eng::ScrollView>();
            auto& content = v.AddChild("Content").Stretch();
            // Pins the bottom anchor to the top edge, so the content hangs from the top of the
            // view at full width while the rows run on below it.
            content.GetLayout().anchorMax = {1, 0};
            for (int i = 0; i < 10; ++i) {
                auto& row = content.AddChild("Row" + std::to_string(i));
                row.GetLayout().anchorMin = {0, 0};
                row.GetLayout().anchorMax = {1, 0};
                row.GetLayout().pivot = {0.5f, 0};
                row.GetLayout().size = {0, 200};
                // With the pivot on the row's top edge, row i covers 200 * i to 200 * i + 200 in
                // the content. The ten rows make 2000 units, so a view of 600 can scroll by at
                // most 1400.
                row.SetLocalPosition({0, 200.f * i});
                row.Add<eng::Button>().Bind(eng::Op("Row", i), [this] { ++rowTaps; });
            }
            auto& sl = s.Canvas().AddChild("Volume").Place({0, 500}, {800, 80});
            slider = &sl.Add<eng::Slider>();
            slider->op = "Volume";
        });
        engine.Frame(1.0 / 60);
    }
    void Push(eng::PointerEvent::Kind k, eng::Vec2 p, float wheel = 0)
    {
        engine.GetInput().Push({k, p, wheel});
    }
};

TEST(EngineInput, DraggingAListScrollsItWithinItsContentAndIsNoTap)
{
    ListFixture f;
    using K = eng::PointerEvent::Kind;
    // The view spans y 260 to 860 on the canvas.
    f.Push(K::Press, {540, 700});
    f.Push(K::Move, {540, 500});
    f.Push(K::Move, {540, 400});
    f.Push(K::Release, {540, 400});
    f.engine.Frame(1.0 / 60);
    // The finger went up from 700 to 400, which scrolls by 300. Canvas y 300 is 40 into the view
    // and so 340 into the content, which is in Row1.
    EXPECT_FLOAT_EQ(f.view->scroll, 300);
    EXPECT_EQ(f.rowTaps, 0);  // a drag is no tap on the row it started on

    // The rows moved with the content: the row now under a point is a later one.
    EXPECT_EQ(f.engine.ControlAt({540, 300})->Name(), "Row1");

    f.Push(K::Wheel, {540, 500}, -100);  // far past the end
    f.engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(f.view->scroll, 2000 - 600);
    f.Push(K::Wheel, {540, 500}, 100);
    f.engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(f.view->scroll, 0);

    // Rows scrolled out of the view cannot be tapped through its edge.
    f.Push(K::Press, {540, 900});
    // At scroll 0 this point is 640 into the content, where Row3 lies, but it is below the view's
    // edge at 860.
    f.Push(K::Release, {540, 900});
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(f.rowTaps, 0);
    f.Push(K::Press, {540, 300});
    f.Push(K::Release, {540, 300});
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(f.rowTaps, 1);
}

TEST(EngineInput, AFlickedListKeepsScrollingSlowsDownAndStopsAtTheEnd)
{
    ListFixture f;
    using K = eng::PointerEvent::Kind;
    // A finger moving up 40 units a frame (2400 a second), then let go.
    f.Push(K::Press, {540, 800});
    f.engine.Frame(1.0 / 60);
    for (int i = 1; i <= 4; ++i) {
        // One move per frame, because speed depends on the time between moves as well as on the
        // distance.
        f.Push(K::Move, {540, 800.f - 40 * i});
        f.engine.Frame(1.0 / 60);
    }
    f.Push(K::Release, {540, 640});
    f.engine.Frame(1.0 / 60);
    const float released = f.view->scroll;
    EXPECT_GT(f.view->velocity, 1000);
    f.engine.Frame(1.0 / 60);
    // Movement after release comes from the fling alone. At 2400 units a second a frame would
    // cover 40, so more than 20 shows that most of the speed carried over.
    const float step1 = f.view->scroll - released;
    f.engine.Frame(1.0 / 60);
    const float step2 = f.view->scroll - released - step1;
    EXPECT_GT(step1, 20);
    EXPECT_LT(step2, step1);  // slowing down
    EXPECT_EQ(f.rowTaps, 0);
    // A press catches it.
    f.Push(K::Press, {540, 600});
    f.engine.Frame(1.0 / 60);
    const float caught = f.view->scroll;
    f.engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(f.view->scroll, caught);
    f.Push(K::Release, {540, 600});
    f.engine.Frame(1.0 / 60);

    // A hard flick runs to the end of the list and stops there.
    f.Push(K::Press, {540, 840});
    f.engine.Frame(1.0 / 60);
    for (int i = 1; i <= 3; ++i) {
        f.Push(K::Move, {540, 840.f - 150 * i});
        f.engine.Frame(1.0 / 60);
    }
    f.Push(K::Release, {540, 390});
    // Three seconds of frames. The drag itself covers only 450 units, so the fling has to carry
    // the list the rest of the way to 1400, where the velocity must drop to zero.
    for (int i = 0; i < 180; ++i) f.engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(f.view->scroll, 2000 - 600);
    EXPECT_EQ(f.view->velocity, 0);

    // A drag that stops before the finger lifts does not fling.
    f.Push(K::Press, {540, 400});
    f.engine.Frame(1.0 / 60);
    f.Push(K::Move, {540, 600});
    f.engine.Frame(1.0 / 60);
    // The finger rests for ten frames before it lifts. The drag took the list back from its end to
    // about 1200, so the zero velocity comes from the pause and not from hitting the limit.
    for (int i = 0; i < 10; ++i) f.engine.Frame(1.0 / 60);
    f.Push(K::Release, {540, 600});
    f.engine.Frame(1.0 / 60);
    EXPECT_EQ(f.view->velocity, 0);
}

TEST(EngineInput, DraggingASliderSetsItsValueAndFiresItsChange)
{
    ListFixture f;
    using K = eng::PointerEvent::Kind;
    std::vector<float> changes;
    f.slider->onChange = [&](float v) { changes.push_back(v); };
    // The slider spans x 140 to 940.
    f.Push(K::Press, {340, 1460});
    f.Push(K::Move, {740, 1460});
    f.Push(K::Move, {2000, 1460});  // past the end clamps
    f.Push(K::Release, {2000, 1460});
    f.engine.Frame(1.0 / 60);
    // One change for the press and one for each move; the release at the same point adds none. The
    // values are (x - 140) / 800: 200 / 800 = 0.25 and 600 / 800 = 0.75, with the last held at 1.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FLOAT_EQ(changes[0], 0.25f);
    EXPECT_FLOAT_EQ(changes[1], 0.75f);
    EXPECT_FLOAT_EQ(changes[2], 1.0f);
}

}  // namespace
