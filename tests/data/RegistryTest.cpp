// The registry's shared operations: scene changes, the refusal shake and the two
// debug log lines.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A headless engine whose three scenes each hold one registry on a world object.
struct RegistryScenes {
    eng::SeededRandom random{11};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    eng::Engine engine{{&random, &clock, &prefs, nullptr}};

    RegistryScenes()
    {
        const char* names[] = {"Awake", "Main", "Dig"};
        for (int index = 0; index < 3; ++index)
            engine.RegisterScene(index, names[index], [](eng::Scene& s) { s.World().AddChild("Registry").Add<DB>(); });
    }
    DB& Registry() { return *engine.ActiveScene().Find<DB>(); }
};

TEST(Registry, SeceneManageLoadsTheSceneAfterTheFrame)
{
    RegistryScenes f;
    f.engine.Boot(1);
    f.Registry().SeceneManage(2);
    EXPECT_EQ(f.engine.ActiveScene().Index(), 1) << "the rest of the frame still runs in the old scene";
    f.engine.Frame(kFrame);
    EXPECT_EQ(f.engine.ActiveScene().Index(), 2);
    EXPECT_EQ(f.engine.ActiveScene().Name(), "Dig");

    f.Registry().SeceneManage(0);
    f.engine.Frame(kFrame);
    EXPECT_EQ(f.engine.ActiveScene().Name(), "Awake");
}

// The object jolts within 0.2 units on each axis for 0.3 seconds and then stands
// exactly where it started.
TEST(Registry, ShakeJoltsForAShortWhileAndComesBack)
{
    RegistryScenes f;
    f.engine.Boot(2);
    eng::SceneObject& block = f.engine.ActiveScene().World().AddChild("Block");
    const eng::Vec2 home{1.5f, -2.0f};
    block.SetLocalPosition(home);

    const double start = f.engine.Time();
    f.Registry().Shake(block);
    float widestX = 0, widestY = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const double elapsed = f.engine.Time() - start;
        const eng::Vec2 p = block.LocalPosition();
        const float dx = std::fabs(p.x - home.x), dy = std::fabs(p.y - home.y);
        widestX = std::fmax(widestX, dx);
        widestY = std::fmax(widestY, dy);
        if (elapsed < 0.28) {
            EXPECT_TRUE(dx > 0 || dy > 0) << "still shaking at " << elapsed << " s";
        }
        if (elapsed > 0.32) {
            EXPECT_EQ(p.x, home.x) << "back home at " << elapsed << " s";
            EXPECT_EQ(p.y, home.y) << "back home at " << elapsed << " s";
        }
        f.engine.Frame(kFrame);
    }
    EXPECT_LE(widestX, 0.2f + 1e-5f);
    EXPECT_LE(widestY, 0.2f + 1e-5f);
    EXPECT_GT(widestX, 0.0f);
    EXPECT_GT(widestY, 0.0f);
}

// The lines are written exactly as they are built, ASCII brackets and spaces
// included; the red one keeps its colour tags as plain text.
TEST(Registry, LogAndRedLogLines)
{
    DB db;
    const bool wasVerbose = eng::log::Verbose();
    eng::log::SetVerbose(true);
    testing::internal::CaptureStderr();
    db.Log("金貨", 120);
    db.RedLog("耐久", -3);
    const std::string written = testing::internal::GetCapturedStderr();
    eng::log::SetVerbose(wasVerbose);
    EXPECT_EQ(written,
              "金貨は [ 120 ]です\n"
              "< color = red >耐久は [ -3 ] です</ color >\n");
}

}  // namespace
