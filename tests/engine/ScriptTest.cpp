#include "engine/Script.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HeadlessPlatform.h"
#include "engine/Engine.h"
#include "engine/Ui.h"

namespace {

// A screen with two panels that each have a close button named "Close"; the second
// panel opens with ShowSecond(). A label and two blocks stand beside them: the label
// shares the name, the blocks share an operation.
struct TwoPanels {
    eng::SeededRandom random{7};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    HeadlessPlatform platform;
    std::map<std::string, std::string> hooks;
    eng::Engine engine;
    std::ostringstream out, err;

    explicit TwoPanels(bool uniqueIds)
        : hooks(Hooks(uniqueIds)), engine({&random, &clock, &prefs, &platform, false, &hooks})
    {
        engine.RegisterScene(0, "Main", [](eng::Scene& s) {
            eng::SceneObject& canvas = s.Canvas();
            auto button = [](eng::SceneObject& parent, const std::string& name, const std::string& op) -> eng::Button& {
                auto& b = parent.AddChild(name).Add<eng::Button>();
                b.op = op;
                return b;
            };
            auto& first = canvas.AddChild("First");
            button(first, "Close", "CloseFirst()");
            auto& second = canvas.AddChild("Second");
            second.SetActive(false);
            button(second, "Close", "CloseSecond()");
            eng::ObjectRef shown = &second;
            button(canvas, "Open", "ShowSecond()").onClick = [shown] {
                if (eng::SceneObject* o = shown.Get()) o->SetActive(true);
            };
            canvas.AddChild("Title").AddChild("Close").Add<eng::Label>().text = "閉じる";
            button(canvas, "Block[0]", "BlockButton()");
            button(canvas, "Block[1]", "BlockButton()");
        });
        engine.Boot(0);
    }

    static std::map<std::string, std::string> Hooks(bool uniqueIds)
    {
        if (!uniqueIds) return {};
        return {{"ids", "unique"}};
    }

    int Run(const std::string& script)
    {
        eng::ScriptRunner runner(engine, platform, clock, [this] { engine.Frame(1.0 / 60.0); }, 1.0 / 60.0, out, err);
        std::istringstream in(script);
        return runner.Run(in, "script");
    }
};

TEST(ScriptUniqueIds, TheSceneNamesTheControlsThatShareANameAndOnlyThose)
{
    TwoPanels screen(true);
    EXPECT_TRUE(eng::SharedControlNames(screen.engine.ActiveScene()).empty())
        << "a hidden button, a label and a shared operation are no shared name";

    ASSERT_EQ(screen.Run("tap ShowSecond()\n"), 1);
    const std::vector<eng::SharedName> shared = eng::SharedControlNames(screen.engine.ActiveScene());
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].name, "Close");
    EXPECT_EQ(shared[0].paths, (std::vector<std::string>{"First/Close", "Second/Close"}));
}

TEST(ScriptUniqueIds, WithTheHookTheLineThatShowsASecondControlOfANameStopsTheRun)
{
    struct Case {
        bool hook;
        const char* script;
        int status;
        const char* err;  // a part of what the run says, or "" for nothing
    } cases[] = {
        {true, "tap First/Close\ntap Block[1]\n", 0, ""},
        {true, "tap ShowSecond()\ntap First/Close\n",
         1, "script:1: tap ShowSecond()\n  2 shown controls share the id 'Close': First/Close, Second/Close\n"},
        // Without it the path still tells them apart, and the bare name is ambiguous.
        {false, "tap ShowSecond()\ntap Second/Close\n", 0, ""},
        {false, "tap ShowSecond()\ntap Close\n", 2, "'Close' names 2 shown controls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TwoPanels screen(c.hook);
        EXPECT_EQ(screen.Run(c.script), c.status);
        if (*c.err) {
            EXPECT_NE(screen.err.str().find(c.err), std::string::npos) << screen.err.str();
        } else {
            EXPECT_EQ(screen.err.str(), "");
        }
    }
}

}  // namespace
