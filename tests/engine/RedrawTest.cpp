// Drawing only what changed: a window's frame that would look like the last one is
// not drawn, a change redraws only its part of the output, and what is shown after
// such partial redraws is exactly what a whole redraw shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/Ui.h"
#include "engine/pictures/Pictures.h"
#include "engine/render/Graphics.h"
#include "../support/OffscreenText.h"

namespace {

std::vector<Uint8> Pixels(SDL_Surface* s)
{
    const auto* p = static_cast<const Uint8*>(s->pixels);
    return {p, p + static_cast<std::size_t>(s->pitch) * s->h};
}

struct Redraw : testing::Test {
    static constexpr int kW = 270, kH = 480;
    EngineFixture f;
    eng::Pictures pictures;
    eng::Label* label = nullptr;
    eng::SceneObject* box = nullptr;

    void SetUp() override
    {
        pictures.AddDrawn("dot", 16, 16, [](eng::PixelCanvas& c) { c.FillRect({0, 0, 16, 16}, eng::Color::Rgb255(200, 40, 40)); });
        f.Boot([this](eng::Scene& s) {
            auto& back = s.Canvas().AddChild("Back");
            back.Stretch();
            back.Add<eng::Image>().picture = "dot";
            auto& text = s.Canvas().AddChild("Text");
            text.Place({0, -660}, {800, 120});
            label = &text.Add<eng::Label>();
            label->text = "地底";
            label->fontSize = 90;
            auto& b = s.Canvas().AddChild("Box");
            b.Place({0, 540}, {200, 200});
            b.Add<eng::RoundRect>().radius = 30;
            box = &b;
        });
    }
    // Both painters of a test skip unchanged frames and paint pictures as they draw.
    static void Prepare(eng::render::Graphics& g)
    {
        g.SetSkipUnchanged(true);
        g.SetPaintInFrame(true);
    }
    bool Draw(eng::render::Graphics& g, OffscreenText& out)
    {
        const bool drew = g.DrawScene(f.scene(), eng::render::FitCanvas(kW, kH));
        SDL_RenderFlush(out.renderer);
        if (drew) g.EndFrame();
        return drew;
    }
    // How many bytes of what `out` shows differ from a whole redraw of the scene by
    // `reference` into `whole` (and by how much at worst).
    int UnlikeAWholeRedraw(OffscreenText& out, OffscreenText& whole, eng::render::Graphics& reference, int& worst)
    {
        reference.Invalidate();
        reference.DrawScene(f.scene(), eng::render::FitCanvas(kW, kH));
        SDL_RenderFlush(whole.renderer);
        reference.EndFrame();
        const auto a = Pixels(out.surface), b = Pixels(whole.surface);
        int differ = 0;
        worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            differ += a[i] != b[i];
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        }
        return differ;
    }
};

TEST_F(Redraw, AnUnchangedFrameIsNotDrawnAndAChangeRedrawsOnlyItsPart)
{
    OffscreenText out(kW, kH), whole(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    // The same drawing, but every frame whole.
    eng::render::Graphics reference(whole.renderer, *whole.fonts, pictures);
    Prepare(g);
    Prepare(reference);

    EXPECT_TRUE(Draw(g, out)) << "the first frame";
    EXPECT_FALSE(Draw(g, out)) << "nothing changed";
    f.Run(0.5);
    EXPECT_FALSE(Draw(g, out)) << "time passing changes nothing on screen";

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a label's text", [&] { label->text = "地底探訪"; }},
        {"a label's colour", [&] { label->color.a = 0.5f; }},
        {"a moved box", [&] { box->SetLocalPosition({-240, 540}); }},
        {"a hidden box", [&] { box->SetActive(false); }},
        {"a turned label", [&] { label->Object().SetLocalRotation(20); }},
        // Far apart: the top and the bottom, not all that lies between.
        {"a label and a box at once", [&] {
             label->color.a = 0.8f;
             box->SetActive(true);
         }},
    };
    for (const Step& s : steps) {
        s.change();
        ASSERT_TRUE(Draw(g, out)) << s.what;
        EXPECT_LT(g.LastDamageArea(), kW * kH / 4) << s.what << ": only its part is drawn anew";
        // What the window shows after the partial redraw is what a whole redraw shows.
        int worst = 0;
        EXPECT_EQ(UnlikeAWholeRedraw(out, whole, reference, worst), 0) << s.what << ": bytes unlike a whole redraw, by up to "
                                                                          << worst;
        EXPECT_FALSE(Draw(g, out)) << s.what << ", then nothing more";
    }
}

TEST_F(Redraw, AChangeOverTheWholeWindowIsDrawnStraightAndThePartsAfterItStayRight)
{
    OffscreenText out(kW, kH), whole(kW, kH);
    ASSERT_TRUE(out.error.empty()) << out.error;
    eng::render::Graphics g(out.renderer, *out.fonts, pictures);
    eng::render::Graphics reference(whole.renderer, *whole.fonts, pictures);
    Prepare(g);
    Prepare(reference);
    auto* back = f.scene().Canvas().Children().front().get()->Get<eng::Image>();
    back->preserveAspect = false;  // over the whole window
    ASSERT_TRUE(Draw(g, out));
    const struct {
        const char* what;
        std::function<void()> change;
        bool wholeWindow;
    } steps[] = {
        // The backdrop under everything changes: as when the camera pans.
        {"the backdrop darkened", [&] { back->color = {0.6f, 0.6f, 0.6f, 1}; }, true},
        {"and again", [&] { back->color = {0.4f, 0.4f, 0.4f, 1}; }, true},
        // The first part after it redraws the kept picture whole, the next only itself.
        {"a label's text", [&] { label->text = "地底探訪"; }, true},
        {"a moved box", [&] { box->SetLocalPosition({-240, 540}); }, false},
    };
    for (const auto& s : steps) {
        s.change();
        ASSERT_TRUE(Draw(g, out)) << s.what;
        if (s.wholeWindow) EXPECT_EQ(g.LastDamageArea(), kW * kH) << s.what;
        else EXPECT_LT(g.LastDamageArea(), kW * kH / 4) << s.what;
        // Straight into the window, this renderer blends a shade otherwise than into a
        // texture: nothing more than that may differ.
        int worst = 0;
        const int differ = UnlikeAWholeRedraw(out, whole, reference, worst);
        if (s.wholeWindow) EXPECT_LE(worst, 3) << s.what << ", in " << differ << " bytes";
        else EXPECT_EQ(differ, 0) << s.what << ", by up to " << worst;
    }
}

}  // namespace
