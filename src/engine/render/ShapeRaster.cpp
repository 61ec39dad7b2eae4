/*
 * Turns a rounded rectangle's style into RGBA bytes, holding no state between calls. Each row
 * settles its fill colour first, then its pixels take one of two paths: those well inside copy the
 * row's bytes, the others measure their distance to the outer and inner edges and mix border with
 * fill by coverage.
 */
#include "engine/render/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

// Folds p into one quadrant and measures from the centre of that corner's arc. With half {50, 20},
// r 10 and p {47, 17}, qx and qy are both 7, so the result is 9.9 - 10 = -0.1, just inside.
float RoundRectDistance(Vec2 p, Vec2 half, float r)
{
    // An oversized radius becomes half the shorter side, giving a pill. std::clamp needs an upper
    // bound of at least 0, so half must not be negative.
    r = std::clamp(r, 0.f, std::min(half.x, half.y));
    const float qx = std::fabs(p.x) - (half.x - r), qy = std::fabs(p.y) - (half.y - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
}  // namespace

std::vector<std::uint8_t> RasterRoundRect(int width, int height, const RoundRectStyle& s)
{
    // A zero or negative size still yields one pixel, so the buffer can be larger than the size
    // asked for.
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    const Vec2 half{width / 2.f, height / 2.f};
    const float bw = std::clamp(s.borderWidth, 0.f, std::min(half.x, half.y));
    const Vec2 innerHalf{half.x - bw, half.y - bw};
    // Taking the border off the radius keeps both arcs on one centre and the ring evenly thick:
    // radius 8 with border 3 gives 5.
    const float innerR = std::max(s.radius - bw, 0.f);
    const bool gradient = s.fillBottom.a > 0;
    for (int y = 0; y < height; ++y) {
        Color f = s.fill;
        if (gradient) {
            const float t = height > 1 ? y / float(height - 1) : 0;
            f = {f.r + (s.fillBottom.r - f.r) * t, f.g + (s.fillBottom.g - f.g) * t,
                 f.b + (s.fillBottom.b - f.b) * t, f.a + (s.fillBottom.a - f.a) * t};
        }
        // The span of this row that lies well inside the fill takes the fill as it is;
        // only the pixels near an edge need their coverage worked out.
        const float py = std::fabs(y + 0.5f - half.y);
        // Half-width of the span that skips the distance work; -1 matches no pixel. The margin of
        // 1 exceeds the half pixel over which coverage fades.
        float core = -1;
        if (innerHalf.x > 0 && innerHalf.y > 0) {
            if (py <= innerHalf.y - innerR - 1) core = innerHalf.x - 1;
            else if (py <= innerHalf.y - 1) core = innerHalf.x - innerR - 1;
        }
        const std::uint8_t fr = Byte(f.r), fg = Byte(f.g), fb = Byte(f.b), fa = Byte(f.a);
        for (int x = 0; x < width; ++x) {
            const Vec2 p{x + 0.5f - half.x, y + 0.5f - half.y};
            if (std::fabs(p.x) <= core && fa > 0) {
                std::uint8_t* o = &px[(static_cast<std::size_t>(y) * width + x) * 4];
                o[0] = fr;
                o[1] = fg;
                o[2] = fb;
                o[3] = fa;
                continue;
            }
            const float outer = Coverage(RoundRectDistance(p, half, s.radius));
            float inner = outer;
            if (bw > 0) inner = innerHalf.x > 0 && innerHalf.y > 0 ? Coverage(RoundRectDistance(p, innerHalf, innerR)) : 0;
            // The ring between the outer and inner edges is border, the inside fill:
            // side by side, so a see-through fill does not show the border under it.
            const float aB = bw > 0 ? s.border.a * std::max(outer - inner, 0.f) : 0;
            const float aF = f.a * inner;
            const float a = std::min(aF + aB, 1.f);
            std::uint8_t* o = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            if (a <= 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // The bytes are straight alpha, so colours are weighted by their share of it: aF 0.2
            // and aB 0.6 give kF 0.25, kB 0.75 and alpha 0.8. The sum is above 0 here.
            const float kB = aB / (aF + aB), kF = aF / (aF + aB);
            o[0] = Byte(f.r * kF + s.border.r * kB);
            o[1] = Byte(f.g * kF + s.border.g * kB);
            o[2] = Byte(f.b * kF + s.border.b * kB);
            o[3] = Byte(a);
        }
    }
    return px;
}

}  // namespace eng::render
