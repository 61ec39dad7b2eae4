// Finding the font files the game's text is drawn with: a Japanese face (regular
// and bold) and the colour emoji face for what the Japanese face lacks. Fontconfig
// is asked first, and its answer is accepted only if it really covers Japanese
// (fontconfig always answers with some font); then the places where Debian's
// packages put them.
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
// package to install.
bool LocateFonts(const FontSearch& search, FontFiles& out, std::string& error);

}  // namespace eng::text
