// The town's pickaxe card measured with the game's own fonts: every value, the
// durability's "current/maximum" included, stays on one line of its cell.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TownFixture.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextRenderer.h"

namespace {

struct PickaxeCardFonts : testing::Test {
    std::unique_ptr<eng::text::FontSet> fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::text::TextRenderer> text;

    void SetUp() override
    {
        eng::text::FontFiles files;
        std::string error;
        ASSERT_TRUE(eng::text::LocateFonts({}, files, error)) << error;
        fonts = std::make_unique<eng::text::FontSet>(files);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        text = std::make_unique<eng::text::TextRenderer>(renderer, *fonts);
    }
    void TearDown() override
    {
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // The lines `shown` takes in the label's own cell.
    std::size_t Lines(const eng::Ref<eng::Label>& label, const std::string& shown)
    {
        const float width = label->Object().CanvasRect().w;
        return text->Layout(shown, label->fontSize, label->bold, width).size();
    }
};

TEST_F(PickaxeCardFonts, TheLargestValuesOfAForgedPickaxeFitOneLine)
{
    TownFixture f;
    ASSERT_TRUE(f.town->PID && f.town->PIP && f.town->PIN && f.town->PIQ);
    // Forged values reach three digits; durability shows two of them.
    EXPECT_EQ(Lines(f.town->PID, "999/999"), 1u);
    EXPECT_EQ(Lines(f.town->PID, "101/101"), 1u);
    EXPECT_EQ(Lines(f.town->PIP, "9999"), 1u);
    EXPECT_EQ(Lines(f.town->PIN, "9999"), 1u);
    EXPECT_EQ(Lines(f.town->PIQ, "9999"), 1u);
}

}  // namespace
