// The typewriters: a character line always takes 0.4 s whatever its length, the
// narration types at 0.025 s a character, and two lines in one label interleave.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "ui/Utf16.h"

namespace {

std::size_t Units(const std::string& utf8) { return ui::ToUtf16(utf8).size(); }

TEST(TownTypewriter, ACharacterLineTakesFourTenthsOfASecondWhateverItsLength)
{
    struct Case {
        const char* line;
        std::size_t afterAnEighth;  // characters shown 0.125 s after the start
    } cases[] = {
        {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ", 7},  // 20 characters, one every 0.02 s
        {"採掘へ出発しよう", 3},                            // 8 characters, one every 0.05 s
    };
    for (const Case& c : cases) {
        const TablesOverride lines([&](DataTables& t) { t.Plant5MassageList.Set(0, c.line); });
        TownFixture f;
        f.town->StartRoutine(f.guide->view.Say(0));
        f.Run(0.125);
        EXPECT_EQ(Units(f.Text(f.guide->view.speech)), c.afterAnEighth) << c.line;
        f.Run(0.25);  // 0.375 s: the last character is due by 0.38
        EXPECT_EQ(f.Text(f.guide->view.speech), c.line);
    }
}

TEST(TownTypewriter, TwoLinesInOneLabelInterleaveTheirCharacters)
{
    const TablesOverride lines([](DataTables& t) {
        t.Plant1MassageList.Set(0, "AAAA");  // one character every 0.1 s
        t.Plant1MassageList.Set(1, "BBBB");
    });
    TownFixture f;
    f.town->StartRoutine(f.guild->view.Say(0));
    f.Run(0.05);
    // The second line clears the label as it starts, then both append.
    f.town->StartRoutine(f.guild->view.Say(1));
    f.Run(0.5);
    EXPECT_EQ(f.Text(f.guild->view.speech), "BABABAB");
}

TEST(TownTypewriter, TheNarrationTypesOneCharacterEvery25Milliseconds)
{
    const TablesOverride text(
        [](DataTables& t) { t.OpningText.Set(0, "0123456789012345678901234567890123456789"); });  // 40 characters: 1 s
    TownFixture f;
    f.town->StartRoutine(f.town->OpningTextNovel(0));
    f.Run(0.11);
    eng::Label* narration = f.town->OpningTextBox->GetInChildren<eng::Label>();
    EXPECT_EQ(narration->text, "01234");
    f.Run(0.88);  // 0.99 s
    EXPECT_EQ(narration->text.size(), 40u);
}

TEST(TownTypewriter, ACharacterBeyondSixteenBitsAppearsWholeWithItsSecondUnit)
{
    const std::string text = "a\xF0\x9F\x98\x80" "b";  // a, U+1F600 (two units), b
    const std::u16string units = ui::ToUtf16(text);
    ASSERT_EQ(units.size(), 4u);
    std::string typed;
    const char* expected[] = {"a", "a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80" "b"};
    for (std::size_t i = 0; i < units.size(); ++i) {
        ui::AppendUnit(typed, units, i);
        EXPECT_EQ(typed, expected[i]) << "after unit " << i;
    }
}

}  // namespace
