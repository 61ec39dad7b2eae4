// The banner messages, the characters' lines, the research reports and the
// opening texts: their keys, and the characters the scenes depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DB.h"

namespace {

const DataTables& Built() { return DataTables::Shared(); }

// Splits at each line break and keeps empty pieces, so n breaks give n + 1 lines. An empty text
// gives one empty line, and a text ending in a break gives an empty last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        auto brk = text.find('\n', start);
        // Without a further break, brk is npos and the length becomes a huge number; substr cuts
        // it at the end of the text, which yields the last line.
        lines.push_back(text.substr(start, brk - start));
        if (brk == std::string::npos) return lines;
        start = brk + 1;
    }
}

// Decodes UTF-8 into code points; a malformed sequence yields 0xFFFFFFFF.
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte tell how many bytes follow: 0 for ASCII, 1 for 110, 2
        // for 1110 and 3 for 11110. Anything else, such as a continuation byte at the start, gives
        // -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // The negative case must be tested first, since adding -1 to an unsigned index would wrap.
        // The second half catches a sequence cut off by the end of the text.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFFFFFF);
            // Only one byte is skipped, so decoding picks up again at the next valid first byte.
            // The marker pushed above is far beyond 0x10000 and so fails the basic plane check.
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte: 5, 4 or 3 of them for 1, 2 or 3
        // further bytes. The bytes E3 80 80 start with 0xE3 & 0x0F = 3, and two shifts by 6 bits
        // make that 0x3000.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// A plain byte search is enough for UTF-8, because one whole character never matches in the middle
// of another.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct NamedTable {
    const char* name;
    const TextTable DataTables::*table;
    int firstKey;
    int lastKey;
};

const NamedTable kTextTables[] = {
    {"MassageList", &DataTables::MassageList, 0, 25},
    {"OpningText", &DataTables::OpningText, 0, 13},
    {"StoryText", &DataTables::StoryText, 1, 7},
    {"Plant1MassageList", &DataTables::Plant1MassageList, 0, 36},
    {"Plant2MassageList", &DataTables::Plant2MassageList, 0, 23},
    {"Plant4MassageList", &DataTables::Plant4MassageList, 0, 13},
    {"Plant5MassageList", &DataTables::Plant5MassageList, 0, 17},
};

TEST(TextTables, EachTableHoldsItsKeysInAscendingOrderWithoutGaps)
{
    for (const NamedTable& t : kTextTables) {
        std::vector<int> expected;
        for (int k = t.firstKey; k <= t.lastKey; ++k) expected.push_back(k);
        // The parentheses are needed, because the call to Keys() would otherwise bind before the
        // member pointer is applied.
        EXPECT_EQ((Built().*t.table).Keys(), expected) << t.name;
    }
}

TEST(TextTables, BuildingAgainStartsEveryTableAfresh)
{
    DataTables tables;
    tables.DicSetUp();
    ASSERT_NO_THROW(tables.DicSetUp());
    for (const NamedTable& t : kTextTables) {
        const TextTable& again = tables.*t.table;
        const TextTable& once = Built().*t.table;
        ASSERT_EQ(again.Count(), once.Count()) << t.name;
        for (const auto& [key, text] : once) EXPECT_EQ(again[key], text) << t.name << " " << key;
    }
}

// Texts that the operations showing them rely on character for character.
TEST(TextTables, LinesQuotedByTheirScenesReadExactly)
{
    struct Case {
        const TextTable DataTables::*table;
        int key;
        const char* text;
    };
    const Case cases[] = {
        {&DataTables::MassageList, 0, "道具の耐久値が足りません"},
        {&DataTables::MassageList, 1, "掘ポイントが足りません"},
        {&DataTables::MassageList, 3, "回成功した!!"},  // shown after the number of points restored
        {&DataTables::MassageList, 9, "ランタンが足りません!!"},
        {&DataTables::MassageList, 12, "前回の支援から時間が経過していません"},
        {&DataTables::MassageList, 13, "アイテムを受け取りました!!"},
        {&DataTables::MassageList, 16, "獲得した!!"},  // shown after the tickets won
        {&DataTables::MassageList, 19, "Clear条件 : 遺物を30個集めよう!!"},
        {&DataTables::MassageList, 22, "視聴有難うございます!!  報酬をどうぞ!!"},
        {&DataTables::MassageList, 24, "再生に失敗しました。報酬は1枚です"},
        {&DataTables::OpningText, 3, "-DELVERDOM-"},
        {&DataTables::OpningText, 4, "-GAME CLEAR-"},
        {&DataTables::OpningText, 5, "破壊したブロック数"},
        {&DataTables::OpningText, 13, "採掘した遺物"},
        {&DataTables::Plant1MassageList, 0, "ご用件は何ですか？"},
        {&DataTables::Plant1MassageList, 3, "遺物は集まりましたか?"},
        {&DataTables::Plant1MassageList, 7, "ミニゲームにはチケットが必要ですよ"},
        {&DataTables::Plant2MassageList, 4, "素材を選んでくれ"},
        {&DataTables::Plant4MassageList, 1, "...1度の製作で3個作ってあげる"},
        {&DataTables::Plant4MassageList, 3, "...........できたっ"},
        {&DataTables::Plant4MassageList, 4, "残念だけど \n 手伝える事は無いよ"},
        {&DataTables::Plant5MassageList, 1, "そこへ行きたいのかい？"},
    };
    for (const Case& c : cases) EXPECT_EQ((Built().*c.table)[c.key], c.text) << c.key;
}

// The typewriters reveal a text one 16-bit unit at a time, and the texts keep
// ASCII exclamation marks and full stops for ellipses.
TEST(TextTables, TextsStayInTheBasicPlaneAndAvoidFullWidthBangsAndEllipsisSigns)
{
    // Counted over all the tables together, so a second ideographic space anywhere fails the total
    // at the end.
    int ideographicSpaces = 0;
    for (const NamedTable& t : kTextTables) {
        for (const auto& [key, text] : Built().*t.table) {
            for (char32_t cp : CodePoints(text)) {
                // A code point from 0x10000 up takes two 16-bit units, and a typewriter step
                // between them would show half a character.
                EXPECT_LT(cp, 0x10000u) << t.name << " " << key;
                EXPECT_NE(cp, U'！') << t.name << " " << key;
                EXPECT_NE(cp, U'…') << t.name << " " << key;
                EXPECT_NE(cp, U'\r') << t.name << " " << key;
                if (cp == U'\u3000') ++ideographicSpaces;
            }
        }
    }
    EXPECT_EQ(ideographicSpaces, 1);  // the first report's signature
}

TEST(TextTables, ResearchReportsKeepTheirLineLayoutAndSignature)
{
    // sentenceLines leaves out the blank line and the signature. Report 1 therefore has 3 + 1 + 1
    // = 5 lines, and report 7 has 4 + 0 + 1 = 5. The indexes in unindented count from 0, so the 3
    // of report 2 is its fourth line.
    struct Case {
        int key;
        int sentenceLines;
        bool blankBeforeSignature;
        const char* signatureIndent;
        std::vector<int> unindented;  // lines after the first that start without a space
    };
    const Case cases[] = {
        {1, 3, true, "\u3000", {}},
        {2, 4, true, " ", {3}},
        {3, 3, true, " ", {}},
        {4, 3, true, " ", {}},
        {5, 3, true, " ", {2}},
        {6, 2, false, " ", {}},
        {7, 4, false, " ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<std::string> lines = Lines(Built().StoryText[c.key]);
        // Asserted, because the indexing below relies on this number of lines.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.sentenceLines + (c.blankBeforeSignature ? 1 : 0) + 1));
        EXPECT_EQ(lines.back(), std::string(c.signatureIndent) + "-採掘ギルド遺物研究レポート-");
        if (c.blankBeforeSignature) {
            // The blank line is a single space, not an empty string.
            EXPECT_EQ(lines[lines.size() - 2], " ");
        }
        EXPECT_NE(lines[0].front(), ' ');
        for (int i = 1; i < c.sentenceLines; ++i) {
            bool unindented = std::find(c.unindented.begin(), c.unindented.end(), i) != c.unindented.end();
            // Checks both directions: a line not listed must start with a space, and a listed one
            // must not.
            EXPECT_EQ(lines[i].front() == ' ', !unindented) << "line " << i;
            EXPECT_NE(lines[i], " ") << "line " << i;
        }
    }
    // Only the fourth line of the second report carries a space before its break.
    for (int key = 1; key <= 7; ++key) {
        std::vector<std::string> lines = Lines(Built().StoryText[key]);
        // Stops before the last line, which has no break after it.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            // The size test leaves out the blank line, whose only space would otherwise count as
            // trailing.
            bool trailing = lines[i].size() > 1 && lines[i].back() == ' ';
            EXPECT_EQ(trailing, key == 2 && i == 3) << key << " line " << i;
        }
    }
}

TEST(TextTables, OpeningFindLineRunsOverThreeIndentedLines)
{
    std::vector<std::string> lines = Lines(Built().OpningText[1]);
    ASSERT_EQ(lines.size(), 3u);
    // The comma takes several bytes in UTF-8, so it is compared as a string, while front() and
    // back() serve for the ASCII space.
    EXPECT_TRUE(lines[0].ends_with("、"));
    EXPECT_NE(lines[0].front(), ' ');
    EXPECT_EQ(lines[1].front(), ' ');
    EXPECT_EQ(lines[1].back(), ' ');
    EXPECT_EQ(lines[2].front(), ' ');
    EXPECT_NE(lines[2].back(), ' ');
    EXPECT_TRUE(Contains(Built().OpningText[1], "「遺物」"));
    for (int key : {0, 2}) EXPECT_FALSE(Contains(Built().OpningText[key], "\n")) << key;
}

TEST(TextTables, SceneLinesKeepTheirMarkedShapes)
{
    const DataTables& db = Built();
    // Guild: the sentence broken over 16 and 17, the cheerful close, and one farewell for both scenes.
    EXPECT_TRUE(db.Plant1MassageList[16].ends_with(" "));
    EXPECT_FALSE(db.Plant1MassageList[16].ends_with("  "));
    EXPECT_TRUE(db.Plant1MassageList[23].ends_with("♪"));
    EXPECT_EQ(db.Plant1MassageList[36], db.Plant1MassageList[24]);
    EXPECT_EQ(db.Plant1MassageList[25].find_first_not_of('.'), std::string::npos);
    std::vector<std::string> finally = Lines(db.Plant1MassageList[26]);
    ASSERT_EQ(finally.size(), 2u);
    EXPECT_FALSE(finally[0].empty());
    EXPECT_EQ(finally[0].find_first_not_of('.'), std::string::npos);
    EXPECT_EQ(finally[1], " 遂に..");
    // Blacksmith: the start at the sight of the book, and the aside with its double space.
    EXPECT_TRUE(db.Plant2MassageList[8].starts_with("!!! \n"));
    EXPECT_NE(db.Plant2MassageList[8].size(), std::string("!!! \n").size());
    EXPECT_TRUE(Contains(db.Plant2MassageList[15], "  "));
    EXPECT_FALSE(db.Plant2MassageList[15].starts_with(" "));
    EXPECT_FALSE(db.Plant2MassageList[15].ends_with(" "));
    // Scroll maker: a break with a space on both sides.
    EXPECT_EQ(Lines(db.Plant4MassageList[5]).size(), 2u);
    EXPECT_TRUE(Contains(db.Plant4MassageList[5], " \n "));
}

TEST(TextTables, SceneLinesNameWhatTheyIntroduce)
{
    struct Case {
        const TextTable DataTables::*table;
        int key;
        const char* word;
    };
    const Case cases[] = {
        {&DataTables::Plant1MassageList, 17, "「遺物」"},
        {&DataTables::Plant1MassageList, 19, "30"},
        {&DataTables::Plant1MassageList, 27, "30"},
        {&DataTables::Plant2MassageList, 13, "「副素材」"},
        {&DataTables::Plant4MassageList, 8, "「スクロール」"},
        {&DataTables::Plant5MassageList, 9, "ランタン"},
        {&DataTables::Plant5MassageList, 13, "「平原」"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Contains((Built().*c.table)[c.key], c.word)) << c.key << " " << c.word;
}

}  // namespace
