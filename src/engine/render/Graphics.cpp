#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <typeinfo>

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
// Bytes of rounded shapes and of lines of text kept past a frame in a window as
// large as the canvas (in proportion to its pixels in a smaller one): what the
// town's and a mine's panels, hills and labels come to, so a scene visited again,
// or a panel opened again, finds them made, while a long tour's passing ones go,
// least recently drawn first.
constexpr double kShapeBudgetAtFullSize = 24.0 * 1024 * 1024;
constexpr double kTextBudgetAtFullSize = 8.0 * 1024 * 1024;
// A rounded shape of at least this many output pixels is drawn in pieces.
constexpr long long kSliceFrom = 256 * 256;
// Shapes not drawn for ten minutes are let go even within the budget.
constexpr long long kKeepShapeFrames = 60 * 60 * 10;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Color Tint(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A shape's key: its size and look as raw bytes (built each frame for every shape
// drawn, so without formatting).
std::string StyleKey(int w, int h, const RoundRectStyle& s)
{
    const std::int32_t head[4] = {w, h, std::int32_t(std::lround(s.radius * 4)), std::int32_t(std::lround(s.borderWidth * 4))};
    const Uint8 colours[12] = {Byte(s.fill.r),       Byte(s.fill.g),       Byte(s.fill.b),       Byte(s.fill.a),
                               Byte(s.fillBottom.r), Byte(s.fillBottom.g), Byte(s.fillBottom.b), Byte(s.fillBottom.a),
                               Byte(s.border.r),     Byte(s.border.g),     Byte(s.border.b),     Byte(s.border.a)};
    std::string key(sizeof head + sizeof colours, '\0');
    std::memcpy(key.data(), head, sizeof head);
    std::memcpy(key.data() + sizeof head, colours, sizeof colours);
    return key;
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
    : renderer_(renderer), pictures_(pictures), text_(renderer, fonts), shapes_(kKeepShapeFrames, 400),
      textures_(renderer, fonts, pictures), presenter_(renderer)
{
    const std::uint8_t white[4 * 4 * 4] = {
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxSide_ = std::min(info.max_texture_width, info.max_texture_height);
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
    if (white_) SDL_DestroyTexture(white_);
    if (missing_) SDL_DestroyTexture(missing_);
}

void Graphics::EndFrame()
{
    text_.EndFrame();
    shapes_.EndFrame();
    textures_.EndFrame();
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
    list_.Clip(&sr);
}

void Graphics::PopClip()
{
    clips_.pop_back();
    if (clips_.empty()) {
        list_.Clip(nullptr);
        return;
    }
    const Rect& c = clips_.back();
    const SDL_Rect sr{int(c.x), int(c.y), std::max(1, int(c.w)), std::max(1, int(c.h))};
    list_.Clip(&sr);
}

void Graphics::DrawTexture(SDL_Texture* tex, const Rect* src, const Rect& frame, const Affine& xform, Color tint,
                           bool opaque)
{
    const Placed p = Place(frame, xform, box_);
    if (p.size.x <= 0 || p.size.y <= 0) return;
    SDL_Rect srcRect;
    if (src) srcRect = {int(std::lround(src->x)), int(std::lround(src->y)), int(std::lround(src->w)), int(std::lround(src->h))};
    if (!p.rotated) {
        const SDL_Rect d = Snap(p);
        list_.Copy(tex, src ? &srcRect : nullptr, {float(d.x), float(d.y), float(d.w), float(d.h)}, Tint(tint), false, 0,
                   nullptr, opaque);
    } else {
        const SDL_FRect dst{p.centre.x - p.size.x / 2, p.centre.y - p.size.y / 2, p.size.x, p.size.y};
        list_.Copy(tex, src ? &srcRect : nullptr, dst, Tint(tint), true, -p.angle);
    }
}

void Graphics::FillRect(const Rect& frame, const Affine& xform, Color color)
{
    if (color.a <= 0 || !white_) return;
    const Rect inner{1, 1, 2, 2};  // the middle of the white square: no filtered edge
    DrawTexture(white_, &inner, frame, xform, color, true);
}

void Graphics::FillRoundRect(const Rect& frame, const Affine& xform, RoundRectStyle style, Color tint)
{
    const Placed p = Place(frame, xform, box_);
    const bool plain = style.radius <= 0 && (style.borderWidth <= 0 || style.border.a <= 0);
    // A band is snapped edge by edge, so bands laid side by side meet. A rounded shape
    // keeps its own size wherever it stands: a hill the camera pans across is the one
    // texture at every position, not a new one each time its edges round otherwise.
    const SDL_Rect snapped = Snap(p);
    const int w = p.rotated || !plain ? int(std::lround(p.size.x)) : snapped.w;
    const int h = p.rotated || !plain ? int(std::lround(p.size.y)) : snapped.h;
    if (w <= 0 || h <= 0) return;
    const float k = box_.scale * xform.Scale();
    style.radius *= k;
    style.borderWidth *= k;
    const bool visible = style.fill.a > 0 || (style.borderWidth > 0 && style.border.a > 0) || style.fillBottom.a > 0;
    if (!visible || tint.a <= 0) return;
    // A band without corners or border is alike in every column: a few columns of it
    // are stretched across, however wide it is. A rounded shape is alike in every
    // column between its corners, and (without a gradient) in every row between
    // them too: it is made only as wide and tall as its corners need, and drawn in
    // pieces, its straight middle stretched (a panel as large as the window is a
    // texture of a few kilobytes). Nothing is made larger than the renderer holds;
    // a larger shape is stretched from the largest it does.
    const float corner = std::max(std::min({style.radius, w / 2.f, h / 2.f}), style.borderWidth);
    const int reach = int(std::ceil(corner)) + 2;  // columns (rows) a corner or the border touches
    // Small ones (a mine's block tiles) are made whole: nine copies where one would
    // do cost the renderer more than their pixels save.
    const bool sliceX = !plain && !p.rotated && w > 2 * reach + 4 && static_cast<long long>(w) * h >= kSliceFrom;
    const bool sliceY = sliceX && style.fillBottom.a <= 0 && h > 2 * reach + 4;
    const int tw = std::min(plain ? std::min(w, 4) : sliceX ? 2 * reach + 4 : w, maxSide_);
    const int th = std::min(sliceY ? 2 * reach + 4 : h, maxSide_);
    if (tw != w && !plain && !sliceX) {
        style.radius *= float(tw) / w;
        style.borderWidth *= float(tw) / w;
    }
    const std::string key = StyleKey(tw, th, style);
    CachedTexture* t = shapes_.Find(key);
    if (!t) {
        const auto px = RasterRoundRect(tw, th, style);
        CachedTexture made{TextureOf(renderer_, tw, th, px.data()), tw, th};
        auto opaqueIn = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (px[(static_cast<std::size_t>(y) * tw + x) * 4 + 3] != 255) return false;
            return !px.empty();
        };
        made.opaque = opaqueIn(0, 0, tw, th);
        made.opaqueMiddle = sliceX && opaqueIn(reach, sliceY ? reach : 0, tw - reach, sliceY ? th - reach : th);
        t = &shapes_.Put(key, made);
    }
    if (!t->texture) return;
    if (plain || p.rotated) {
        DrawTexture(t->texture, nullptr, frame, xform, tint, t->opaque);
        return;
    }
    const int x0 = int(std::round(p.centre.x - p.size.x / 2)), y0 = int(std::round(p.centre.y - p.size.y / 2));
    if (!sliceX) {
        list_.Copy(t->texture, nullptr, {float(x0), float(y0), float(w), float(h)}, Tint(tint), false, 0, nullptr, t->opaque);
        return;
    }
    // Up to three columns by three rows: corners and edges at their size, the middle stretched.
    struct Span {
        int from, size, to, length;  // in the texture, then on the output
    };
    const Span cols[3] = {{0, reach, x0, reach}, {reach, tw - 2 * reach, x0 + reach, w - 2 * reach},
                          {tw - reach, reach, x0 + w - reach, reach}};
    const Span rowsSliced[3] = {{0, reach, y0, reach}, {reach, th - 2 * reach, y0 + reach, h - 2 * reach},
                                {th - reach, reach, y0 + h - reach, reach}};
    const Span rowWhole[1] = {{0, th, y0, h}};
    const Span* rows = sliceY ? rowsSliced : rowWhole;
    const int rowCount = sliceY ? 3 : 1;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < 3; ++c) {
            const SDL_Rect src{cols[c].from, rows[r].from, cols[c].size, rows[r].size};
            const SDL_FRect dst{float(cols[c].to), float(rows[r].to), float(cols[c].length), float(rows[r].length)};
            const bool middle = c == 1 && (!sliceY || r == 1);
            list_.Copy(t->texture, &src, dst, Tint(tint), false, 0, nullptr, middle ? t->opaqueMiddle : t->opaque);
        }
}

void Graphics::RetryUnreadPictures()
{
    if (textures_.RetryUnread()) presenter_.Invalidate();  // what stood clear is drawn again
}

void Graphics::TakePictureChanges()
{
    if (textures_.TakeChanges()) presenter_.Invalidate();
}

void Graphics::Warm(Scene& scene, const Letterbox& box)
{
    box_ = box;
    clips_.clear();
    list_.Clear();
    text_.SetDrawList(&list_);
    PushClip({0, 0, kCanvasWidth, kCanvasHeight}, {});
    DrawWorldObject(scene.World());
    DrawCanvasObject(scene.Canvas(), {0, 0, kCanvasWidth, kCanvasHeight}, {}, kWhite);
    PopClip();
    list_.Clear();
    clips_.clear();
}

void Graphics::Prepare(Scene& scene, const Letterbox* box)
{
    const auto start = std::chrono::steady_clock::now();
    if (textures_.TakeChanges()) presenter_.Invalidate();
    std::function<void()> warm;
    if (box) warm = [this, &scene, box] { Warm(scene, *box); };
    const PictureTextures::Prepared made = textures_.Prepare(scene, warm);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    log::Debug("scene " + scene.Name() + ": " + std::to_string(made.read) + " pictures read, " +
               std::to_string(made.painted) + " painted, in " + std::to_string(ms) + " ms (" +
               std::to_string(made.decodedMs) + " decoding); held: " + std::to_string(textures_.Cache().Bytes() >> 20) +
               " MiB of pictures, " + std::to_string(shapes_.Bytes() >> 20) + " of shapes, " +
               std::to_string(text_.Lines().Bytes() >> 20) + " of text");
}

void Graphics::DrawPicture(const std::string& name, const Rect& frame, const Affine& xform, Color tint, bool preserveAspect,
                           const Rect& uv)
{
    if (tint.a <= 0) return;
    CachedTexture* t = textures_.Find(name);
    if (!t) {
        if (!pictures_.Find(name)) DrawTexture(missing_, nullptr, frame, xform, kWhite);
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
    DrawTexture(t->texture, &src, dst, xform, tint, t->opaque);
}

void Graphics::DrawComponents(SceneObject& o, const Rect& r, const Affine& x, Color tint)
{
    // Asked by exact type, once a component: every frame asks this of every object shown.
    for (const auto& c : o.Components()) {
        Component* comp = c.get();
        const std::type_info& type = typeid(*comp);
        if (type == typeid(RoundRect)) {
            auto* rr = static_cast<RoundRect*>(comp);
            FillRoundRect(r, x, {rr->radius, rr->borderWidth, rr->fill, rr->fillBottom, rr->border}, tint);
        } else if (type == typeid(Image)) {
            auto* img = static_cast<Image*>(comp);
            const Color c2 = Times(img->color, tint);
            if (img->picture.empty()) FillRect(r, x, c2);
            else DrawPicture(img->picture, r, x, c2, img->preserveAspect, img->uv);
        } else if (type == typeid(Bar)) {
            auto* bar = static_cast<Bar*>(comp);
            const float radius = std::min(bar->radius, r.h / 2);
            FillRoundRect(r, x, {radius, 0, bar->back}, tint);
            const float f = std::clamp(bar->fraction, 0.f, 1.f);
            if (f > 0) FillRoundRect({r.x, r.y, r.w * f, r.h}, x, {std::min(radius, r.w * f / 2), 0, bar->fillColor}, tint);
        } else if (type == typeid(Slider)) {
            auto* s = static_cast<Slider*>(comp);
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
        } else if (type == typeid(Label)) {
            text_.Draw(*static_cast<Label*>(comp), r, x, box_, tint);
        }
    }
}

void Graphics::DrawWorldObject(SceneObject& o)
{
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (o.Parent()) {
        // The camera already placed it: positions and sizes come from the world.
        const Rect r = o.CanvasRect();
        // What lies wholly off the canvas is not drawn (turned: by its widest reach).
        const float angle = o.WorldRotation();
        const float reach = angle != 0 ? std::hypot(r.w, r.h) : 0;
        const bool seen = r.x - reach < kCanvasWidth && r.x + r.w + reach > 0 && r.y - reach < kCanvasHeight &&
                          r.y + r.h + reach > 0;
        const Vec2 pivot{r.x + r.w * o.GetLayout().pivot.x, r.y + r.h * (1 - o.GetLayout().pivot.y)};
        if (seen) DrawComponents(o, r, Affine::About(pivot, angle, {1, 1}), kWhite);
    }
    // Drawing changes no child list: walked in place.
    for (const auto& c : o.Children()) DrawWorldObject(*c);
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
    // Drawing changes no child list: walked in place.
    for (const auto& c : o.Children()) DrawCanvasObject(*c, r, x, tint);
    if (clip) PopClip();
}

bool Graphics::DrawScene(Scene& scene, const Letterbox& box)
{
    box_ = box;
    const double pixels = std::max(0.05f, box.scale * box.scale);
    shapes_.SetMaxBytes(static_cast<std::size_t>(kShapeBudgetAtFullSize * pixels));
    text_.SetMaxBytes(static_cast<std::size_t>(kTextBudgetAtFullSize * pixels));
    if (textures_.BeginFrame()) presenter_.Invalidate();
    clips_.clear();
    list_.Clear();
    text_.SetDrawList(&list_);
    // Nothing is drawn on the bars beside the canvas.
    PushClip({0, 0, kCanvasWidth, kCanvasHeight}, {});
    const Camera* cam = scene.Find<Camera>();
    const Color bg = cam ? cam->background : kNoCameraBackground;
    list_.Fill(Snap(Place({0, 0, kCanvasWidth, kCanvasHeight}, {}, box_)), {Byte(bg.r), Byte(bg.g), Byte(bg.b), 255});
    DrawWorldObject(scene.World());
    DrawCanvasObject(scene.Canvas(), {0, 0, kCanvasWidth, kCanvasHeight}, {}, kWhite);
    PopClip();
    return presenter_.Show(list_);
}

void Graphics::DrawPictureSheet(const Letterbox& box)
{
    box_ = box;
    TakePictureChanges();
    clips_.clear();
    list_.Clear();
    text_.SetDrawList(&list_);
    presenter_.Invalidate();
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
    presenter_.Show(list_);
}

}  // namespace eng::render