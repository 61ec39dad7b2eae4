#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "engine/pictures/Pictures.h"

namespace eng::render {

namespace {

constexpr Color kNoCameraBackground = Color::Rgb255(20, 16, 14);
constexpr float kPressedScale = 0.96f;
constexpr Color kPressedTint{0.82f, 0.82f, 0.82f, 1};
constexpr Color kDisabledTint{0.55f, 0.55f, 0.55f, 1};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Texture* TextureOf(SDL_Renderer* r, int w, int h, const std::uint8_t* rgba)
{
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void Tint(SDL_Texture* t, Color c)
{
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

std::string StyleKey(int w, int h, const RoundRectStyle& s)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%02x%02x%02x%02x|%02x%02x%02x%02x|%02x%02x%02x%02x", w, h,
                  int(std::lround(s.radius * 4)), int(std::lround(s.borderWidth * 4)), Byte(s.fill.r), Byte(s.fill.g),
                  Byte(s.fill.b), Byte(s.fill.a), Byte(s.fillBottom.r), Byte(s.fillBottom.g), Byte(s.fillBottom.b),
                  Byte(s.fillBottom.a), Byte(s.border.r), Byte(s.border.g), Byte(s.border.b), Byte(s.border.a));
    return buf;
}

// Where a transformed canvas rectangle lands in output pixels: its centre and size.
struct Placed {
    Vec2 centre;
    Vec2 size;
    float angle;
    bool rotated;
};

Placed Place(const Rect& frame, const Affine& x, const Letterbox& box)
{
    return {box.ToPixels(x.Apply(frame.Center())), {frame.w * x.ScaleX() * box.scale, frame.h * x.ScaleY() * box.scale},
            x.AngleDegrees(), x.Rotated()};
}

// Whole output pixels for an upright rectangle, so edges meet the pixel grid.
SDL_Rect Snap(const Placed& p)
{
    const int x0 = int(std::lround(p.centre.x - p.size.x / 2)), y0 = int(std::lround(p.centre.y - p.size.y / 2));
    const int x1 = int(std::lround(p.centre.x + p.size.x / 2)), y1 = int(std::lround(p.centre.y + p.size.y / 2));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Rect LayoutRect(const SceneObject& o, const Rect& pr)
{
    const Layout& l = o.GetLayout();
    const Vec2 pos = o.LocalPosition();
    const float ax0 = pr.x + l.anchorMin.x * pr.w, ay0 = pr.y + l.anchorMin.y * pr.h;
    const float ax1 = pr.x + l.anchorMax.x * pr.w, ay1 = pr.y + l.anchorMax.y * pr.h;
    const float w = (ax1 - ax0) + l.size.x, h = (ay1 - ay0) + l.size.y;
    const float px = ax0 + (ax1 - ax0) * l.pivot.x + pos.x;
    const float py = ay0 + (ay1 - ay0) * l.pivot.y + pos.y;
    return {px - l.pivot.x * w, py - l.pivot.y * h, w, h};
}

Graphics::Graphics(SDL_Renderer* renderer, text::FontSet& fonts, Pictures& pictures)
    : renderer_(renderer), pictures_(pictures), fonts_(fonts), text_(renderer, fonts), shapes_(120, 400),
      pictureTextures_(1800, 400)
{
    const std::uint8_t white[4 * 4 * 4] = {
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    white_ = TextureOf(renderer_, 4, 4, white);
    SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);
    // A missing picture shows as a loud magenta and black chequer.
    PixelCanvas miss(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            miss.Set(x, y, ((x / 8 + y / 8) % 2) ? Color::Rgb255(255, 0, 200) : Color::Rgb255(20, 0, 20));
    missing_ = TextureOf(renderer_, 32, 32, miss.Bytes().data());
    SDL_SetTextureScaleMode(missing_, SDL_ScaleModeNearest);
}

Graphics::~Graphics()
{
    shapes_.Clear();
    pictureTextures_.Clear();
    if (white_) SDL_DestroyTexture(white_);
    if (missing_) SDL_DestroyTexture(missing_);
}

void Graphics::EndFrame()
{
    text_.EndFrame();
    shapes_.EndFrame();
    pictureTextures_.EndFrame();
    pictureSpentMs_ = 0;
}

void Graphics::PushClip(const Rect& r, const Affine& x)
{
    // The upright bounds of the (possibly turned) rectangle, in output pixels.
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        const Vec2 p = box_.ToPixels(x.Apply(c));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Rect clip{std::round(x0), std::round(y0), std::round(x1) - std::round(x0), std::round(y1) - std::round(y0)};
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        const float nx0 = std::max(clip.x, o.x), ny0 = std::max(clip.y, o.y);
        const float nx1 = std::min(clip.x + clip.w, o.x + o.w), ny1 = std::min(clip.y + clip.h, o.y + o.h);
        clip = {nx0, ny0, std::max(0.f, nx1 - nx0), std::max(0.f, ny1 - ny0)};
    }
    clips_.push_back(clip);
    const SDL_Rect sr{int(clip.x), int(clip.y), std::max(1, int(clip.w)), std::max(1, int(clip.h))};
    SDL_RenderSetClipRect(renderer_, &sr);
}

void Graphics::PopClip()
{
    clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    const SDL_Rect sr{int(c.x), int(c.y), std::max(1, int(c.w)), std::max(1, int(c.h))};
    SDL_RenderSetClipRect(renderer_, &sr);
}

void Graphics::DrawTexture(SDL_Texture* tex, const Rect* src, const Rect& frame, const Affine& xform, Color tint)
{
    const Placed p = Place(frame, xform, box_);
    if (p.size.x <= 0 || p.size.y <= 0) return;
    Tint(tex, tint);
    SDL_Rect srcRect;
    if (src) srcRect = {int(std::lround(src->x)), int(std::lround(src->y)), int(std::lround(src->w)), int(std::lround(src->h))};
    if (!p.rotated) {
        const SDL_Rect dst = Snap(p);
        SDL_RenderCopy(renderer_, tex, src ? &srcRect : nullptr, &dst);
    } else {
        const SDL_FRect dst{p.centre.x - p.size.x / 2, p.centre.y - p.size.y / 2, p.size.x, p.size.y};
        SDL_RenderCopyExF(renderer_, tex, src ? &srcRect : nullptr, &dst, -p.angle, nullptr, SDL_FLIP_NONE);
    }
}

void Graphics::FillRect(const Rect& frame, const Affine& xform, Color color)
{
    if (color.a <= 0 || !white_) return;
    const Rect inner{1, 1, 2, 2};  // the middle of the white square: no filtered edge
    DrawTexture(white_, &inner, frame, xform, color);
}

void Graphics::FillRoundRect(const Rect& frame, const Affine& xform, RoundRectStyle style, Color tint)
{
    const Placed p = Place(frame, xform, box_);
    const int w = p.rotated ? int(std::lround(p.size.x)) : Snap(p).w;
    const int h = p.rotated ? int(std::lround(p.size.y)) : Snap(p).h;
    if (w <= 0 || h <= 0) return;
    const float k = box_.scale * xform.Scale();
    style.radius *= k;
    style.borderWidth *= k;
    const bool visible = style.fill.a > 0 || (style.borderWidth > 0 && style.border.a > 0) || style.fillBottom.a > 0;
    if (!visible || tint.a <= 0) return;
    const std::string key = StyleKey(w, h, style);
    CachedTexture* t = shapes_.Find(key);
    if (!t) {
        const auto px = RasterRoundRect(w, h, style);
        t = &shapes_.Put(key, {TextureOf(renderer_, w, h, px.data()), w, h});
    }
    if (t->texture) DrawTexture(t->texture, nullptr, frame, xform, tint);
}

CachedTexture* Graphics::PictureTexture(const std::string& name)
{
    if (CachedTexture* hit = pictureTextures_.Find(name)) return hit;
    const PictureSource* src = pictures_.Find(name);
    if (!src) {
        if (reported_.insert(name).second) log::Error("no picture is registered under the name \"" + name + "\"");
        return nullptr;
    }
    if (pictureBudgetMs_ >= 0 && pictureSpentMs_ > pictureBudgetMs_) {
        complete_ = false;
        return nullptr;  // next frame
    }
    const auto start = std::chrono::steady_clock::now();
    PictureImage img;
    std::string error;
    CachedTexture entry;
    if (MakePicture(*src, &fonts_, img, error)) {
        entry = {TextureOf(renderer_, img.width, img.height, img.rgba.data()), img.width, img.height};
    } else if (reported_.insert(name).second) {
        log::Error("the picture \"" + name + "\" could not be made: " + error);
    }
    pictureSpentMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return &pictureTextures_.Put(name, entry);
}

void Graphics::DrawPicture(const std::string& name, const Rect& frame, const Affine& xform, Color tint, bool preserveAspect,
                           const Rect& uv)
{
    if (tint.a <= 0) return;
    const PictureSource* known = pictures_.Find(name);
    CachedTexture* t = PictureTexture(name);
    if (!t) {
        if (!known) DrawTexture(missing_, nullptr, frame, xform, kWhite);
        return;
    }
    if (!t->texture) {
        DrawTexture(missing_, nullptr, frame, xform, kWhite);
        return;
    }
    const Rect src{uv.x * t->width, uv.y * t->height, uv.w * t->width, uv.h * t->height};
    Rect dst = frame;
    if (preserveAspect && src.w > 0 && src.h > 0 && frame.w > 0 && frame.h > 0) {
        const float k = std::min(frame.w / src.w, frame.h / src.h);
        const Vec2 c = frame.Center();
        dst = {c.x - src.w * k / 2, c.y - src.h * k / 2, src.w * k, src.h * k};
    }
    DrawTexture(t->texture, &src, dst, xform, tint);
}

void Graphics::DrawComponents(SceneObject& o, const Rect& r, const Affine& x, Color tint)
{
    for (const auto& c : o.Components()) {
        Component* comp = c.get();
        if (auto* rr = dynamic_cast<RoundRect*>(comp)) {
            FillRoundRect(r, x, {rr->radius, rr->borderWidth, rr->fill, rr->fillBottom, rr->border}, tint);
        } else if (auto* img = dynamic_cast<Image*>(comp)) {
            const Color c2 = Times(img->color, tint);
            if (img->picture.empty()) FillRect(r, x, c2);
            else DrawPicture(img->picture, r, x, c2, img->preserveAspect, img->uv);
        } else if (auto* bar = dynamic_cast<Bar*>(comp)) {
            const float radius = std::min(bar->radius, r.h / 2);
            FillRoundRect(r, x, {radius, 0, bar->back}, tint);
            const float f = std::clamp(bar->fraction, 0.f, 1.f);
            if (f > 0) FillRoundRect({r.x, r.y, r.w * f, r.h}, x, {std::min(radius, r.w * f / 2), 0, bar->fillColor}, tint);
        } else if (auto* s = dynamic_cast<Slider*>(comp)) {
            const float span = s->maxValue - s->minValue;
            const float f = span != 0 ? std::clamp((s->value - s->minValue) / span, 0.f, 1.f) : 0;
            const float th = r.h * 0.34f;
            const Rect track{r.x, r.y + (r.h - th) / 2, r.w, th};
            const Color t2 = s->interactable ? tint : Times(tint, kDisabledTint);
            FillRoundRect(track, x, {th / 2, 0, s->track}, t2);
            if (f > 0) FillRoundRect({track.x, track.y, track.w * f, th}, x, {th / 2, 0, s->fillColor}, t2);
            const float d = r.h * 0.9f;
            const Rect knob{r.x + r.w * f - d / 2, r.y + (r.h - d) / 2, d, d};
            FillRoundRect(knob, x, {d / 2, d * 0.08f, s->knob, kClear, Color{0, 0, 0, 0.35f}}, t2);
        } else if (auto* l = dynamic_cast<Label*>(comp)) {
            text_.Draw(*l, r, x, box_, tint);
        }
    }
}

void Graphics::DrawWorldObject(SceneObject& o)
{
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (o.Parent()) {
        // The camera already placed it: positions and sizes come from the world.
        const Rect r = o.CanvasRect();
        const Vec2 pivot{r.x + r.w * o.GetLayout().pivot.x, r.y + r.h * (1 - o.GetLayout().pivot.y)};
        DrawComponents(o, r, Affine::About(pivot, o.WorldRotation(), {1, 1}), kWhite);
    }
    auto children = o.Children();
    for (auto& c : children) DrawWorldObject(*c);
}

void Graphics::DrawCanvasObject(SceneObject& o, const Rect& parentRect, const Affine& parentX, Color tint)
{
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    const Rect r = o.Parent() ? LayoutRect(o, parentRect) : Rect{0, 0, kCanvasWidth, kCanvasHeight};
    Vec2 scale = o.LocalScale();
    if (auto* b = o.Get<Button>()) {
        if (b->pressed && b->interactable) {
            scale = scale * kPressedScale;
            tint = Times(tint, kPressedTint);
        } else if (!b->interactable) {
            tint = Times(tint, kDisabledTint);
        }
    }
    const Vec2 pivot{r.x + r.w * o.GetLayout().pivot.x, r.y + r.h * o.GetLayout().pivot.y};
    const Affine x = parentX.Then(Affine::About(pivot, o.LocalRotation(), scale));
    DrawComponents(o, r, x, tint);
    const bool clip = o.Get<ScrollView>() != nullptr;
    if (clip) PushClip(r, x);
    auto children = o.Children();
    for (auto& c : children) DrawCanvasObject(*c, r, x, tint);
    if (clip) PopClip();
}

void Graphics::DrawScene(Scene& scene, const Letterbox& box)
{
    box_ = box;
    if (pictures_.Version() != picturesVersion_) {
        // A picture was added or replaced: what was made from the old one is stale.
        picturesVersion_ = pictures_.Version();
        pictureTextures_.Clear();
        reported_.clear();
    }
    clips_.clear();
    complete_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Nothing is drawn on the bars beside the canvas.
    PushClip({0, 0, kCanvasWidth, kCanvasHeight}, {});
    const Camera* cam = scene.Find<Camera>();
    const Color bg = cam ? cam->background : kNoCameraBackground;
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    const SDL_Rect canvas = Snap(Place({0, 0, kCanvasWidth, kCanvasHeight}, {}, box_));
    SDL_RenderFillRect(renderer_, &canvas);
    DrawWorldObject(scene.World());
    DrawCanvasObject(scene.Canvas(), {0, 0, kCanvasWidth, kCanvasHeight}, {}, kWhite);
    PopClip();
}

void Graphics::DrawPictureSheet(const Letterbox& box)
{
    box_ = box;
    if (pictures_.Version() != picturesVersion_) {
        picturesVersion_ = pictures_.Version();
        pictureTextures_.Clear();
        reported_.clear();
    }
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    PushClip({0, 0, kCanvasWidth, kCanvasHeight}, {});
    FillRect({0, 0, kCanvasWidth, kCanvasHeight}, {}, Color::Rgb255(60, 56, 52));
    const auto names = pictures_.Names();
    // As few columns as let every picture fit on the one sheet.
    int columns = 4, rows = 1;
    for (;; ++columns) {
        rows = std::max(1, static_cast<int>(kCanvasHeight / (kCanvasWidth / columns * 1.25f)));
        if (std::size_t(columns * rows) >= names.size() || columns >= 24) break;
    }
    const float cell = kCanvasWidth / columns;
    Label caption;
    caption.fontSize = cell * 0.11f;
    caption.align = Align::Center;
    caption.valign = VAlign::Top;
    for (std::size_t i = 0; i < names.size() && i < std::size_t(columns * rows); ++i) {
        const float x = (i % columns) * cell, y = (i / columns) * cell * 1.25f;
        FillRoundRect({x + 6, y + 6, cell - 12, cell * 1.25f - 12}, {}, {12, 0, Color::Rgb255(36, 32, 30)}, kWhite);
        DrawPicture(names[i], {x + cell * 0.12f, y + cell * 0.1f, cell * 0.76f, cell * 0.76f}, {}, kWhite, true, {0, 0, 1, 1});
        caption.text = names[i];
        text_.Draw(caption, {x + 8, y + cell * 0.92f, cell - 16, cell * 0.3f}, {}, box_);
    }
    PopClip();
}

}  // namespace eng::render
