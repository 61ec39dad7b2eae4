/*
 * Decodes UTF-8 into 16-bit units and turns single units back into UTF-8. Text goes through
 * ToUtf16 once, after which a caller can hand the units to AppendUnit one index at a time, in
 * rising order, to rebuild it. Characters from U+10000 up take two units, which both directions
 * treat as a pair.
 */
#include "ui/Utf16.h"

namespace ui {

namespace {

// The lead byte tells the length and each later byte carries six bits: U+3042 becomes E3 81 82.
void AppendCodePoint(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string ToUtf16(std::string_view s)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        } else {
            len = 0;
        }
        // The length is checked before the loop reads ahead, so a sequence cut off by the end of
        // the text is malformed.
        bool ok = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned char cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out += u'\uFFFD';
            // Skips just the one byte, so what follows is decoded afresh: E3 41 gives U+FFFD and
            // then "A".
            ++i;
            continue;
        }
        i += len;
        if (c >= 0x10000) {
            // The 20 bits left after the subtraction are split in two: U+1F600 leaves F600, giving
            // D83D and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

void AppendUnit(std::string& utf8, const std::u16string& units, std::size_t index)
{
    if (index >= units.size()) return;
    const char16_t u = units[index];
    if (IsHigh(u)) return;  // completed by the unit after it
    if (IsLow(u)) {
        // A second half without its first half before it becomes U+FFFD.
        if (index > 0 && IsHigh(units[index - 1]))
            AppendCodePoint(utf8, 0x10000 + ((static_cast<char32_t>(units[index - 1]) - 0xD800) << 10) + (u - 0xDC00));
        else
            AppendCodePoint(utf8, 0xFFFD);
        return;
    }
    AppendCodePoint(utf8, u);
}

}  // namespace ui
