// Finding the font files the game's text is drawn with: a Japanese face (regular
// and bold) and the colour emoji face for what the Japanese face lacks. The places
// where Debian's packages put them are tried first; then fontconfig, whose fonts
// are taken best first, the first that really covers Japanese (fontconfig always
// answers with some font) and whose file is there.
#pragma once

#include <string>
#include <vector>

namespace eng::text {

struct FontFile {
    std::string path;
    long index = 0;  // the face inside a collection (.ttc)
    bool operator==(const FontFile&) const = default;
};

struct FontFiles {
    FontFile regular;
    FontFile bold;
    bool syntheticBold = false;  // no bold face: thicken the regular one
    FontFile emoji;              // empty path: no emoji face
};

struct FontSearch {
    bool useFontconfig = true;
    // Tried in order before fontconfig; the first that exists is taken.
    std::vector<FontFiles> knownFiles = DebianFontFiles();

    static std::vector<FontFiles> DebianFontFiles();
};

// The fonts to draw with, or false with `error` telling the player which Debian
// package to install; that error starts with kNoJapaneseFont.
bool LocateFonts(const FontSearch& search, FontFiles& out, std::string& error);
inline constexpr const char* kNoJapaneseFont = "no Japanese font found";
// The Debian package that brings the font the game is drawn with.
inline constexpr const char* kFontPackage = "fonts-noto-cjk";

}  // namespace eng::text
