// TransferCode: a save's rows as a short text that a QR code can carry, so a game
// moves to another device through a camera, with no server and no file between.
//
// Only the rows that differ from a new game's are carried, each by its place in the
// game's own order of keys (a row of a key outside that order by its name), packed,
// deflated (zlib) and written in 32 letters that are both safe in a web address and
// among the few a QR code stores most densely (digits and capital letters). A code too
// long for one QR code is cut into a short numbered series of parts; every part says
// the format it was made in, which series it belongs to, its number, how long it is
// and a checksum, so a damaged, cut, foreign or newer code is told apart and refused.
//
// The rows read back are rows from outside like any others: the caller checks them
// as it checks a save file's rows before taking them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SaveFile.h"

namespace eng::transfer {

// What a code carries its rows against: the keys in the game's order, and what a
// new game holds. Both sides must use the same one; `edition` names it and grows
// whenever keys are added or the base changes, so an older game refuses a newer
// game's code instead of misreading it.
struct KeyOrder {
    int edition = 1;
    std::vector<std::string> named;    // single keys, in order
    // Keys numbered 0, 1, 2, ... without end, one of each prefix per number, after
    // the named ones: "upp_0", "upq_0", ..., "upp_1", ...
    std::vector<std::string> columns;
    SaveRows base;  // a new game's rows
};

// The link part of the address before the code: ADDRESS + kFragment + code.
inline constexpr const char* kFragment = "#transfer=";
// The most parts a series has; a save that needs more is too big for codes.
inline constexpr int kMostParts = 8;
// A part longer than this (in letters) is no code of ours, whatever it holds.
inline constexpr std::size_t kLongestPart = 4096;

// Why a code could not be read.
enum class Problem {
    None,
    NotACode,      // letters outside the code's alphabet, or far too short
    OtherProgram,  // a well-formed text, but not one this game writes
    OldFormat,     // written in a format this game no longer reads
    NewerGame,     // written by a newer version of the game
    Damaged,       // the checksum or the content does not hold
    Truncated,     // shorter than it says it is: not read whole
    Oversized,     // larger than any save's code can be
    OtherSeries,   // a part of another series than the parts gathered so far
};

struct Made {
    std::vector<std::string> parts;  // the codes, part 1 first; empty when too big
    std::size_t rowsCarried = 0;     // rows that differ from the base
    std::size_t packedBytes = 0;     // the deflated rows, before the letters
};

// Makes the codes of `rows`, in as few parts as keep each at most `partLetters`
// letters long (at most kMostParts). `madeAt` (seconds since 1970) goes into the
// code, so two codes of the same save made at different times differ.
Made Make(const KeyOrder& order, const SaveRows& rows, std::int64_t madeAt, std::size_t partLetters);

// One part read from a text: the whole link or the code alone, spaces ignored.
struct Part {
    Problem problem = Problem::None;
    std::uint32_t series = 0;
    int index = 0;  // 0-based
    int count = 1;
    std::vector<std::uint8_t> chunk;
    std::string code;  // the part's letters, as given
};
Part ReadPart(const KeyOrder& order, const std::string& text);

// The code's letters in a text (a link or the code alone), or the text trimmed.
std::string CodeOf(const std::string& text);

struct Rows {
    Problem problem = Problem::None;
    SaveRows rows;
    std::int64_t madeAt = 0;
    std::uint32_t series = 0;
};
// The rows of a whole series: every part, in any order (each once).
Rows ReadRows(const KeyOrder& order, const std::vector<Part>& parts);

// A code made as an older or a foreign program would, for tests of the refusals:
// `format` and `edition` written in place of this game's, `magic` in place of its mark.
std::string PartWithHeader(const std::vector<std::uint8_t>& chunk, int format, int edition, const char magic[2],
                           std::uint32_t series, int index, int count);

}  // namespace eng::transfer
