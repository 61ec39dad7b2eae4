// The window's pictures and shapes: held within a budget however many scenes a tour
// visits, pictures read again at another scale when the window's size changes, and
// never missing from the screen while that happens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Ui.h"
#include "engine/pictures/PictureFolder.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRaster.h"
#include "../support/OffscreenText.h"
#include "../support/TempDir.h"

namespace {

constexpr int kW = 270, kH = 480;       // the output: a quarter of the canvas
constexpr int kPicW = 216, kPicH = 384;  // each backdrop's registered size
constexpr std::size_t kPicBytes = std::size_t(kPicW) * kPicH * 4;

std::vector<Uint8> Pixels(SDL_Surface* s)
{
    const auto* p = static_cast<const Uint8*>(s->pixels);
    return {p, p + static_cast<std::size_t>(s->pitch) * s->h};
}

// One frame of the scene, drawn and ended as a window does.
void DrawFrame(eng::render::Graphics& g, OffscreenText& out, eng::Scene& scene)
{
    g.DrawScene(scene, eng::render::FitCanvas(kW, kH));
    SDL_RenderFlush(out.renderer);
    g.EndFrame();
}

struct PictureCache : testing::Test {
    TempDir dir{"picture-cache"};
    EngineFixture f;
    eng::Pictures pictures;
    eng::PictureScales scales;
    int shown = 0;  // the backdrop the next scene shows; it names the next one too, hidden

    void SetUp() override
    {
        for (int n = 0; n < 6; ++n)
            pictures.AddDrawn("back/" + std::to_string(n), kPicW, kPicH, [n](eng::PixelCanvas& c) {
                for (int y = 0; y < kPicH; ++y)
                    for (int x = 0; x < kPicW; ++x) c.Set(x, y, eng::Color::Rgb255(n * 40, x, y % 256));
            });
        std::string error;
        ASSERT_TRUE(eng::BakePictureScales(pictures, nullptr, dir.Path().string(), 2, {1, 0.5f}, error)) << error;
        ASSERT_TRUE(scales.Open(dir.Path().string(), error)) << error;
        f.Boot([this](eng::Scene& s) { Build(s); });
    }
    void Build(eng::Scene& s)
    {
        auto& back = s.Canvas().AddChild("Back");
        back.Stretch();
        back.Add<eng::Image>().picture = "back/" + std::to_string(shown);
        auto& next = s.Canvas().AddChild("Next");
        next.Stretch();
        next.Add<eng::Image>().picture = "back/" + std::to_string((shown + 1) % 6);
        next.SetActive(false);
    }
    // A new scene showing backdrop n, made ready and drawn as a window does.
    void Visit(eng::render::Graphics& g, OffscreenText& out, int n)
    {
        shown = n;
        f.engine.LoadScene(1);
        f.engine.Frame(1.0 / 60);
        const auto box = eng::render::FitCanvas(kW, kH);
        g.Prepare(f.scene(), &box);
        Draw(g, out);
    }
    void Draw(eng::render::Graphics& g, OffscreenText& out) { DrawFrame(g, out, f.scene()); }
};

TEST_F(PictureCache, ATourRepeatedHoldsNoMoreThanTheBudgetAndTheSameEachRound)
{
    OffscreenText out(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    g.SetPictureFolder(scales.For(1));
    g.SetPictureBudget(3 * kPicBytes);
    std::vector<std::size_t> held;
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 6; ++n) {
            Visit(g, out, n);
            EXPECT_TRUE(g.LastFrameComplete()) << "backdrop " << n;
            EXPECT_LE(g.PictureTextures().Bytes(), 3 * kPicBytes) << "round " << round << ", backdrop " << n;
            ASSERT_NE(g.PictureTextures().Peek("back/" + std::to_string(n)), nullptr) << "what is shown stays";
        }
        held.push_back(g.PictureTextures().Bytes());
    }
    EXPECT_EQ(held[0], held[2]) << "flat from the first round to the third";
}

TEST_F(PictureCache, AnotherScaleIsReadAtOnceAndTheScreenNeverLosesItsPicture)
{
    OffscreenText out(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    g.SetSkipUnchanged(false);
    g.SetPictureFolder(scales.For(1));
    Visit(g, out, 0);
    ASSERT_EQ(g.PictureTextures().Peek("back/0")->width, kPicW);
    const std::vector<Uint8> before = Pixels(out.surface);
    auto width = [&](const char* name) {
        const auto* t = g.PictureTextures().Peek(name);
        return t ? t->width : 0;
    };

    // The window shrank: the half-size pictures are read in the background while the
    // frames go on, each showing the old picture whole until the new one is made.
    g.SetPictureFolder(scales.For(0.4f));
    for (int i = 0; i < 400 && width("back/0") != kPicW / 2; ++i) {
        Draw(g, out);
        EXPECT_TRUE(g.LastFrameComplete());
        if (width("back/0") == kPicW) {
            EXPECT_EQ(Pixels(out.surface), before) << "the picture on screen stays as it was";
        }
        SDL_Delay(1);
    }
    EXPECT_EQ(width("back/0"), kPicW / 2) << "read again at the new scale, with no new scene";

    // A scene built meanwhile finds it made; the hidden picture it names is read
    // ahead at the new scale as frames pass.
    Visit(g, out, 0);
    EXPECT_TRUE(g.LastFrameComplete());
    EXPECT_EQ(width("back/0"), kPicW / 2);
    for (int i = 0; i < 200 && width("back/1") != kPicW / 2; ++i) {
        SDL_Delay(1);
        Draw(g, out);
    }
    EXPECT_EQ(width("back/1"), kPicW / 2);
}

TEST_F(PictureCache, APictureMadeWhileTheSceneRunsIsMadeAloneAndAnewWhenReplaced)
{
    OffscreenText out(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    g.SetPictureFolder(scales.For(1));
    Visit(g, out, 0);
    // The hidden next backdrop is read ahead on a worker: let it land first, so that
    // what is counted below is only what the code's picture makes, however busy the
    // machine.
    for (int i = 0; i < 5000 && !g.PictureTextures().Peek("back/1"); ++i) {
        Draw(g, out);
        SDL_Delay(1);
    }
    ASSERT_NE(g.PictureTextures().Peek("back/1"), nullptr) << "the next backdrop was never read ahead";
    const auto* back = g.PictureTextures().Peek("back/0");
    ASSERT_NE(back, nullptr);
    SDL_Texture* backTexture = back->texture;
    auto paint = [](Uint8 grey) {
        return [grey](eng::PixelCanvas& c) { c.Clear(eng::Color::Rgb255(grey, grey, grey)); };
    };
    // A code made at a tap: only it is made, the backdrop's texture stays as it was.
    pictures.AddPainter("code", 64, 64, paint(10));
    auto& code = f.scene().Canvas().AddChild("Code");
    code.Place({0, 0}, {400, 400});
    code.Add<eng::Image>().picture = "code";
    Draw(g, out);
    g.MakeQueued();  // as the window does between frames
    Draw(g, out);
    ASSERT_NE(g.PictureTextures().Peek("code"), nullptr);
    const std::uint64_t made = g.PictureTextures().Made();
    EXPECT_EQ(g.PictureTextures().Peek("back/0")->texture, backTexture) << "the backdrop was made again";
    const std::vector<Uint8> first = Pixels(out.surface);
    // The same name painted anew (the next code): drawn as it is now, never stale.
    pictures.AddPainter("code", 64, 64, paint(240));
    Draw(g, out);
    g.MakeQueued();
    Draw(g, out);
    EXPECT_EQ(g.PictureTextures().Made(), made + 1);
    EXPECT_EQ(g.PictureTextures().Peek("back/0")->texture, backTexture);
    EXPECT_NE(Pixels(out.surface), first) << "the replaced picture still shows its old pixels";
}

// The browser's build reads its pictures from packs that arrive one after another
// and carries no painters: a picture shown before its file came stands clear, and
// is read as soon as the page says more files are in place.
TEST_F(PictureCache, APictureWhoseFileArrivesLateIsReadOnceItComes)
{
    OffscreenText out(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::Pictures bakedOnly;
    for (int n = 0; n < 6; ++n) bakedOnly.AddPainter("back/" + std::to_string(n), kPicW, kPicH, {});
    eng::render::Graphics g(out.renderer, *out.fonts, bakedOnly);
    g.SetPictureFolder(scales.For(1));
    std::filesystem::path file;
    {
        std::ifstream index(std::filesystem::path(scales.For(1)->Dir()) / "index.txt");
        for (std::string line; std::getline(index, line);)
            if (line.size() > 7 && line.compare(line.size() - 7, 7, "\tback/0") == 0) {
                std::istringstream fields(line);
                std::string w, h, name;
                fields >> w >> h >> name;
                file = std::filesystem::path(scales.For(1)->Dir()) / name;
            }
    }
    ASSERT_FALSE(file.empty());
    const std::filesystem::path away = file.string() + ".later";
    std::filesystem::rename(file, away);  // its pack has not come yet

    Visit(g, out, 0);
    for (int i = 0; i < 3; ++i) Draw(g, out);
    const std::vector<Uint8> blank = Pixels(out.surface);
    const auto* clear = g.PictureTextures().Peek("back/0");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->tag, 0u) << "stands clear while its file is missing";

    std::filesystem::rename(away, file);  // the pack arrives
    Draw(g, out);
    EXPECT_EQ(g.PictureTextures().Peek("back/0")->tag, 0u) << "nothing is read again until the page says so";
    g.RetryUnreadPictures();
    Draw(g, out);
    const auto* read = g.PictureTextures().Peek("back/0");
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->tag, 0u) << "read from the folder once its file is there";
    EXPECT_NE(Pixels(out.surface), blank) << "and shown";
}

// Rounded shapes of a new size at every visit (a tour's passing panels and
// dialogs): what is kept of them past a frame stays within the shapes' budget; a
// panel is made only as large as its corners and drawn in pieces, alike to the
// pixel to the whole shape.
struct ShapeCache : testing::Test {
    EngineFixture f;
    eng::Pictures pictures;
    int visit = 0;
    eng::SceneObject* moving = nullptr;

    void SetUp() override
    {
        f.Boot([this](eng::Scene& s) {
            // A disc (no straight middle to stretch: made whole) larger than the
            // output, of a size no other visit has.
            const float side = 1800 - 8.f * float(visit % 6);
            auto& panel = s.Canvas().AddChild("Panel");
            panel.Place({0, 0}, {side, side});
            panel.Add<eng::RoundRect>().radius = side / 2;
            auto& hill = s.Canvas().AddChild("Hill");
            hill.Place({0, 0}, {602, 302});  // 150.5 x 75.5 output pixels
            hill.Add<eng::RoundRect>().radius = 150;
            moving = &hill;
        });
    }
    void Draw(eng::render::Graphics& g, OffscreenText& out) { DrawFrame(g, out, f.scene()); }
};

TEST_F(ShapeCache, ATourOfNewPanelsHoldsNoMoreThanTheBudgetAndTheSameEachRound)
{
    OffscreenText out(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    const std::size_t panel = std::size_t(kW) * kH * 4;  // about what one panel's texture holds
    std::vector<std::size_t> held;
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 6; ++n, ++visit) {
            f.engine.LoadScene(1);
            f.engine.Frame(1.0 / 60);
            Draw(g, out);
            EXPECT_GT(g.Shapes().MaxBytes(), 0u);
            EXPECT_LT(g.Shapes().MaxBytes(), 6 * panel) << "the budget is smaller than the tour's panels";
            EXPECT_LE(g.Shapes().Bytes(), g.Shapes().MaxBytes()) << "round " << round << ", panel " << n;
        }
        held.push_back(g.Shapes().Bytes());
    }
    EXPECT_EQ(held[0], held[2]) << "flat from the first round to the third";
}

TEST_F(ShapeCache, ARoundedShapeMovedByPartsOfAPixelIsMadeOnce)
{
    OffscreenText out(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    Draw(g, out);
    const auto made = g.Shapes().Made();
    // A quarter-size output: 0.7 canvas units is a fraction of a pixel, so the hill's
    // edges round one way here and the other way there as it pans.
    for (int i = 1; i <= 40; ++i) {
        moving->SetLocalPosition({0.7f * float(i), 0});
        Draw(g, out);
    }
    EXPECT_EQ(g.Shapes().Made(), made) << "the panning hill kept its one texture";
}

TEST_F(ShapeCache, APanelDrawnInPiecesIsTheWholeShapeToThePixel)
{
    OffscreenText out(kW, kH), whole(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    // A bordered panel of 260 x 400 output pixels at (5, 40), the hill set aside.
    moving->SetActive(false);
    auto& panel = *f.scene().Canvas().Children().front();
    panel.Place({0, 0}, {1040, 1600});
    auto& rr = *panel.Get<eng::RoundRect>();
    rr.radius = 40;
    rr.borderWidth = 8;
    rr.fill = eng::Color::Rgb255(60, 46, 30);
    rr.border = eng::Color::Rgb255(150, 112, 70);
    Draw(g, out);
    EXPECT_LT(g.Shapes().Bytes(), 260u * 400 * 4 / 10) << "made at a fraction of its size";

    const auto px = eng::render::RasterRoundRect(260, 400, {10, 2, rr.fill, eng::kClear, rr.border});
    SDL_Texture* t = SDL_CreateTexture(whole.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 260, 400);
    SDL_UpdateTexture(t, nullptr, px.data(), 260 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(whole.renderer, 20, 16, 14, 255);  // the background without a camera
    SDL_RenderClear(whole.renderer);
    const SDL_Rect at{5, 40, 260, 400};
    SDL_RenderCopy(whole.renderer, t, nullptr, &at);
    SDL_RenderFlush(whole.renderer);
    SDL_DestroyTexture(t);
    EXPECT_EQ(Pixels(out.surface), Pixels(whole.surface));
}

}  // namespace
