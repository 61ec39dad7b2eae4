/*
 * Renders small scenes on the headless platform, saves them as PNG and checks single pixels of the
 * loaded image. Each Shot test boots a scene, calls Take to fill png and then samples it with At.
 * Canvas positions count from the centre with y downwards, so (x, y) lands on pixel (540 + x, 960
 * + y) of the 1080 by 1920 image; world positions have y upwards and pass through the camera. A
 * last test checks what the headless platform reports about screen, sound and events.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "EngineFixture.h"
#include "../support/TempDir.h"
#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/Ui.h"
#include "engine/pictures/Pictures.h"

namespace {

using eng::Color;
using eng::SceneObject;

struct Rgb {
    int r, g, b;
};

// A scene on the headless platform, and what its screenshot shows.
struct Shot : testing::Test {
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<EngineFixture> f;
    // Owned by the fixture and released in TearDown. Take overwrites the pointer without freeing
    // it, so a test that takes several shots frees the previous one first.
    SDL_Surface* png = nullptr;

    void SetUp() override
    {
        eng::PlatformOptions o;
        o.headless = true;
        std::string error;
        platform = eng::CreatePlatform(o, error);
        ASSERT_TRUE(platform) << error;
        f = std::make_unique<EngineFixture>();
        // The fixture's engine has no platform; this one draws with ours.
    }
    void TearDown() override
    {
        if (png) SDL_FreeSurface(png);
    }
    void Take()
    {
        // In a folder of its own: tests may run side by side.
        const TempDir dir(std::string("shot-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        const std::string path = dir.File("shot.png");
        std::string error;
        ASSERT_TRUE(platform->Screenshot(f->scene(), path, error)) << error;
        SDL_Surface* raw = IMG_Load(path.c_str());
        ASSERT_NE(raw, nullptr);
        // RGBA32 fixes the byte order as red, green, blue, alpha on every machine, which At relies
        // on whatever format the PNG loaded as.
        png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    Rgb At(int x, int y) const
    {
        // Rows are stepped by pitch, which may exceed four bytes times the width. The coordinates
        // are not checked and must lie inside the image.
        const Uint8* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

// Returns the new child, so a caller can go on to rotate it, hide it or give its image a picture.
SceneObject& Box(SceneObject& parent, const char* name, eng::Vec2 at, eng::Vec2 size, Color c)
{
    auto& o = parent.AddChild(name);
    o.Place(at, size);
    o.Add<eng::Image>().color = c;
    return o;
}

TEST_F(Shot, IsTheWholeCanvasAsTheWindowWouldShowIt)
{
    f->Boot([](eng::Scene& s) {
        auto& cam = s.World().AddChild("MainCamera");
        cam.Add<eng::Camera>().background = Color::Rgb255(0, 0, 120);
        cam.SetLocalPosition({1, 0});
        // One world unit right of and above the camera: 192 canvas units from the centre.
        auto& w = s.World().AddChild("Star");
        // Relative to the camera at (1, 0) this is (1, 1), so the star's centre lands on pixel
        // (540 + 192, 960 - 192) = (732, 768).
        w.SetLocalPosition({2, 1});
        w.GetLayout().size = {0.5f, 0.5f};
        w.Add<eng::Image>().color = Color{1, 0, 1, 1};

        auto& panel = s.Canvas().AddChild("Panel");
        // Covers pixels x 90 to 390 and y 160 to 360; the sample at (240, 260) is its centre.
        panel.Place({-300, -700}, {300, 200});
        panel.Add<eng::RoundRect>().fill = Color::Rgb255(200, 0, 0);
        Box(s.Canvas(), "Hidden", {300, -700}, {200, 200}, Color{0, 1, 0, 1}).SetActive(false);
        auto& parent = s.Canvas().AddChild("HiddenParent");
        parent.SetActive(false);
        // This box is active itself, so it stays out of the picture only if the parent's state is
        // applied to its children.
        Box(parent, "UnderHidden", {300, -400}, {200, 200}, Color{0, 1, 0, 1});

        // A turned bar: 40 wide and 400 tall becomes 400 wide and 40 tall.
        Box(s.Canvas(), "Turned", {0, 0}, {40, 400}, eng::kWhite).SetLocalRotation(90);

        // A scroll view 200 tall whose content reaches below it.
        auto& view = s.Canvas().AddChild("View");
        // On the image the view spans y 1360 to 1560.
        view.Place({-300, 500}, {300, 200});
        view.Add<eng::ScrollView>();
        auto& content = view.AddChild("Content");
        content.Place({0, 0}, {300, 200});
        // From 100 above the view's centre to 400 below it, so y 1360 to 1860 on the image.
        // Without clipping, the sample at y 1600 would be yellow.
        Box(content, "Tall", {0, 150}, {300, 500}, Color{1, 1, 0, 1});

        auto& button = s.Canvas().AddChild("Held");
        button.Place({300, 500}, {200, 200});
        button.Add<eng::RoundRect>().fill = Color::Rgb255(200, 200, 200);
        // Set directly, without any input event; the idle button below has the same fill, so the
        // pressed state is what makes the two differ.
        button.Add<eng::Button>().pressed = true;
        auto& idle = s.Canvas().AddChild("Idle");
        idle.Place({300, 800}, {200, 100});
        idle.Add<eng::RoundRect>().fill = Color::Rgb255(200, 200, 200);
        idle.Add<eng::Button>();

        Box(s.Canvas(), "Unknown", {0, 800}, {100, 100}, eng::kWhite).Get<eng::Image>()->picture = "no-such-picture";
    });
    f->engine.Frame(1.0 / 60);
    Take();
    // A failed ASSERT inside Take leaves Take alone, not the test, so the test checks for itself
    // before touching the image.
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->w, 1080);
    ASSERT_EQ(png->h, 1920);

    // Allows a difference of up to 7 per channel, for rounding in blending and conversion.
    auto is = [](Rgb p, int r, int g, int b) { return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8; };
    EXPECT_TRUE(is(At(5, 5), 0, 0, 120)) << "the camera's background fills the canvas";
    EXPECT_TRUE(is(At(240, 260), 200, 0, 0)) << "the panel";
    EXPECT_TRUE(is(At(840, 260), 0, 0, 120)) << "a hidden object is not drawn";
    EXPECT_TRUE(is(At(840, 560), 0, 0, 120)) << "nor anything under a hidden one";
    EXPECT_TRUE(is(At(540 + 192, 960 - 192), 255, 0, 255)) << "the world object through the camera";
    // Unturned, the bar would reach only from x 520 to 560; turned it spans 340 to 740, so 690
    // lies on it.
    EXPECT_TRUE(is(At(540 + 150, 960), 255, 255, 255)) << "the turned bar lies across";
    EXPECT_TRUE(is(At(540, 960 - 100), 0, 0, 120)) << "and no longer stands up";
    EXPECT_TRUE(is(At(240, 1460), 255, 255, 0)) << "scroll content inside the view";
    EXPECT_TRUE(is(At(240, 1600), 0, 0, 120)) << "scroll content below the view is clipped";
    const Rgb held = At(840, 1460), idle = At(840, 1760);
    EXPECT_TRUE(is(idle, 200, 200, 200));
    EXPECT_LT(held.r, idle.r - 20) << "a held button is drawn pressed";
    // Samples a 20 by 20 grid over the 100-unit box centred on (540, 1760). More than a quarter of
    // the 400 points must have the placeholder colour, so it need not be a solid fill.
    int loud = 0;
    for (int y = 1710; y < 1810; y += 5)
        for (int x = 490; x < 590; x += 5) loud += is(At(x, y), 255, 0, 200);
    EXPECT_GT(loud, 100) << "an unknown picture shows the loud placeholder";
}

TEST_F(Shot, PicturesAreMadeOnceAndShownTinted)
{
    // Counts runs of the painter. Two boxes use the picture and two shots are taken, yet it must
    // run once, and not before the first draw.
    int painted = 0;
    platform->GetPictures().AddDrawn("white", 8, 8, [&painted](eng::PixelCanvas& c) {
        ++painted;
        c.Clear(eng::kWhite);
    });
    f->Boot([](eng::Scene& s) {
        auto& a = Box(s.Canvas(), "A", {-200, 0}, {100, 100}, Color{1, 0.5f, 0, 1});
        a.Get<eng::Image>()->picture = "white";
        auto& b = Box(s.Canvas(), "B", {200, 0}, {100, 100}, Color{0, 1, 0, 0.5f});
        b.Get<eng::Image>()->picture = "white";
    });
    EXPECT_EQ(painted, 0) << "nothing is painted before it is drawn";
    Take();
    SDL_FreeSurface(png);
    Take();
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(painted, 1);
    const Rgb a = At(340, 960), b = At(740, 960);
    EXPECT_NEAR(a.r, 255, 2);
    EXPECT_NEAR(a.g, 128, 2);
    // Half of the box's green, 127.5, plus half of the background's 16, 8, gives 135.5.
    EXPECT_NEAR(b.g, 0.5 * 255 + 0.5 * 16, 4) << "half opacity over the dark background";

    // Showing a part of a picture, and a picture replaced under the same name.
    platform->GetPictures().AddDrawn("halves", 2, 1, [](eng::PixelCanvas& c) {
        c.Set(0, 0, eng::kRed);
        c.Set(1, 0, Color{0, 1, 0, 1});
    });
    f->scene().FindObject("A")->Get<eng::Image>()->picture = "halves";
    f->scene().FindObject("A")->Get<eng::Image>()->color = eng::kWhite;
    // Start and size as fractions of the picture: from the middle, half as wide. Of the two pixels
    // that leaves the green one.
    f->scene().FindObject("A")->Get<eng::Image>()->uv = {0.5f, 0, 0.5f, 1};
    // B still refers to "white", so its next draw must show blue rather than what was painted
    // earlier under that name.
    platform->GetPictures().AddDrawn("white", 8, 8, [](eng::PixelCanvas& c) { c.Clear(Color{0, 0, 1, 1}); });
    f->scene().FindObject("B")->Get<eng::Image>()->color = eng::kWhite;
    SDL_FreeSurface(png);
    Take();
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(At(340, 960).g, 255) << "the right half only";
    EXPECT_EQ(At(340, 960).r, 0);
    EXPECT_GT(At(740, 960).b, 100) << "the new picture of the name";

    std::string error;
    const TempDir dir("picture-sheet");
    EXPECT_TRUE(platform->WritePictureSheet(dir.File("sheet.png"), error)) << error;
}

}  // namespace

namespace {

TEST(HeadlessPlatform, ReportsTheCanvasAsItsScreenAndIsSilent)
{
    eng::PlatformOptions o;
    o.headless = true;
    // Starts at 60 and is 1780 tall, which leaves 1920 - 60 - 1780 = 80 units at the bottom.
    o.safeArea = eng::Rect{0, 60, 1080, 1780};  // a notch above, a bar below
    std::string error;
    auto platform = eng::CreatePlatform(o, error);
    ASSERT_TRUE(platform) << error;
    EXPECT_TRUE(platform->Headless());
    const eng::ScreenInfo s = platform->Screen();
    EXPECT_EQ(s.width, 1080);
    EXPECT_EQ(s.height, 1920);
    EXPECT_EQ(s.safeArea, (eng::Rect{0, 60, 1080, 1780}));
    EXPECT_FALSE(platform->GetAudio().Audible());
    eng::Input input;
    EXPECT_TRUE(platform->PollEvents(input)) << "nothing to close";
}

}  // namespace
