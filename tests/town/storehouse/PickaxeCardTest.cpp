// The town's pickaxe card measured with the game's own fonts: every value, the
// durability's "current/maximum" included, stays on one line of its cell.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TownFixture.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextRenderer.h"
#include "../../support/OffscreenText.h"

namespace {

struct PickaxeCardFonts : testing::Test, OffscreenText {
    PickaxeCardFonts() : OffscreenText(64, 64) {}
    void SetUp() override { ASSERT_TRUE(error.empty()) << error; }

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
    ASSERT_TRUE(f.town->Card->PID && f.town->Card->PIP && f.town->Card->PIN && f.town->Card->PIQ);
    // Forged values reach three digits; durability shows two of them.
    EXPECT_EQ(Lines(f.town->Card->PID, "999/999"), 1u);
    EXPECT_EQ(Lines(f.town->Card->PID, "101/101"), 1u);
    EXPECT_EQ(Lines(f.town->Card->PIP, "9999"), 1u);
    EXPECT_EQ(Lines(f.town->Card->PIN, "9999"), 1u);
    EXPECT_EQ(Lines(f.town->Card->PIQ, "9999"), 1u);
}

}  // namespace
