#include "engine/text/TextLayout.h"

#include <algorithm>

namespace eng::text {

namespace {

constexpr std::u32string_view kNoStart =
    U"、。，．,.:;：；?!？！‼⁇⁈⁉・･)]}）］｝〕〉》」』】〙〗〟’”｠»〞"
    U"ゝゞヽヾー々〻ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"ｧｨｩｪｫｯｬｭｮｰ゛゜%％‰℃°′″～〜…‥";
constexpr std::u32string_view kNoEnd = U"([{（［｛〔〈《「『【〘〖〝‘“｟«￥＄$£€#＃";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Characters that belong to a word that should stay whole: Latin letters, digits,
// ASCII symbols between them ("HP+10", "x3") and their full-width forms.
bool IsWordChar(char32_t c)
{
    if (c > 0x20 && c < 0x7f) return !NoLineEnd(c) && !(c == U')' || c == U']' || c == U'}');
    if (c >= 0xc0 && c <= 0x24f) return true;
    return (c >= U'０' && c <= U'９') || (c >= U'Ａ' && c <= U'Ｚ') || (c >= U'ａ' && c <= U'ｚ');
}

// Dashes and leaders written doubled are read as one mark and are never split.
bool IsInseparable(char32_t c) { return c == U'…' || c == U'‥' || c == U'—' || c == U'―'; }

// Hyphens, the minus sign and the en dash: marks that open a word ("-5%", "-山-")
// or join two.
bool IsDash(char32_t c)
{
    return c == U'-' || c == U'‐' || c == U'‑' || c == U'–' || c == U'−' || c == U'－';
}

// A dash at i opens a word when nothing of a word stands before it: the start,
// a space, or a character such as a kanji that is not part of a Latin word.
bool OpensWord(const std::u32string& c, std::size_t i)
{
    return IsDash(c[i]) && (i == 0 || IsSpace(c[i - 1]) || !IsWordChar(c[i - 1]));
}

bool BreakAllowedBefore(const std::u32string& c, std::size_t i)
{
    const char32_t prev = c[i - 1], cur = c[i];
    if (IsSpace(cur)) return false;  // spaces stay at the end of the line and are dropped
    if (NoLineStart(cur)) return false;
    if (IsSpace(prev)) return true;
    // A dash right after a character does not start a line ("消費-5%" stays whole),
    // and a dash that opens a word stays with what follows it.
    if (IsDash(cur)) return false;
    if (OpensWord(c, i - 1)) return false;
    if (NoLineEnd(prev)) return false;
    if (IsWordChar(prev) && IsWordChar(cur)) return false;
    if (prev == cur && IsInseparable(cur)) return false;
    return true;
}

void Emit(std::vector<LaidLine>& out, const std::u32string& c, std::size_t from, std::size_t to, const AdvanceFn& advance)
{
    while (to > from && IsSpace(c[to - 1])) --to;
    LaidLine line;
    for (std::size_t i = from; i < to; ++i) {
        AppendUtf8(line.text, c[i]);
        line.width += advance(c[i]);
    }
    out.push_back(std::move(line));
}

void WrapParagraph(std::vector<LaidLine>& out, const std::u32string& c, float maxWidth, const AdvanceFn& advance)
{
    const std::size_t n = c.size();
    if (maxWidth <= 0) {
        Emit(out, c, 0, n, advance);
        return;
    }
    std::size_t start = 0;
    while (true) {
        float width = 0;
        std::size_t lastBreak = 0;  // 0: none since the line started
        std::size_t breakAt = n;
        for (std::size_t i = start; i < n; ++i) {
            if (i > start && BreakAllowedBefore(c, i)) lastBreak = i;
            const float a = advance(c[i]);
            if (i > start && !IsSpace(c[i]) && width + a > maxWidth) {
                if (lastBreak > start) {
                    breakAt = lastBreak;
                } else {
                    // Nothing the rules allow: cut here, but rather carry the previous
                    // character along than start a line with a closing mark.
                    breakAt = (NoLineStart(c[i]) && i - 1 > start) ? i - 1 : i;
                }
                break;
            }
            width += a;
        }
        Emit(out, c, start, breakAt, advance);
        if (breakAt >= n) return;
        start = breakAt;
        while (start < n && IsSpace(c[start])) ++start;
        if (start >= n) return;
    }
}

}  // namespace

bool NoLineStart(char32_t c) { return kNoStart.find(c) != std::u32string_view::npos; }
bool NoLineEnd(char32_t c) { return kNoEnd.find(c) != std::u32string_view::npos; }

std::vector<LaidLine> BreakLines(std::string_view utf8, float maxWidth, const AdvanceFn& advance)
{
    std::vector<LaidLine> out;
    if (utf8.empty()) return out;
    const std::u32string all = DecodeUtf8(utf8);
    std::u32string paragraph;
    for (char32_t ch : all) {
        if (ch == U'\r') continue;
        if (ch == U'\n') {
            WrapParagraph(out, paragraph, maxWidth, advance);
            paragraph.clear();
        } else {
            paragraph.push_back(ch);
        }
    }
    WrapParagraph(out, paragraph, maxWidth, advance);
    return out;
}

std::u32string DecodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');  // a broken byte shows as a replacement mark
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3f);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

}  // namespace eng::text
