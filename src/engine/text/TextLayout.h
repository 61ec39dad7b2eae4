// Line breaking for labels: the text's own line breaks, then greedy wrapping inside
// a width that keeps to the Japanese rules of where a line may not start (closing
// brackets, 。、, small kana, the long-vowel mark) or end (opening brackets), keeps
// Latin words and numbers whole, keeps a dash with the word it opens ("-5%"), and
// drops the spaces where it wraps.
//
// It knows nothing of fonts: the caller gives the advance of each character, so the
// same layout serves any output resolution and tests can measure with a fake.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

struct LaidLine {
    std::string text;  // UTF-8, without the line break
    float width = 0;   // sum of the advances of its characters
};

// The advance of one character, in the units of maxWidth.
using AdvanceFn = std::function<float(char32_t)>;

// Breaks utf8 into lines no wider than maxWidth where the rules allow; a run that
// cannot be broken by the rules is cut between characters. maxWidth <= 0: only the
// text's own line breaks. An empty text gives no lines.
std::vector<LaidLine> BreakLines(std::string_view utf8, float maxWidth, const AdvanceFn& advance);

// Whether a line may not start with c / end with c.
bool NoLineStart(char32_t c);
bool NoLineEnd(char32_t c);

// UTF-8 helpers shared by the text code.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace eng::text
