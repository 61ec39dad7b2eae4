/*
 * Runs the sample scene without a window, taps its button through the input queue, then saves a
 * screenshot and reads the picture back. The tap is checked by the text of the counter label, the
 * picture by its size and its number of distinct colours.
 */
#include "game/SampleScene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Ui.h"

namespace {

// The sample scene through the headless platform, as the window would show it.
TEST(SampleScene, HeadlessScreenshotIsAFullCanvasWithContent)
{
    std::string error;
    eng::PlatformOptions options;
    options.headless = true;
    auto platform = eng::CreatePlatform(options, error);
    ASSERT_TRUE(platform) << error;
    eng::SeededRandom random{1};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    // The engine is given pointers to these four objects. They are declared before it, so they are
    // destroyed after it.
    eng::Engine engine{{&random, &clock, &prefs, platform.get()}};
    engine.RegisterScene(0, "Sample", BuildSampleScene);
    engine.Boot(0);
    engine.Frame(1.0 / 60);

    // Tapping the button and dragging the slider work through the one pointer path.
    eng::SceneObject* depart = engine.ActiveScene().FindObject("Depart");
    ASSERT_NE(depart, nullptr);
    const eng::Vec2 at = depart->CanvasRect().Center();
    engine.GetInput().Push({eng::PointerEvent::Kind::Press, at});
    // Press and release are queued at the same point and handled by a single frame, which must
    // count as one tap.
    engine.GetInput().Push({eng::PointerEvent::Kind::Release, at});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.ActiveScene().FindObject("Count")->Get<eng::Label>()->text, "押した回数：1");

    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("delverdom-sample-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(platform->Screenshot(engine.ActiveScene(), path, error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // A loaded PNG may have another pixel layout; four bytes a pixel make the Uint32 access below
    // valid.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    // Every seventh pixel each way gives 155 x 275 samples. The pitch is in bytes, hence the
    // division by 4.
    for (int y = 0; y < rgba->h; y += 7)
        for (int x = 0; x < rgba->w; x += 7)
            colours.insert(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
    EXPECT_GT(colours.size(), 200u) << "a screen of panels, text and pictures has many colours";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

}  // namespace
