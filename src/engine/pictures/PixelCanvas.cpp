/*
 * Paints shapes into 8-bit straight-alpha pixels. Each fill or stroke reduces its shape to a
 * distance and a bounding box, from which FillDistance gets a coverage per pixel, and Blend lays
 * the paint over what At reads back. Later calls therefore cover earlier ones, and Grain changes
 * only what is already painted. The gradients build paints for these fills, and Grain draws on the
 * layered noise at the end.
 */
#include "engine/pictures/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShapeRaster.h"

namespace eng {

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // With both ends at one point t stays 0, so a stroke of no length becomes a round dot.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0;
    return (ap - ab * t).Length();
}

Rect Grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
}  // namespace

// Sizes below 1 become 1, so the buffer holds at least one pixel; its zero bytes start the canvas
// fully transparent.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), bytes_(static_cast<std::size_t>(width_) * height_ * 4, 0)
{
}

Color PixelCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color::Rgb255(p[0], p[1], p[2], p[3]);
}

void PixelCanvas::Set(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

// Colours are weighted by their share of the resulting alpha a. Half-opaque over half-opaque gives
// a = 0.75, with weights 2/3 for the new colour and 1/3 for the old. A point off the canvas
// changes nothing, as Set drops it.
void PixelCanvas::Blend(int x, int y, Color c, float coverage)
{
    const float as = std::clamp(c.a * coverage, 0.f, 1.f);
    if (as <= 0) return;
    const Color d = At(x, y);
    const float a = as + d.a * (1 - as);
    if (a <= 0) return;
    const float kd = d.a * (1 - as) / a, ks = as / a;
    Set(x, y, {c.r * ks + d.r * kd, c.g * ks + d.g * kd, c.b * ks + d.b * kd, a});
}

void PixelCanvas::Clear(Color c)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Set(x, y, c);
}

void PixelCanvas::FillDistance(const Rect& bounds, const std::function<float(Vec2)>& distance, const Paint& paint)
{
    // One pixel wider on each side, since pixels just outside the shape can be partly covered: x
    // 10 and width 5 visit columns 9 to 15.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x + bounds.w + 1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y + bounds.h + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cover = render::Coverage(distance(p));
            if (cover > 0) Blend(x, y, paint(p), cover);
        }
}

void PixelCanvas::FillRoundRect(const Rect& r, float radius, const Paint& paint)
{
    const Vec2 c = r.Center(), half{r.w / 2, r.h / 2};
    FillDistance(r, [=](Vec2 p) { return render::RoundRectDistance(p - c, half, radius); }, paint);
}

void PixelCanvas::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint)
{
    const float rmin = std::max(std::min(radii.x, radii.y), 1e-3f);
    FillDistance({centre.x - radii.x, centre.y - radii.y, 2 * radii.x, 2 * radii.y},
                 [=](Vec2 p) {
                     const Vec2 q{(p.x - centre.x) / std::max(radii.x, 1e-3f), (p.y - centre.y) / std::max(radii.y, 1e-3f)};
                     // Exact for a circle, approximate otherwise: with radii 20 and 10, a point 2
                     // pixels beyond the long end reads as 1.
                     return (q.Length() - 1) * rmin;
                 },
                 paint);
}

void PixelCanvas::FillPolygon(const std::vector<Vec2>& pts, const Paint& paint)
{
    if (pts.size() < 3) return;
    float minX = pts[0].x, minY = pts[0].y, maxX = minX, maxY = minY;
    for (Vec2 p : pts) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    FillDistance({minX, minY, maxX - minX, maxY - minY},
                 [&pts](Vec2 p) {
                     float d = 1e30f;
                     bool inside = false;
                     for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                         const Vec2 a = pts[j], b = pts[i];
                         d = std::min(d, SegmentDistance(p, a, b));
                         // Each edge crossed to the right of p flips inside. Requiring the ends on
                         // different sides of p.y also keeps b.y - a.y from being zero, so level
                         // edges never reach the division.
                         if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
                             inside = !inside;
                     }
                     return inside ? -d : d;
                 },
                 paint);
}

void PixelCanvas::StrokeLine(Vec2 a, Vec2 b, float width, Color c)
{
    const float h = width / 2;
    const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    FillDistance(Grow(box, h), [=](Vec2 p) { return SegmentDistance(p, a, b) - h; }, [c](Vec2) { return c; });
}

void PixelCanvas::StrokeCircle(Vec2 centre, float radius, float width, Color c)
{
    const float h = width / 2;
    // The band lies half inside and half outside the radius: radius 10 and width 4 paint from 8 to
    // 12. Without growing the box its outer half would be cut off.
    FillDistance(Grow({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, h),
                 [=](Vec2 p) { return std::fabs((p - centre).Length() - radius) - h; }, [c](Vec2) { return c; });
}

void PixelCanvas::Grain(float amount, float cellSize, std::uint32_t seed)
{
    const float inv = 1 / std::max(cellSize, 1e-3f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Color c = At(x, y);
            if (c.a <= 0) continue;
            // Noise from 0 to 1 becomes a factor around 1: amount 0.2 gives 0.8 to 1.2. Set clamps
            // what passes full brightness.
            const float k = 1 + amount * (2 * FractalNoise(x * inv, y * inv, seed) - 1);
            Set(x, y, {c.r * k, c.g * k, c.b * k, c.a});
        }
}

Color Mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint LinearGradient(Vec2 from, Vec2 to, Color a, Color b)
{
    const Vec2 d = to - from;
    // The floor keeps the division defined when both points coincide; everything then takes colour
    // a.
    const float len2 = std::max(d.x * d.x + d.y * d.y, 1e-6f);
    return [=](Vec2 p) {
        const Vec2 q = p - from;
        return Mix(a, b, std::clamp((q.x * d.x + q.y * d.y) / len2, 0.f, 1.f));
    };
}

Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer)
{
    return [=](Vec2 p) { return Mix(inner, outer, std::clamp((p - centre).Length() / std::max(radius, 1e-3f), 0.f, 1.f)); };
}

namespace {
float Hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9e3779b9u ^ static_cast<std::uint32_t>(x) * 0x85ebca6bu ^ static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the result runs from 0 to 1 inclusive.
    return (h & 0xffffff) / float(0xffffff);
}
float Smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed)
{
    // Floor, as a cast alone rounds towards zero: x = -0.25 belongs to cell -1 at offset 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float FractalNoise(float x, float y, std::uint32_t seed, int octaves)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        x *= 2;
        y *= 2;
        amp *= 0.5f;
    }
    // Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, and dividing by that restores the 0
    // to 1 range. No octaves give 0.
    return norm > 0 ? sum / norm : 0;
}

}  // namespace eng
