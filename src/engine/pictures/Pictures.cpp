#include "engine/pictures/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/text/Fonts.h"

namespace eng {

// The changes remembered for ChangedSince: a panel's few pictures made at a tap.
constexpr std::size_t kChangesKept = 32;

void Pictures::Put(std::string name, PictureSource s)
{
    ++version_;
    if (lastChanges_.size() == kChangesKept) lastChanges_.erase(lastChanges_.begin());
    lastChanges_.emplace_back(version_, name);
    sources_[std::move(name)] = std::move(s);
}

bool Pictures::ChangedSince(std::uint64_t version, std::vector<std::string>& names) const
{
    names.clear();
    if (version >= version_) return true;
    if (lastChanges_.empty() || lastChanges_.front().first > version + 1) return false;
    for (const auto& [at, name] : lastChanges_)
        if (at > version) names.push_back(name);
    return true;
}

void Pictures::AddPainter(std::string name, int width, int height, Painter paint, PictureStore store)
{
    Put(std::move(name), {PictureSource::Kind::Drawn, width, height, std::move(paint), {}, store});
}

void Pictures::AddSvg(std::string name, std::string svg, int width, int height)
{
    Put(std::move(name), {PictureSource::Kind::Svg, width, height, {}, std::move(svg), PictureStore::Exact});
}

void Pictures::AddEmoji(std::string name, std::string emoji, int size)
{
    Put(std::move(name), {PictureSource::Kind::Emoji, size, size, {}, std::move(emoji), PictureStore::Exact});
}

// The pointer leads into the registry, not to a copy; null when the name is unknown.
const PictureSource* Pictures::Find(const std::string& name) const
{
    auto it = sources_.find(name);
    return it == sources_.end() ? nullptr : &it->second;
}

std::vector<std::string> Pictures::Names() const
{
    std::vector<std::string> out;
    for (const auto& [name, s] : sources_) out.push_back(name);
    return out;
}

namespace {

// Always converts into a surface of its own, so s stays the caller's to free on success and on
// failure.
bool FromSurface(SDL_Surface* s, PictureImage& out)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    out.width * 4, &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// The emoji bitmap, fitted inside size x size and centred.
bool MakeEmoji(const PictureSource& src, text::FontSet* fonts, PictureImage& out, std::string& error)
{
    // A null font set ends in the same error as a set without an emoji font.
    TTF_Font* font = fonts ? fonts->Emoji() : nullptr;
    if (!font) {
        error = "no colour emoji font (install the Debian package fonts-noto-color-emoji)";
        return false;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, src.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        error = std::string("emoji: ") + TTF_GetError();
        return false;
    }
    PictureImage glyph;
    const bool ok = FromSurface(s, glyph);
    SDL_FreeSurface(s);
    if (!ok) {
        error = SDL_GetError();
        return false;
    }
    const int w = std::max(src.width, 1), h = std::max(src.height, 1);
    // The smaller ratio keeps the proportions and fits both sides. A 136 x 128 glyph in a 64
    // square gets k of about 0.47 and becomes 64 x 60, with 2 clear rows above and below.
    const float k = std::min(float(w) / glyph.width, float(h) / glyph.height);
    const int sw = std::max(1, int(std::lround(glyph.width * k))), sh = std::max(1, int(std::lround(glyph.height * k)));
    PictureImage scaled = ScaleImage(glyph, sw, sh);
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Neither offset can be negative, since sw and sh do not exceed w and h; the row copy below
    // relies on that. An odd leftover pixel goes to the right or bottom.
    const int ox = (w - sw) / 2, oy = (h - sh) / 2;
    for (int y = 0; y < sh; ++y)
        std::copy_n(&scaled.rgba[static_cast<std::size_t>(y) * sw * 4], sw * 4,
                    &out.rgba[(static_cast<std::size_t>(y + oy) * w + ox) * 4]);
    return true;
}

}  // namespace

bool MakePicture(const PictureSource& src, text::FontSet* fonts, PictureImage& out, std::string& error)
{
    switch (src.kind) {
    case PictureSource::Kind::Drawn: {
        PixelCanvas canvas(src.width, src.height);
        // A source without a painter still succeeds, with the canvas as constructed.
        if (src.paint) src.paint(canvas);
        out = {canvas.Width(), canvas.Height(), canvas.Bytes()};
        return true;
    }
    case PictureSource::Kind::Svg: {
        // The stream reads src.text in place without copying it, so the text must stay unchanged
        // until the close.
        SDL_RWops* rw = SDL_RWFromConstMem(src.text.data(), static_cast<int>(src.text.size()));
        // Unless both sides are positive, the SVG is rasterised at the size it declares itself.
        SDL_Surface* s = src.width > 0 && src.height > 0 ? IMG_LoadSizedSVG_RW(rw, src.width, src.height) : IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        if (!s) {
            error = std::string("SVG: ") + IMG_GetError();
            return false;
        }
        const bool ok = FromSurface(s, out);
        SDL_FreeSurface(s);
        if (!ok) error = SDL_GetError();
        return ok;
    }
    case PictureSource::Kind::Emoji:
        return MakeEmoji(src, fonts, out, error);
    }
    return false;
}

// Works in straight alpha at both ends but averages premultiplied colour. An empty source gives a
// fully transparent picture of the requested size.
PictureImage ScaleImage(const PictureImage& in, int width, int height)
{
    PictureImage out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    if (in.width <= 0 || in.height <= 0 || width <= 0 || height <= 0) return out;
    const float sx = float(in.width) / width, sy = float(in.height) / height;
    auto px = [&](int x, int y) { return &in.rgba[(static_cast<std::size_t>(y) * in.width + x) * 4]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0, n = 0;
            auto take = [&](int ix, int iy, float w) {
                const std::uint8_t* p = px(std::clamp(ix, 0, in.width - 1), std::clamp(iy, 0, in.height - 1));
                // Colour is weighted by alpha so that clear pixels do not darken edges: opaque red
                // averaged with a transparent pixel stays at red 255, with alpha 128.
                const float pa = p[3] / 255.f * w;
                r += p[0] * pa;
                g += p[1] * pa;
                b += p[2] * pa;
                a += pa;
                n += w;
            };
            // A picture that shrinks along one side and grows along the other takes the bilinear
            // branch.
            if (sx >= 1 && sy >= 1) {
                // Shrinking: the average of the source pixels under this one.
                const int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
                // The ranges meet without overlap: 5 rows shrunk to 2 have sy 2.5, so the first
                // takes rows 0-1 and the second rows 2-4.
                const int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
                for (int iy = y0; iy < y1; ++iy)
                    for (int ix = x0; ix < x1; ++ix) take(ix, iy, 1);
            } else {
                // Maps pixel centre to pixel centre. Going from 2 pixels to 4, x = 1 lands on 0.25
                // and mixes three quarters of the first with a quarter of the second.
                const float fx = (x + 0.5f) * sx - 0.5f, fy = (y + 0.5f) * sy - 0.5f;
                // floor, not a plain cast: x = 0 in that example lands on -0.25, and truncating to
                // 0 would make tx negative. The index -1 is clamped in take, which repeats the
                // edge pixel.
                const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                const float tx = fx - ix, ty = fy - iy;
                take(ix, iy, (1 - tx) * (1 - ty));
                take(ix + 1, iy, tx * (1 - ty));
                take(ix, iy + 1, (1 - tx) * ty);
                take(ix + 1, iy + 1, tx * ty);
            }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Dividing by the summed alpha undoes the premultiplying; with no alpha at all the
            // colour stays 0.
            if (a > 0) {
                o[0] = static_cast<std::uint8_t>(std::lround(r / a));
                o[1] = static_cast<std::uint8_t>(std::lround(g / a));
                o[2] = static_cast<std::uint8_t>(std::lround(b / a));
            }
            // Alpha is averaged over the whole weight n, clear pixels included; the cap stops
            // float rounding from passing 255 and wrapping in the byte.
            o[3] = static_cast<std::uint8_t>(std::lround(n > 0 ? std::min(255.f, a / n * 255) : 0));
        }
    return out;
}

}  // namespace eng
