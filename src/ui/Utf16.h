// The typewriters count a text in 16-bit units, as the game's texts are measured,
// while labels hold UTF-8. These helpers convert between the two.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The text as 16-bit units; a malformed byte becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);

// Appends unit `index` of `units` to a UTF-8 text. The first half of a surrogate
// pair adds nothing; the second adds the whole character.
void AppendUnit(std::string& utf8, const std::u16string& units, std::size_t index);

}  // namespace ui
