// The testers' panel: shown only with --debug, and each button's change saved at once.
#include <gtest/gtest.h>

#include "../audio/SoundWorld.h"
#include "debug/DebugTool.h"
#include "engine/Ui.h"
#include "player/UserData.h"

namespace {

// World holding just a UserData record and the debug panel. The record is added first because
// AddDebugPanel takes a reference to it. Tests seed the store before Open and read it back
// afterwards, so every check is on what was saved.
struct Debugging : SoundWorld {
    explicit Debugging(eng::PrefStore& store, bool debugMode = true) : SoundWorld(&store, debugMode)
    {
        build = [](eng::Scene& s) {
            auto& record = s.Canvas().AddChild("UserData").Add<UserData>();
            AddDebugPanel(s.Canvas(), record);
        };
    }
    DebugTool& Tool() { return Get<DebugTool>(); }
};

std::vector<std::string> Ops(const eng::SceneObject& panel)
{
    std::vector<std::string> ops;
    // Children with no Button component are skipped, so the result is the buttons' ops alone, in
    // child order.
    for (const auto& c : panel.Children())
        if (auto* b = c->Get<eng::Button>()) ops.push_back(b->op);
    return ops;
}

}  // namespace

TEST(DebugTool, ThePanelShowsOnlyWithTheDebugOption)
{
    for (bool debug : {false, true}) {
        eng::PrefStore store;
        Debugging w(store, debug);
        w.Open(0);
        eng::SceneObject* panel = w.Scene().FindObject("DebugTool");
        EXPECT_EQ(panel != nullptr, debug);
        if (panel) {
            EXPECT_EQ(Ops(*panel), (std::vector<std::string>{"DebugButton1()", "DebugButton2(0)", "DebugButton3()"}));
        }
    }
}

TEST(DebugTool, ForgettingTheBlocksBrokenIsSaved)
{
    eng::PrefStore store;
    store.SetInt("FirstAwakeFlag", 1);
    store.SetInt("a_DigCount", 57);
    // A neighbouring counter that must survive, showing that the button clears the dig count and
    // nothing beside it.
    store.SetInt("a_ScrollCount", 4);
    Debugging w(store);
    w.Open(0);
    w.Tool().DebugButton1();
    EXPECT_EQ(store.GetInt("a_DigCount"), 0);
    EXPECT_EQ(store.GetInt("a_ScrollCount"), 4);
}

TEST(DebugTool, FillingGivesTenOfEveryItemEveryArtifactAndTenThousandGold)
{
    eng::PrefStore store;
    store.SetInt("FirstAwakeFlag", 1);
    store.SetInt("u_ticket", 42);
    store.SetInt("u_item_7", 3);
    Debugging w(store);
    w.Open(0);
    // The expected amounts do not depend on the argument: the panel wires 0 and 5 is passed here.
    // Item 7 starts at 3 and must end at 10, not 13, so amounts are set rather than added.
    w.Tool().DebugButton2(5);
    EXPECT_EQ(store.GetInt("u_item_0"), 10000);
    for (int id = 1; id <= 35; ++id) EXPECT_EQ(store.GetInt("u_item_" + std::to_string(id)), 10) << id;
    for (int n = 0; n <= 62; ++n) EXPECT_EQ(store.GetInt("u_artifact_" + std::to_string(n)), 1) << n;
    EXPECT_EQ(store.GetInt("u_ticket"), 42);
}

TEST(DebugTool, TheArtifactButtonLeavesEveryArtifactHeld)
{
    eng::PrefStore store;
    store.SetInt("FirstAwakeFlag", 1);
    store.SetInt("u_artifact_3", 1);
    // Artifact 3 starts at 1 and artifact 9 at 2; both must end at 1, so the button neither
    // toggles nor counts up.
    store.SetInt("u_artifact_9", 2);
    Debugging w(store);
    w.Open(0);
    w.Tool().DebugButton3();
    for (int n = 0; n <= 62; ++n) EXPECT_EQ(store.GetInt("u_artifact_" + std::to_string(n)), 1) << n;
    // The live record has to agree with the store.
    EXPECT_EQ(w.Get<UserData>().u_artifact[9], 1);
}
