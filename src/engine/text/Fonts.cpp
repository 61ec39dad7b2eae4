/*
 * Opens the faces text is drawn and measured with, and tells which face a character needs and how
 * wide it is in ems. A file's bytes are loaded once by path and shared by the faces opened on
 * them, so they must outlive those faces. Text keeps a small set of faces, least recently used
 * closed first, and resizes one in place when another size is asked for. UsesEmoji and Advance
 * measure through a key of their own in that set and cache their answers.
 */
#include "engine/text/Fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/Log.h"

namespace eng::text {

namespace {
// A pointer from Text may be closed by later Text calls once this many other keys have been used,
// so it should not be kept for long.
constexpr std::size_t kMaxOpenFaces = 8;
constexpr int kMeasurePixels = 64;  // the size advances are measured at

bool ZeroWidth(char32_t c) { return c == 0x200d || c == 0x200b || (c >= 0xfe00 && c <= 0xfe0f) || c == 0x20e3; }
}  // namespace

std::unique_ptr<FontBytes> FontBytes::Read(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<FontBytes> b(new FontBytes);
    struct stat st {};
    // Open passes the size to SDL as an int, hence the upper limit; an empty file is refused
    // because mmap cannot map zero bytes.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > INT_MAX) {
        error = path + ": not a font file";
        ::close(fd);
        return nullptr;
    }
    b->size_ = static_cast<std::size_t>(st.st_size);
#ifndef __EMSCRIPTEN__
    // (A browser's files are in memory already: mapping one would only copy it.)
    if (void* m = ::mmap(nullptr, b->size_, PROT_READ, MAP_PRIVATE, fd, 0); m != MAP_FAILED) {
        // The mapping stays valid after the descriptor is closed.
        b->data_ = static_cast<const unsigned char*>(m);
        b->mapped_ = true;
        ::close(fd);
        return b;
    }
#endif
    b->copy_.reset(new unsigned char[b->size_]);
    std::size_t got = 0;
    // One read may return less than asked, so this goes on until the size from fstat is reached.
    // An interrupted read is tried again; zero bytes means the file ended early.
    while (got < b->size_) {
        const ssize_t n = ::read(fd, b->copy_.get() + got, b->size_ - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = path + ": " + (n < 0 ? std::strerror(errno) : "shorter than its size");
            ::close(fd);
            return nullptr;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    b->data_ = b->copy_.get();
    return b;
}

FontBytes::~FontBytes()
{
    // Copied bytes are freed by copy_; only a mapping must be given back by hand.
    if (mapped_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

TTF_Font* FontBytes::Open(int pixels, long index) const
{
    SDL_RWops* rw = SDL_RWFromConstMem(data_, static_cast<int>(size_));
    if (!rw) return nullptr;
    return TTF_OpenFontIndexRW(rw, 1, pixels, index);  // the face closes the view with itself
}

FontSet::FontSet(FontFiles files) : files_(std::move(files))
{
    if (!TTF_WasInit() && TTF_Init() != 0) log::Error(std::string("SDL_ttf would not start: ") + TTF_GetError());
}

FontSet::~FontSet()
{
    // Faces are closed here, before the members are destroyed, because they still read from
    // bytes_.
    for (auto& [key, o] : open_) TTF_CloseFont(o.font);
    if (emoji_) TTF_CloseFont(emoji_);
}

const FontBytes* FontSet::Bytes(const FontFile& file, std::string& error)
{
    auto it = bytes_.find(file.path);
    // A failed read is stored as a null entry, so the file is not tried again and later calls get
    // the shorter message below.
    if (it == bytes_.end()) it = bytes_.emplace(file.path, FontBytes::Read(file.path, error)).first;
    else if (!it->second) error = file.path + ": could not be read";
    return it->second.get();
}

TTF_Font* FontSet::OpenText(bool bold, int pixels, int outline)
{
    const FontFile& f = bold ? files_.bold : files_.regular;
    std::string why;
    const FontBytes* bytes = Bytes(f, why);
    TTF_Font* font = bytes ? bytes->Open(pixels, f.index) : nullptr;
    if (!font) {
        if (!failureLogged_) log::Error("cannot open the font " + f.path + ": " + (bytes ? TTF_GetError() : why));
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
    // Size enters the key only as "is it the measuring size". Drawing at 30 and then 48 pixels
    // resizes one face, while a measurement at 64 in between leaves that face alone.
    const Key key{bold, outline, pixels == kMeasurePixels};
    if (auto it = open_.find(key); it != open_.end()) {
        // splice moves the list node itself, so the iterator stored in the entry stays valid.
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
    // The new key is at the front, so opening a ninth face closes the one unused longest, not the
    // one about to be returned.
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
        // Set before the attempt, so a face that fails to open is neither retried nor logged
        // again.
        emojiTried_ = true;
        if (!files_.emoji.path.empty()) {
            // A bitmap face: any size asked for gives its one strike.
            std::string why;
            const FontBytes* bytes = Bytes(files_.emoji, why);
            emoji_ = bytes ? bytes->Open(109, files_.emoji.index) : nullptr;
            if (!emoji_) log::Error("cannot open the emoji font " + files_.emoji.path + ": " + (bytes ? TTF_GetError() : why));
        }
    }
    return emoji_;
}

bool FontSet::UsesEmoji(char32_t c)
{
    if (c < 0x2000 || ZeroWidth(c)) return false;
    if (auto it = usesEmoji_.find(c); it != usesEmoji_.end()) return it->second;
    bool emoji = false;
    // The regular face decides for both weights, so a character cannot switch to emoji just
    // because the text is bold.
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
        // Scales the bitmap's advance as RenderLine scales its picture: 136 pixels gives 136 *
        // 1.08 / 128 = 1.1475 ems. If the metrics fail, the width stays 0.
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
