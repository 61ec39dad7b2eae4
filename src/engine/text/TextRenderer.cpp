/*
 * Draws labels by turning each laid-out line into a texture and placing it by its baseline. Draw
 * breaks the text with Layout in canvas units, gets a texture for each non-empty line from Line,
 * and copies it to the draw list when one is set, else straight to the renderer. Line calls
 * RenderLine only when its cache has no match, and RenderLine joins text and emoji runs with their
 * outline and shadow. Layouts and textures are cached apart, so a new window size makes new
 * textures but keeps the line breaks. EndFrame ages both caches and belongs after the frame's
 * drawing.
 */
#include "engine/text/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/pictures/PixelCanvas.h"
#include "engine/pictures/Pictures.h"

namespace eng::text {

namespace {

// Lines are let go when the budget the window's size gives them is full (least
// recently drawn first), or after ten minutes unseen: a scene visited again finds
// its lines made.
constexpr long long kKeepLineFrames = 60 * 60 * 10;
constexpr std::size_t kMaxLines = 600;
constexpr long long kKeepLayoutFrames = 120;

// Alpha is fixed at 255 because opacity is applied when the texture is copied. Clamping comes
// first, as a value outside 0 to 1 would not fit a byte; 0.5 becomes 128.
SDL_Color Sdl(Color c)
{
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// Keys are built for every line drawn, each frame: raw bytes, not formatted text.
template <class T>
void Append(std::string& key, const T& value)
{
    // Meant for fixed-size values without padding. Each field then has a fixed place in the key,
    // and with the text appended last two different sets of fields cannot run together into the
    // same key.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Uses the rounded bytes, so colours that would render alike share a key. Alpha is left out, as it
// does not change the rendered line.
void AppendColor(std::string& key, Color c)
{
    const SDL_Color s = Sdl(c);
    key.push_back(char(s.r));
    key.push_back(char(s.g));
    key.push_back(char(s.b));
}

// Neighbouring characters drawn with the same face.
struct Run {
    std::string text;
    bool emoji = false;
};

// Starts a new run whenever the face changes: a letter, an emoji and a letter give three runs.
// Keeping joiners in the emoji's run lets the font see the whole sequence when it is rendered.
std::vector<Run> SplitRuns(const std::string& line, FontSet& fonts)
{
    std::vector<Run> runs;
    for (char32_t c : DecodeUtf8(line)) {
        // Joiners and variation selectors stay with the run they follow.
        const bool emoji = (c == 0x200d || (c >= 0xfe00 && c <= 0xfe0f)) && !runs.empty() ? runs.back().emoji : fonts.UsesEmoji(c);
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({{}, emoji});
        AppendUtf8(runs.back().text, c);
    }
    return runs;
}

// Lays a rendered surface over the canvas at (x, y); with `color` set, every pixel
// takes that colour and keeps only its coverage (shadows).
void Over(PixelCanvas& canvas, SDL_Surface* s, int x, int y, const Color* color = nullptr, float alpha = 1)
{
    // Works on a converted copy, so the bytes below are in R, G, B, A order whatever format
    // SDL_ttf returned; the caller still owns s.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int j = 0; j < rgba->h; ++j) {
        // Rows are found by pitch, which may be larger than width * 4.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(j) * rgba->pitch;
        for (int i = 0; i < rgba->w; ++i) {
            const Uint8* p = row + i * 4;
            if (p[3] == 0) continue;
            const Color c = color ? *color : Color::Rgb255(p[0], p[1], p[2]);
            // Coverage scales the opacity: a pixel with alpha 128 in a 0.6 shadow is blended at
            // about 0.3.
            canvas.Blend(x + i, y + j, c, p[3] / 255.f * alpha);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// Copies the image into a new surface that the caller must free, or returns nullptr. Rows are
// copied one at a time because the surface's pitch may differ from the image's.
SDL_Surface* SurfaceOf(const PictureImage& img)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&img.rgba[static_cast<std::size_t>(y) * img.width * 4], img.width * 4,
                    static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch);
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace

// The font set is held by reference, as it cannot be copied, and so must outlive this renderer.
TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), fonts_(fonts), lines_(kKeepLineFrames, kMaxLines)
{
}

// Breaks text into lines, or returns the breaks found earlier. Size and width are in canvas units
// and no pixel size enters the key. The result belongs to the cache, and EndFrame may erase it
// once it has gone unused long enough.
const std::vector<LaidLine>& TextRenderer::Layout(const std::string& text, float fontSize, bool bold, float width)
{
    std::string key;
    key.reserve(12 + text.size());
    // Rounding to integers gives sizes that differ only by float noise the same key: 24.5 becomes
    // 24500.
    Append(key, std::int32_t(std::lround(fontSize * 1000)));
    Append(key, std::int32_t(std::lround(width * 100)));
    key.push_back(bold ? '1' : '0');
    key += text;
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        LayoutEntry e;
        // Advance answers in ems, so multiplying by the font size gives the units of width.
        e.lines = BreakLines(text, width, [&](char32_t c) { return fonts_.Advance(c, bold) * fontSize; });
        it = layouts_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.lines;
}

// Renders one line to a new surface the caller frees, or returns nullptr. originX and baseline
// receive the point in that surface where the pen starts, which Draw puts on the label's baseline.
SDL_Surface* TextRenderer::RenderLine(const std::string& text, const LineLook& look, float& originX, float& baseline)
{
    TTF_Font* font = fonts_.Text(look.bold, look.pixels);
    if (!font) return nullptr;
    // SplitRuns may ask for the measuring face, but that has its own key, so `font` keeps the size
    // set above.
    const std::vector<Run> runs = SplitRuns(text, fonts_);
    // One run of text without effects needs no composing, so SDL_ttf's surface is returned as it
    // is.
    const bool plain = look.outline == 0 && look.shadow == 0 && runs.size() == 1 && !runs[0].emoji;
    if (plain) {
        originX = 0;
        baseline = static_cast<float>(TTF_FontAscent(font));
        return TTF_RenderUTF8_Blended(font, text.c_str(), Sdl(look.color));
    }

    // Each run rendered on its own, then laid side by side on one baseline.
    struct Piece {
        SDL_Surface* fill = nullptr;
        SDL_Surface* outline = nullptr;
        int ascent = 0;
        int advance = 0;
    };
    std::vector<Piece> pieces;
    TTF_Font* outlined = look.outline > 0 ? fonts_.Text(look.bold, look.pixels, look.outline) : nullptr;
    // The text face sets the least height, so a line has room for its ascent and descent whatever
    // its letters; taller emoji can only enlarge it.
    int ascent = TTF_FontAscent(font), descent = TTF_FontHeight(font) - TTF_FontAscent(font);
    for (const Run& r : runs) {
        Piece p;
        if (r.emoji && fonts_.Emoji()) {
            TTF_Font* e = fonts_.Emoji();
            SDL_Surface* big = TTF_RenderUTF8_Blended(e, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (big) {
                // The same ratio as in Advance, so drawn and measured widths agree. At 40 pixels k
                // is 40 * 1.08 / 128 = 0.3375, and a bitmap 136 wide becomes 46.
                const float k = look.pixels * FontSet::kEmojiEms / FontSet::kEmojiBitmapHeight;
                PictureImage src;
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(big, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(big);
                if (conv) {
                    src.width = conv->w;
                    src.height = conv->h;
                    src.rgba.resize(static_cast<std::size_t>(conv->w) * conv->h * 4);
                    SDL_LockSurface(conv);
                    for (int y = 0; y < conv->h; ++y)
                        std::copy_n(static_cast<const Uint8*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                                    conv->w * 4, &src.rgba[static_cast<std::size_t>(y) * conv->w * 4]);
                    SDL_UnlockSurface(conv);
                    SDL_FreeSurface(conv);
                    // At least one pixel each way, since a very small label could round to an
                    // empty image.
                    const int w = std::max(1, int(std::lround(src.width * k))), h = std::max(1, int(std::lround(src.height * k)));
                    p.fill = SurfaceOf(ScaleImage(src, w, h));
                    p.ascent = int(std::lround(TTF_FontAscent(e) * k));
                    p.advance = w;
                }
            }
        } else {
            p.fill = TTF_RenderUTF8_Blended(font, r.text.c_str(), Sdl(look.color));
            if (outlined) p.outline = TTF_RenderUTF8_Blended(outlined, r.text.c_str(), Sdl(look.outlineColor));
            p.ascent = TTF_FontAscent(font);
            int w = 0, h = 0;
            TTF_SizeUTF8(font, r.text.c_str(), &w, &h);
            // If rendering failed, the measured width still holds the place, so the following runs
            // do not move.
            p.advance = p.fill ? p.fill->w : w;
        }
        if (p.fill) {
            ascent = std::max(ascent, p.ascent);
            descent = std::max(descent, p.fill->h - p.ascent);
        }
        pieces.push_back(p);
    }
    // The shadow of the outline reaches furthest: with outline 3 and shadow 2 it ends 5 pixels
    // right of and below the letters. The same margin is used on all sides.
    const int pad = look.outline + look.shadow;
    int width = 0;
    for (const Piece& p : pieces) width += p.advance;
    PixelCanvas canvas(width + 2 * pad, ascent + descent + 2 * pad);
    const int base = pad + ascent;
    // Shadow under everything, then outlines, then the letters.
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass walks the pieces from the left again. Finishing a whole layer first keeps one
        // run's outline from covering its neighbour's letters.
        int x = pad;
        for (const Piece& p : pieces) {
            if (p.fill) {
                const int top = base - p.ascent;
                if (pass == 0 && look.shadow > 0) {
                    // The shadow takes the outline's colour, and an emoji's shadow is its
                    // silhouette, because Over keeps only the coverage.
                    Over(canvas, p.fill, x + look.shadow, top + look.shadow, &look.outlineColor, 0.6f);
                    if (p.outline) Over(canvas, p.outline, x - look.outline + look.shadow, top - look.outline + look.shadow, &look.outlineColor, 0.6f);
                }
                // The outlined surface is wider by the outline on every side, so it starts that
                // much further left and up to stay centred on the letters.
                if (pass == 1 && p.outline) Over(canvas, p.outline, x - look.outline, top - look.outline);
                if (pass == 2) Over(canvas, p.fill, x, top);
            }
            x += p.advance;
        }
    }
    for (Piece& p : pieces) {
        if (p.fill) SDL_FreeSurface(p.fill);
        if (p.outline) SDL_FreeSurface(p.outline);
    }
    originX = static_cast<float>(pad);
    baseline = static_cast<float>(base);
    return SurfaceOf({canvas.Width(), canvas.Height(), canvas.Bytes()});
}

// Returns the texture for a line in this look, rendering it on a miss. All that changes the pixels
// must be in the key, or a label would get another look's texture; opacity is left out, so a fade
// reuses one texture.
render::CachedTexture* TextRenderer::Line(const std::string& text, const LineLook& look)
{
    std::string key;
    key.reserve(19 + text.size());
    key.push_back(look.bold ? '1' : '0');
    Append(key, std::int32_t(look.pixels));
    AppendColor(key, look.color);
    Append(key, std::int32_t(look.outline));
    AppendColor(key, look.outlineColor);
    Append(key, std::int32_t(look.shadow));
    key += text;
    if (render::CachedTexture* hit = lines_.Find(key)) return hit;
    render::CachedTexture entry;
    SDL_Surface* s = RenderLine(text, look, entry.originX, entry.originY);
    if (s) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
        entry.width = s->w;
        entry.height = s->h;
        SDL_FreeSurface(s);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
    }
    // An entry whose texture could not be created is stored as well, and Draw skips it.
    return &lines_.Put(key, entry);
}

void TextRenderer::Draw(const Label& label, const Rect& frame, const render::Affine& xform, const render::Letterbox& box,
                        Color tint)
{
    if (label.text.empty() || label.fontSize <= 0) return;
    const float alpha = label.color.a * tint.a;
    if (alpha <= 0) return;
    // Output pixels per canvas unit where the label is.
    const float k = box.scale * xform.Scale();
    // The glyphs are rendered at their final size instead of being stretched. With font size 32
    // and k = 1.5 that is 48 pixels, an outline of 2 becomes 3, and the shadow is 48 * 0.06 =
    // 2.88, so 3. Outline and shadow never round away to nothing once asked for.
    const int pixels = std::max(1, int(std::lround(label.fontSize * k)));
    LineLook look{label.bold,
                  pixels,
                  {label.color.r * tint.r, label.color.g * tint.g, label.color.b * tint.b, 1},
                  label.outlineWidth > 0 ? std::max(1, int(std::lround(label.outlineWidth * k))) : 0,
                  label.outlineColor,
                  label.shadow ? std::max(1, int(std::lround(label.fontSize * k * 0.06f))) : 0};

    const std::vector<LaidLine>& lines = Layout(label.text, label.fontSize, label.bold, frame.w);
    // Also guards the unsigned lines.size() - 1 below, which would wrap on an empty list.
    if (lines.empty()) return;
    const float lineHeight = label.fontSize * label.lineSpacing;
    // The last line counts only its font size: three lines of size 20 with spacing 1.5 make 20 +
    // 30 * 2 = 80, so in a frame 200 high the block starts 60 down when centred and 120 when at
    // the bottom.
    const float blockHeight = label.fontSize + lineHeight * (lines.size() - 1);
    float top = frame.y;
    if (label.valign == VAlign::Middle) top = frame.y + (frame.h - blockHeight) / 2;
    if (label.valign == VAlign::Bottom) top = frame.y + frame.h - blockHeight;

    const bool rotated = xform.Rotated();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LaidLine& line = lines[i];
        // A blank line draws nothing but keeps its place, as positions come from the index i.
        if (line.text.empty()) continue;
        render::CachedTexture* tex = Line(line.text, look);
        if (!tex || !tex->texture) continue;
        float x = frame.x;
        // Alignment uses the laid-out width in canvas units, not the texture's, whose size
        // includes the outline and shadow margins.
        if (label.align == Align::Center) x = frame.x + (frame.w - line.width) / 2;
        if (label.align == Align::Right) x = frame.x + frame.w - line.width;
        const Vec2 pen{x, top + lineHeight * i + label.fontSize * kBaseline};
        const Vec2 at = box.ToPixels(xform.Apply(pen));  // the pen's point on the output
        const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
        if (list_) {
            if (!rotated) {
                list_->Copy(tex->texture, nullptr,
                            {float(std::lround(at.x - tex->originX)), float(std::lround(at.y - tex->originY)),
                             float(tex->width), float(tex->height)},
                            {255, 255, 255, a}, false);
            } else {
                // Rotation turns about the pen's point inside the texture, so that point stays at
                // `at` whatever the angle.
                const SDL_FPoint centre{tex->originX, tex->originY};
                list_->Copy(tex->texture, nullptr,
                            {at.x - tex->originX, at.y - tex->originY, float(tex->width), float(tex->height)},
                            {255, 255, 255, a}, true, -xform.AngleDegrees(), &centre);
            }
            continue;
        }
        // Set before each copy, because the cached texture may be shared by labels of different
        // opacity.
        SDL_SetTextureAlphaMod(tex->texture, a);
        if (!rotated) {
            // Whole pixels: the glyphs were rendered for exactly this grid.
            const SDL_Rect dst{int(std::lround(at.x - tex->originX)), int(std::lround(at.y - tex->originY)), tex->width,
                               tex->height};
            SDL_RenderCopy(renderer_, tex->texture, nullptr, &dst);
        } else {
            const SDL_FRect dst{at.x - tex->originX, at.y - tex->originY, float(tex->width), float(tex->height)};
            const SDL_FPoint centre{tex->originX, tex->originY};
            SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &dst, -xform.AngleDegrees(), &centre, SDL_FLIP_NONE);
        }
    }
}

// Call once a frame, after the drawing. A layout last used in frame 10 survives the call ending
// frame 130 and is erased by the one ending frame 131.
void TextRenderer::EndFrame()
{
    lines_.EndFrame();
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = frame_ - it->second.lastUsed > kKeepLayoutFrames ? layouts_.erase(it) : std::next(it);
    ++frame_;
}

}  // namespace eng::text
