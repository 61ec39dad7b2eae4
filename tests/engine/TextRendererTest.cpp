/*
 * Draws labels with real fonts into an offscreen surface and inspects the pixels and the cache of
 * rendered lines. A test usually clears the surface, draws a label and measures the ink or counts
 * coloured pixels; the caching test instead follows the counters across frames ended with
 * EndFrame. The font tests check that the faces cover the needed characters, and how the search
 * behaves when files are missing. Tests that need optional fonts skip themselves where those are
 * not installed.
 */
#include "engine/text/TextRenderer.h"
#include "../support/OffscreenText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/text/FontLocator.h"
#include "engine/text/Fonts.h"

namespace {

using eng::Label;
using eng::Rect;

// A software renderer drawing into a surface: text without a window.
struct TextFixture : testing::Test, OffscreenText {
    TextFixture() : OffscreenText(1080, 600) {}
    // Problems met while constructing are kept in error and reported here, since a fatal assertion
    // cannot be used in a constructor.
    void SetUp() override { ASSERT_TRUE(error.empty()) << error; }
    void Clear()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    // The frame is given in canvas units, and scale says how many output pixels one unit takes.
    void Draw(const Label& l, Rect frame, float scale = 1)
    {
        eng::render::Letterbox box;
        box.scale = scale;
        text->Draw(l, frame, {}, box);
        // SDL may queue draw calls; they must be carried out before Px reads the surface's memory
        // directly.
        SDL_RenderFlush(renderer);
    }
    const Uint8* Px(int x, int y) const
    {
        return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    // The bounds of everything drawn brighter than the black background.
    SDL_Rect Ink() const
    {
        // The bounds start inverted so that the first bright pixel sets all four. If nothing was
        // drawn they stay so, and the returned width and height are negative.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (Px(x, y)[0] + Px(x, y)[1] + Px(x, y)[2] > 150) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // Both bounds are inclusive, hence the added one.
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

TEST_F(TextFixture, TheJapaneseFaceReallyHasJapanese)
{
    TTF_Font* f = fonts->Text(false, 32);
    ASSERT_NE(f, nullptr);
    for (char32_t c : std::u32string(U"あア漢。「"))
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, c)) << "U+" << std::hex << unsigned(c);
    // Advances are fractions of the font size, so 1 means as wide as the size itself.
    EXPECT_NEAR(fonts->Advance(U'あ', false), 1.0f, 0.01f) << "kana are one em wide";
    EXPECT_LT(fonts->Advance(U'i', false), 0.5f);
    // U+FE0F is a variation selector: it changes how the character before it looks and takes no
    // room.
    EXPECT_EQ(fonts->Advance(U'\uFE0F', false), 0);
}

TEST_F(TextFixture, LinesAreRenderedOnceAndATypewriterRendersOnlyTheLineItGrows)
{
    Label l;
    l.text = "一行目の文章。\n二行目の文章。\n三行目";
    l.fontSize = 40;
    Draw(l, {20, 20, 900, 400});
    // Made counts renderings so far, Size the lines currently kept.
    EXPECT_EQ(text->Lines().Made(), 3u);
    text->EndFrame();
    Draw(l, {20, 20, 900, 400});
    EXPECT_EQ(text->Lines().Made(), 3u) << "the same label again costs nothing";
    // Each character changes the third line alone; the first two are reused, so three characters
    // add three renderings.
    for (const char* more : {"の", "文", "章"}) {
        text->EndFrame();
        l.text += more;
        Draw(l, {20, 20, 900, 400});
    }
    EXPECT_EQ(text->Lines().Made(), 6u) << "one new line per typed character";
    // Within the budget, lines no longer drawn stay for a scene visited again...
    for (int i = 0; i < 200; ++i) {
        text->EndFrame();
        Draw(l, {20, 20, 900, 400});
    }
    // The two unchanged lines plus four stages of the third, from 三行目 to 三行目の文章.
    EXPECT_EQ(text->Lines().Size(), 6u);
    // ... and past it they go, the least recently drawn first: those shown stay.
    text->SetMaxBytes(text->Lines().Bytes() / 2);
    // Half the bytes cannot hold six lines, so some of the earlier stages of the third line have
    // to go.
    text->EndFrame();
    EXPECT_LE(text->Lines().Size(), 4u);
    Draw(l, {20, 20, 900, 400});
    // The three visible lines were found again; had one been dropped, this draw would have raised
    // the count.
    EXPECT_EQ(text->Lines().Made(), 6u) << "the lines shown stayed";
}

TEST_F(TextFixture, GlyphsAreRenderedAtTheOutputsResolution)
{
    Label l;
    l.text = "地底探訪";
    l.fontSize = 40;
    l.color = eng::kWhite;
    Clear();
    Draw(l, {0, 0, 500, 60}, 1);
    const SDL_Rect small = Ink();
    Clear();
    Draw(l, {0, 0, 500, 60}, 2.5f);
    const SDL_Rect big = Ink();
    // The ink must grow with the scale, here from 1 to 2.5, with some tolerance for rounding to
    // whole pixels.
    EXPECT_NEAR(float(big.w) / small.w, 2.5f, 0.1f);
    EXPECT_NEAR(float(big.h) / small.h, 2.5f, 0.15f);
    // Sharp, not an enlarged small picture: most inked pixels are fully bright.
    int full = 0, partial = 0;
    for (int y = big.y; y < big.y + big.h; ++y)
        for (int x = big.x; x < big.x + big.w; ++x) {
            // The text is white on black, so one channel is enough to tell how bright a pixel is.
            const int v = Px(x, y)[0];
            full += v > 240;
            partial += v > 20 && v <= 240;
        }
    EXPECT_GT(full, partial * 2);
}

TEST_F(TextFixture, AlignmentPlacesLinesInTheFrame)
{
    Label l;
    l.text = "中央";
    l.fontSize = 40;
    // Spans x 100 to 900 and y 100 to 300. Two characters of size 40 are 80 wide, so their centre
    // lies 40 in from the side: 140 on the left, 860 on the right. Vertically it lies 20 in: 120
    // at the top, 280 at the bottom.
    const Rect frame{100, 100, 800, 200};
    struct Case {
        eng::Align a;
        eng::VAlign v;
        float cx, cy;  // the expected centre of the ink
    } cases[] = {{eng::Align::Left, eng::VAlign::Top, 140, 120},
                 {eng::Align::Center, eng::VAlign::Middle, 500, 200},
                 {eng::Align::Right, eng::VAlign::Bottom, 860, 280}};
    for (const Case& c : cases) {
        Clear();
        l.align = c.a;
        l.valign = c.v;
        Draw(l, frame);
        const SDL_Rect ink = Ink();
        EXPECT_NEAR(ink.x + ink.w / 2.f, c.cx, 6) << int(c.a);
        EXPECT_NEAR(ink.y + ink.h / 2.f, c.cy, 6) << int(c.v);
    }
}

TEST_F(TextFixture, EmojiTheFaceLacksComeFromTheColourFontAndOutlinesFrameTheText)
{
    if (fonts->Files().emoji.path.empty()) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    EXPECT_TRUE(fonts->UsesEmoji(U'💎'));
    EXPECT_FALSE(fonts->UsesEmoji(U'石'));
    Label l;
    l.text = "石💎";
    l.fontSize = 60;
    l.outlineWidth = 3;
    l.outlineColor = eng::kRed;
    Clear();
    Draw(l, {0, 0, 500, 100});
    int blue = 0, red = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 500; ++x) {
            const Uint8* p = Px(x, y);
            // Blue has to exceed red clearly, which rules out the white character and the red
            // outline.
            blue += p[2] > 150 && p[2] > p[0] + 60;
            red += p[0] > 200 && p[1] < 60 && p[2] < 60;
        }
    EXPECT_GT(blue, 100) << "the gem is drawn in its own colours";
    EXPECT_GT(red, 100) << "the outline";
}

TEST(FontLocator, NoJapaneseFontTellsWhichPackageToInstall)
{
    eng::text::FontSearch nowhere;
    // With fontconfig off and only nonexistent files known, the search fails on any machine,
    // whatever is installed.
    nowhere.useFontconfig = false;
    eng::text::FontFiles missing;
    missing.regular.path = "/nonexistent/a.ttc";
    missing.bold.path = "/nonexistent/b.ttc";
    nowhere.knownFiles = {missing};
    eng::text::FontFiles files;
    std::string error;
    EXPECT_FALSE(eng::text::LocateFonts(nowhere, files, error));
    EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos) << error;

    // A known place whose bold face is missing falls back to a thickened regular one.
    eng::text::FontSearch debian;
    debian.useFontconfig = false;
    const auto known = eng::text::FontSearch::DebianFontFiles();
    // The regular face keeps its real path, so the missing bold file is the one thing wrong with
    // this entry.
    eng::text::FontFiles noBold = known[0];
    noBold.bold.path = "/nonexistent/bold.ttc";
    debian.knownFiles = {noBold};
    if (!eng::text::LocateFonts(debian, files, error)) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    EXPECT_TRUE(files.syntheticBold);
    // Both weights use the same file; syntheticBold records that the bold look has to be made from
    // it.
    EXPECT_EQ(files.bold, files.regular);
}

}  // namespace
