#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include "engine/Log.h"

namespace eng::text {

namespace {
constexpr std::size_t kMaxOpenFaces = 8;
constexpr int kMeasurePixels = 64;  // the size advances are measured at

bool ZeroWidth(char32_t c) { return c == 0x200d || c == 0x200b || (c >= 0xfe00 && c <= 0xfe0f) || c == 0x20e3; }
}  // namespace

FontSet::FontSet(FontFiles files) : files_(std::move(files))
{
    if (!TTF_WasInit() && TTF_Init() != 0) log::Error(std::string("SDL_ttf would not start: ") + TTF_GetError());
}

FontSet::~FontSet()
{
    for (auto& [key, o] : open_) TTF_CloseFont(o.font);
    if (emoji_) TTF_CloseFont(emoji_);
}

TTF_Font* FontSet::OpenText(bool bold, int pixels, int outline)
{
    const FontFile& f = bold ? files_.bold : files_.regular;
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), pixels, f.index);
    if (!font) {
        if (!failureLogged_) log::Error("cannot open the font " + f.path + ": " + TTF_GetError());
        failureLogged_ = true;
        return nullptr;
    }
    // Light hinting with sub-pixel positions keeps widths in proportion to the
    // size, so a line measured in ems is as wide at every window size.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    if (bold && files_.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
}

TTF_Font* FontSet::Text(bool bold, int pixels, int outline)
{
    if (pixels < 1) pixels = 1;
    const Key key{bold, outline, pixels == kMeasurePixels};
    if (auto it = open_.find(key); it != open_.end()) {
        ages_.splice(ages_.begin(), ages_, it->second.age);
        if (it->second.pixels != pixels) {
            if (TTF_SetFontSize(it->second.font, pixels) != 0) {
                log::Error(std::string("cannot set the font's size: ") + TTF_GetError());
                return nullptr;
            }
            it->second.pixels = pixels;
        }
        return it->second.font;
    }
    TTF_Font* font = OpenText(bold, pixels, outline);
    if (!font) return nullptr;
    ages_.push_front(key);
    open_[key] = {font, pixels, ages_.begin()};
    while (open_.size() > kMaxOpenFaces) {
        auto oldest = open_.find(ages_.back());
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
        ages_.pop_back();
    }
    return font;
}

TTF_Font* FontSet::Emoji()
{
    if (!emojiTried_) {
        emojiTried_ = true;
        if (!files_.emoji.path.empty()) {
            // A bitmap face: any size asked for gives its one strike.
            emoji_ = TTF_OpenFontIndex(files_.emoji.path.c_str(), 109, files_.emoji.index);
            if (!emoji_) log::Error("cannot open the emoji font " + files_.emoji.path + ": " + TTF_GetError());
        }
    }
    return emoji_;
}

bool FontSet::UsesEmoji(char32_t c)
{
    if (c < 0x2000 || ZeroWidth(c)) return false;
    if (auto it = usesEmoji_.find(c); it != usesEmoji_.end()) return it->second;
    bool emoji = false;
    if (TTF_Font* text = Text(false, kMeasurePixels); text && !TTF_GlyphIsProvided32(text, c))
        if (TTF_Font* e = Emoji()) emoji = TTF_GlyphIsProvided32(e, c) != 0;
    usesEmoji_[c] = emoji;
    return emoji;
}

float FontSet::Advance(char32_t c, bool bold)
{
    if (ZeroWidth(c)) return 0;
    auto& cache = advance_[bold ? 1 : 0];
    if (auto it = cache.find(c); it != cache.end()) return it->second;
    float ems = 0;
    int minx, maxx, miny, maxy, advance = 0;
    if (UsesEmoji(c)) {
        if (TTF_GlyphMetrics32(Emoji(), c, &minx, &maxx, &miny, &maxy, &advance) == 0)
            ems = advance * kEmojiEms / kEmojiBitmapHeight;
    } else if (TTF_Font* f = Text(bold, kMeasurePixels)) {
        if (c == U'\t') c = U' ';
        if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) == 0) ems = float(advance) / kMeasurePixels;
    }
    cache[c] = ems;
    return ems;
}

}  // namespace eng::text
