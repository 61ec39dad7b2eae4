// The window's pictures: held within a budget however many scenes a tour visits,
// read again at another scale when the window's size changes, and never missing
// from the screen while that happens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Ui.h"
#include "engine/pictures/PictureFolder.h"
#include "engine/render/Graphics.h"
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
    void Draw(eng::render::Graphics& g, OffscreenText& out)
    {
        g.DrawScene(f.scene(), eng::render::FitCanvas(kW, kH));
        SDL_RenderFlush(out.renderer);
        g.EndFrame();
    }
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

TEST_F(PictureCache, AnotherScaleIsReadForTheNextSceneAndTheScreenNeverLosesItsPicture)
{
    OffscreenText out(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    g.SetSkipUnchanged(false);
    g.SetPictureFolder(scales.For(1));
    Visit(g, out, 0);
    ASSERT_EQ(g.PictureTextures().Peek("back/0")->width, kPicW);
    const std::vector<Uint8> before = Pixels(out.surface);

    // The window shrank: the next scene reads the half-size pictures. Until then the
    // frames show what they showed, with nothing left out.
    g.SetPictureFolder(scales.For(0.4f));
    Draw(g, out);
    EXPECT_TRUE(g.LastFrameComplete());
    EXPECT_EQ(Pixels(out.surface), before) << "the picture on screen stays as it was";
    EXPECT_EQ(g.PictureTextures().Peek("back/0")->width, kPicW);

    Visit(g, out, 0);
    EXPECT_TRUE(g.LastFrameComplete());
    EXPECT_EQ(g.PictureTextures().Peek("back/0")->width, kPicW / 2) << "read again at the new scale";
    // The hidden picture the scene names is read ahead at the new scale as frames pass.
    for (int i = 0; i < 200 && (!g.PictureTextures().Peek("back/1") || g.PictureTextures().Peek("back/1")->width != kPicW / 2); ++i) {
        SDL_Delay(1);
        Draw(g, out);
    }
    ASSERT_NE(g.PictureTextures().Peek("back/1"), nullptr);
    EXPECT_EQ(g.PictureTextures().Peek("back/1")->width, kPicW / 2);
}

}  // namespace
