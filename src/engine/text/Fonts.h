// FontSet: the open faces of the game's text, by weight and outline width, opened
// on first use (so the first frame does not wait on every face) and set to the
// pixel size each line asks for: a face of the Japanese font holds megabytes of
// tables, so one face a size would hold tens of them. The size the line breaker
// measures at keeps faces of its own. It also answers the per-character advances
// the line breaker measures with, in ems, independent of the output resolution.
#pragma once

#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/text/FontLocator.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::text {

class FontSet {
public:
    explicit FontSet(FontFiles files);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The text face at a pixel size, with an outline of `outline` pixels; nullptr
    // (logged once) when the file cannot be opened. It keeps that size until the
    // next call for the same weight and outline.
    TTF_Font* Text(bool bold, int pixels, int outline = 0);
    // The emoji face at its one bitmap size, or nullptr.
    TTF_Font* Emoji();
    // The emoji face draws glyphs this many pixels tall; they are scaled to the text.
    static constexpr int kEmojiBitmapHeight = 128;
    // An emoji stands this many ems tall beside the text.
    static constexpr float kEmojiEms = 1.08f;

    // Which face draws c: the text face when it has the glyph, else the emoji face
    // when it has it, else the text face (which shows its missing-glyph box).
    bool UsesEmoji(char32_t c);
    // The advance of c in ems of the text face (0 for joiners and variation selectors).
    float Advance(char32_t c, bool bold);

    bool SyntheticBold() const { return files_.syntheticBold; }
    const FontFiles& Files() const { return files_; }

private:
    using Key = std::tuple<bool, int, bool>;  // bold, outline, the measuring size
    struct Open {
        TTF_Font* font;
        int pixels;
        std::list<Key>::iterator age;
    };
    TTF_Font* OpenText(bool bold, int pixels, int outline);

    FontFiles files_;
    std::map<Key, Open> open_;
    std::list<Key> ages_;  // most recently used first
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    bool failureLogged_ = false;
    std::unordered_map<char32_t, float> advance_[2];
    std::unordered_map<char32_t, bool> usesEmoji_;
};

}  // namespace eng::text
