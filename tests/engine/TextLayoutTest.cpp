/*
 * Tests line breaking and UTF-8 decoding without any font: widths come from a callback, so the
 * expected breaks can be counted by hand. Most cases give every character width 1, which makes the
 * width a number of characters. A table covers the individual wrapping rules, and a longer text is
 * then wrapped at several widths to check that the rules hold together and no character is lost.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using eng::text::BreakLines;
using eng::text::LaidLine;

// Every character one unit wide, spaces too: widths are character counts.
float OneEach(char32_t) { return 1; }

// Keeps the text of each line and drops its measured width.
std::vector<std::string> Lines(std::string_view text, float width)
{
    std::vector<std::string> out;
    for (const LaidLine& l : BreakLines(text, width, OneEach)) out.push_back(l.text);
    return out;
}

using V = std::vector<std::string>;

TEST(TextLayout, KeepsTheTextsOwnLineBreaksAndBlankLines)
{
    // Width 0 turns wrapping off, but line breaks in the text still count.
    EXPECT_EQ(Lines("一行目\n二行目", 0), (V{"一行目", "二行目"}));
    // A line break at the very end opens one more, empty line.
    EXPECT_EQ(Lines("上\n\n下\n", 100), (V{"上", "", "下", ""}));
    // A carriage return and line feed count as one break, and neither stays in the text.
    EXPECT_EQ(Lines("改行\r\nです", 100), (V{"改行", "です"}));
    EXPECT_TRUE(BreakLines("", 10, OneEach).empty());
}

struct WrapCase {
    const char* why;
    const char* text;
    float width;
    V lines;
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, FollowsTheJapaneseRules)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.why;
}

// In the bracket case at width 3, 「はい would fit, but the next line would then start with 」, so い
// moves down and the lines are 「は, い」と and 言う. In the Latin case at width 7, "HP+30 と" fills the
// line exactly and the space after it vanishes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    testing::Values(
        WrapCase{"plain kana break anywhere", "あいうえおかきくけこ", 4, {"あいうえ", "おかきく", "けこ"}},
        WrapCase{"。 never starts a line: the character before it goes down with it", "あいうえお。かき", 5,
                 {"あいうえ", "お。かき"}},
        WrapCase{"、 and ！ likewise", "あいう、えおか！き", 3, {"あい", "う、え", "おか！", "き"}},
        WrapCase{"a closing bracket stays with its text, an opening one with what follows", "「はい」と言う", 3,
                 {"「は", "い」と", "言う"}},
        WrapCase{"an opening bracket never ends a line", "あいう「えお」", 4, {"あいう", "「えお」"}},
        WrapCase{"small kana and the long mark never start a line", "ちょっとコーヒー", 3,
                 {"ちょっ", "とコー", "ヒー"}},
        WrapCase{"Latin words and numbers stay whole", "HP+30 と Lv.12 の剣", 7, {"HP+30 と", "Lv.12 の", "剣"}},
        WrapCase{"a word that does not fit goes down whole", "Lv と HP+30", 6, {"Lv と", "HP+30"}},
        WrapCase{"spaces where a line wraps are dropped", "abc def ghi", 7, {"abc def", "ghi"}},
        WrapCase{"a word longer than the line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        WrapCase{"a doubled leader is not split", "あいう……", 4, {"あい", "う……"}},
        WrapCase{"a dash after a kanji does not start a line", "採掘の消費-5%です", 5, {"採掘の消", "費-5%で", "す"}},
        WrapCase{"a dash that opens a word stays with it", "古い地図-山-を読む", 4, {"古い地", "図-山-", "を読む"}},
        WrapCase{"after a space a dash may start a line", "記録 -GAME CLEAR-", 6, {"記録", "-GAME", "CLEAR-"}},
        WrapCase{"width 0 wraps nothing", "あいうえおかきくけこ", 0, {"あいうえおかきくけこ"}}));

TEST(TextLayout, NoLineIsWiderThanTheWidthWhenTheRulesAllowABreak)
{
    // Contains no spaces or line breaks, the characters wrapping may drop, so the joined lines
    // must equal it exactly.
    const std::string text = "ようこそ、地底の町へ。「つるはし」を鍛えて、十二の鉱山を掘り進もう！ちょっとした工夫で、もっと先へ。";
    for (float width : {3.f, 4.f, 5.f, 7.f, 10.f, 13.f}) {
        const auto lines = BreakLines(text, width, OneEach);
        std::string joined;
        for (const auto& l : lines) {
            EXPECT_LE(l.width, width) << l.text;
            // Decoded first because the rules concern characters, and a Japanese mark takes
            // several bytes.
            const std::u32string cps = eng::text::DecodeUtf8(l.text);
            ASSERT_FALSE(cps.empty());
            EXPECT_FALSE(eng::text::NoLineStart(cps.front())) << "line starts with a closing mark: " << l.text;
            EXPECT_FALSE(eng::text::NoLineEnd(cps.back())) << "line ends with an opening mark: " << l.text;
            joined += l.text;
        }
        EXPECT_EQ(joined, text) << "wrapping loses or adds nothing at width " << width;
    }
}

TEST(TextLayout, MeasuresWithTheAdvancesItIsGiven)
{
    // Latin narrow, kana wide: the break falls where the widths say.
    auto advance = [](char32_t c) { return c < 0x80 ? 0.5f : 1.f; };
    // Four letters at 0.5 plus one kana at 1 make exactly 3, which still fits; the next kana would
    // make 4.
    const auto lines = BreakLines("abcdあいう", 3, advance);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "abcdあ");
    EXPECT_FLOAT_EQ(lines[0].width, 3);
    EXPECT_EQ(lines[1].text, "いう");
}

TEST(TextLayout, BrokenUtf8ShowsReplacementMarks)
{
    // The literal is split because "\xffb" would be read as a single escape. The stray byte gives
    // one mark, and the cut-off sequence gives one for each of its two bytes.
    EXPECT_EQ(eng::text::DecodeUtf8("a\xff" "b\xe3\x81"), U"a\uFFFDb\uFFFD\uFFFD");
    std::string s;
    for (char32_t c : std::u32string(U"地底😀a")) eng::text::AppendUtf8(s, c);
    EXPECT_EQ(s, "地底😀a");
}

}  // namespace
