// The desk's notice box (M, F12): whatever it says, a line of the game's own or a
// failure's reason in English naming a whole path, stands inside its box.
#include <gtest/gtest.h>

#include <string>

#include "../support/OffscreenText.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Ui.h"
#include "game/DeskKeys.h"

namespace {

TEST(DeskNotice, EveryNoticeStandsInsideItsBoxAndItsTopStaysPut)
{
    OffscreenText measure(1080, 400);
    ASSERT_TRUE(measure.error.empty()) << measure.error;
    eng::SeededRandom random{1};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    eng::Engine engine{{&random, &clock, &prefs, nullptr}};
    engine.RegisterScene(0, "Awake", [](eng::Scene&) {});
    engine.Boot(0);
    engine.Frame(1.0 / 60.0);

    const std::string folder = "/home/a-player-with-a-long-name/Pictures/screenshots-of-every-game-played/2027";
    const char* texts[] = {
        "音を戻しました",
        "スクリーンショットを保存しました\n/home/p/Pictures/delverdom-20270101-100000.png",
        "スクリーンショットを保存できませんでした\ncannot write /home/p/Pictures/delverdom-20270101-100000.png: "
        "No space left on device",
        "スクリーンショットを保存できませんでした\ncannot write ",
    };
    float top = 0;
    for (std::string text : texts) {
        if (text.back() == ' ') text += folder + "/delverdom-20270101-100000.png: Permission denied";
        ShowDeskNotice(engine.ActiveScene(), text);
        engine.Frame(1.0 / 60.0);
        const eng::SceneObject& box = *engine.ActiveScene().Canvas().FindChild("DeskNotice");
        const eng::SceneObject& inside = *box.FindChild("Text");
        const eng::Label& label = *inside.Get<eng::Label>();
        ASSERT_EQ(label.text, text);
        const eng::Rect r = inside.CanvasRect();
        const auto& lines = measure.text->Layout(label.text, label.fontSize, label.bold, r.w);
        EXPECT_LE(lines.size() * label.fontSize * label.lineSpacing, r.h) << lines.size() << " lines of " << text;
        for (const auto& line : lines) EXPECT_LE(line.width, r.w) << line.text;
        if (top == 0) top = box.CanvasRect().y;
        EXPECT_FLOAT_EQ(box.CanvasRect().y, top) << "the box grows downwards: " << text;
    }
}

}  // namespace
