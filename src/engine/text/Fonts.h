// FontSet: the open faces of the game's text, by weight and outline width, opened
// on first use (so the first frame does not wait on every face) and set to the
// pixel size each line asks for: a face of the Japanese font holds megabytes of
// tables, so one face a size would hold tens of them. The size the line breaker
// measures at keeps faces of its own. Each font file is read once, when its first
// face opens, and every face of it reads from those same bytes. It also answers
// the per-character advances the line breaker measures with, in ems, independent
// of the output resolution.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/text/FontLocator.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::text {

// A font file's bytes, read once: mapped where the system can (only the parts a
// face reads come into memory, and they are the system's file cache), else copied.
class FontBytes {
public:
    // nullptr with `error` when the file cannot be read.
    static std::unique_ptr<FontBytes> Read(const std::string& path, std::string& error);
    ~FontBytes();
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;

    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // A face of these bytes at a size; nullptr with SDL_ttf's error.
    TTF_Font* Open(int pixels, long index) const;

private:
    FontBytes() = default;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::unique_ptr<unsigned char[]> copy_;
};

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
    // The file's bytes, read at the first call; nullptr (with `error`) when unreadable.
    const FontBytes* Bytes(const FontFile& file, std::string& error);

    FontFiles files_;
    std::map<std::string, std::unique_ptr<FontBytes>> bytes_;  // by path
    std::map<Key, Open> open_;
    std::list<Key> ages_;  // most recently used first
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    bool failureLogged_ = false;
    std::unordered_map<char32_t, float> advance_[2];
    std::unordered_map<char32_t, bool> usesEmoji_;
};

}  // namespace eng::text
