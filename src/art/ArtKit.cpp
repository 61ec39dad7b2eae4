#include "art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace art {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

// Projects p onto the line and clamps to the ends. With a = (0,0), b = (10,0) and p = (13,4), t is
// 1.3, held to 1, so the result is 5. When a equals b, t stays 0 and this is a plain point
// distance.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.f, 1.f) : 0;
    return (ap - ab * t).Length();
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Needs at least one point: the extremes start inverted so that the first point sets all four.
Rect Around(const std::vector<Vec2>& pts)
{
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Join(const Rect& a, const Rect& b)
{
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Boxes that don't meet give a zero size instead of a negative one.
Rect Overlap(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

const Color kWarmWhite{1.f, 0.97f, 0.88f, 1};
const Color kShade = Hex(0x1e1020);
// Close to unit length, so its dot product with a unit normal is the cosine of the angle to the
// light. Both parts are negative because y grows downwards and the light is at the top left.
const Vec2 kToLight{-0.55f, -0.835f};

}  // namespace

// The target takes c's own alpha, so translucent colours stay as translucent as they were. t is
// clamped, so callers may pass strengths outside 0 to 1.
Color Lighter(Color c, float t) { return eng::Mix(c, {kWarmWhite.r, kWarmWhite.g, kWarmWhite.b, c.a}, Clamp01(t)); }
// Goes towards kShade, which is a different colour from the outline's kInk.
Color Darker(Color c, float t) { return eng::Mix(c, {kShade.r, kShade.g, kShade.b, c.a}, Clamp01(t)); }
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Goes through hue, saturation and value, with hue counted in sixths of a turn. Pure red turned by
// 120 degrees gets h = 2, so cc = 1 and x = 0, and case 2 returns pure green. Alpha passes through
// unchanged.
Color Shift(Color c, float degrees, float saturation, float value)
{
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float h = 0;
    const float d = mx - mn;
    // Greys have no hue, and dividing by their d of about zero would be meaningless, so h stays 0.
    if (d > 1e-6f) {
        // Adding 6 keeps hues just below red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5.
        if (mx == c.r) h = std::fmod((c.g - c.b) / d + 6, 6.f);
        else if (mx == c.g) h = (c.b - c.r) / d + 2;
        else h = (c.r - c.g) / d + 4;
    }
    float s = mx > 0 ? d / mx : 0, v = mx;
    // fmod keeps the sign of its argument, so the added 720 allows turns down to -720 degrees
    // without a negative hue.
    h = std::fmod(h * 60 + degrees + 720, 360.f) / 60;
    s = Clamp01(s * saturation);
    v = Clamp01(v * value);
    const float cc = v * s, x = cc * (1 - std::fabs(std::fmod(h, 2.f) - 1)), m = v - cc;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
    case 0: r = cc, g = x; break;
    case 1: r = x, g = cc; break;
    case 2: g = cc, b = x; break;
    case 3: g = x, b = cc; break;
    case 4: r = x, b = cc; break;
    default: r = cc, b = x; break;
    }
    return {r + m, g + m, b + m, c.a};
}

// An xorshift step: zero would stay zero for ever, which is why the constructor's added constant
// matters for a seed of 0. Every call advances the state, so adding or reordering draws changes
// all the numbers that follow.
float Dice::Unit()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // 24 bits fit a float exactly, so the largest result stays below 1 and can't round up to it.
    return (state_ & 0xffffff) / float(0x1000000);
}

Vec2 Polar(Vec2 centre, float radius, float radians)
{
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

// The quarter turn taken off puts the first corner straight above the centre when turn is 0; the
// rest follow clockwise on screen.
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float turn)
{
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) pts.push_back(Polar(centre, radius, turn - kPi / 2 + 2 * kPi * i / sides));
    return pts;
}

// ---- Shapes ----

Shape Circle(Vec2 c, float r)
{
    return {[=](Vec2 p) { return (p - c).Length() - r; }, {c.x - r, c.y - r, 2 * r, 2 * r}};
}

Shape Ellipse(Vec2 c, Vec2 radii)
{
    const Vec2 r{std::max(radii.x, 1e-3f), std::max(radii.y, 1e-3f)};
    return {[=](Vec2 p) {
                const Vec2 q = p - c;
                const float k0 = Vec2{q.x / r.x, q.y / r.y}.Length();
                const float k1 = Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)}.Length();
                // At the centre both k0 and k1 vanish, so the depth there is given directly as the
                // smaller radius.
                return k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(r.x, r.y);
            },
            {c.x - r.x, c.y - r.y, 2 * r.x, 2 * r.y}};
}

Shape Box(const Rect& r, float radius)
{
    const Vec2 c = r.Center(), half{r.w / 2, r.h / 2};
    // A radius above half the shorter side would turn the inner box inside out, so it is capped
    // there.
    const float rad = std::min({radius, half.x, half.y});
    return {[=](Vec2 p) {
                // q is measured from the corner of the box shrunk by rad. Outside that corner the
                // length of out rules, inside it the larger part of q does. At the centre of a 20
                // by 10 box with radius 2, q = (-8,-3), and the result is -3 - 2 = -5.
                const Vec2 q{std::fabs(p.x - c.x) - half.x + rad, std::fabs(p.y - c.y) - half.y + rad};
                const Vec2 out{std::max(q.x, 0.f), std::max(q.y, 0.f)};
                return out.Length() + std::min(std::max(q.x, q.y), 0.f) - rad;
            },
            r};
}

Shape Polygon(std::vector<Vec2> pts)
{
    // Must be taken before the capture below moves the points away.
    const Rect b = Around(pts);
    return {[pts = std::move(pts)](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                bool inside = false;
                // j starts at the last point, so the closing edge from last to first is included.
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const Vec2 a = pts[j], c = pts[i];
                    d = std::min(d, SegmentDistance(p, a, c));
                    // Counts edges crossed by a ray to the right, and an odd count means inside.
                    // The first test rejects horizontal edges, so the division never meets a zero
                    // height. Where an outline overlaps itself an even count reads as outside.
                    if ((a.y > p.y) != (c.y > p.y) && p.x < a.x + (c.x - a.x) * (p.y - a.y) / (c.y - a.y)) inside = !inside;
                }
                return inside ? -d : d;
            },
            b};
}

Shape Capsule(Vec2 a, Vec2 b, float r)
{
    return {[=](Vec2 p) { return SegmentDistance(p, a, b) - r; }, Grown(Around({a, b}), r)};
}

// Works in a frame along a to b, mirrored about the axis, and picks the round end at a, the round
// end at b or the slanted side. Here h is the squared length, not the length.
Shape Tapered(Vec2 a, Vec2 b, float ra, float rb)
{
    const Vec2 ab = b - a;
    const float h = Dot(ab, ab), diff = ra - rb;
    // When one end circle swallows the other there is no slanted side, and the square root below
    // would lose its positive argument. The larger circle is then the whole shape.
    if (h <= diff * diff + 1e-4f) return ra > rb ? Circle(a, ra) : Circle(b, rb);
    return {[=](Vec2 p) {
                const Vec2 pa = p - a;
                Vec2 q = Vec2{Dot(pa, Vec2{ab.y, -ab.x}), Dot(pa, ab)} * (1 / h);
                q.x = std::fabs(q.x);
                const Vec2 cc{std::sqrt(h - diff * diff), diff};
                // k tells where p lies along the side: below 0 the end at a is nearest, above cc.x
                // the end at b, and in between m is the distance from the axis as seen square to
                // the side.
                const float k = Cross(cc, q), m = Dot(cc, q), n = Dot(q, q);
                if (k < 0) return std::sqrt(h * n) - ra;
                if (k > cc.x) return std::sqrt(h * (n + 1 - 2 * q.y)) - rb;
                return m - ra;
            },
            Join(Grown(Around({a, a}), ra), Grown(Around({b, b}), rb))};
}

// Needs from <= to, since a negative span leaves just the two round ends. The box covers the whole
// circle whatever the span.
Shape Arc(Vec2 c, float r, float width, float from, float to)
{
    const float span = to - from, h = width / 2;
    const Vec2 e0 = Polar(c, r, from), e1 = Polar(c, r, to);
    return {[=](Vec2 p) {
                const Vec2 q = p - c;
                float a = std::atan2(q.y, q.x) - from;
                // Wraps the angle into one turn counted from `from`. The second fmod is needed
                // because the first can return a negative value.
                a = std::fmod(std::fmod(a, 2 * kPi) + 2 * kPi, 2 * kPi);
                if (a <= span) return std::fabs(q.Length() - r) - h;
                return std::min((p - e0).Length(), (p - e1).Length()) - h;
            },
            {c.x - r - h, c.y - r - h, 2 * (r + h), 2 * (r + h)}};
}

Shape Ring(Vec2 c, float r, float width)
{
    const float h = width / 2;
    return {[=](Vec2 p) { return std::fabs((p - c).Length() - r) - h; }, {c.x - r - h, c.y - r - h, 2 * (r + h), 2 * (r + h)}};
}

// Even corners take the outer radius and odd ones the inner, so 4 points make 8 corners, 45
// degrees apart.
Shape Star(Vec2 c, float outer, float inner, int points, float turn)
{
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i)
        pts.push_back(Polar(c, i % 2 ? inner : outer, turn - kPi / 2 + kPi * i / points));
    return Polygon(std::move(pts));
}

Shape Path(const std::vector<Vec2>& pts, float width)
{
    const float h = width / 2;
    // The closure keeps its own copy of the points, so the caller's list may go away.
    return {[=](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                // A lone point has no segment, so it becomes a dot; the colon in the glyph table
                // relies on this.
                if (pts.size() == 1) return (p - pts[0]).Length() - h;
                for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
                return d - h;
            },
            Grown(Around(pts), h)};
}

// Both circles pass through base and tip, with centres on opposite sides of the middle. For length
// 8 and width 4, w = 2 and the radius is (16 + 4) / 4 = 5, so the centres sit 3 off the axis.
Shape Leaf(Vec2 base, Vec2 tip, float width)
{
    const Vec2 ab = tip - base;
    const float len = ab.Length(), w = std::max(width / 2, 0.5f);
    const float radius = (len * len / 4 + w * w) / (2 * w);
    const Vec2 n = Vec2{-ab.y, ab.x} * (1 / std::max(len, 1e-4f));
    const Vec2 mid = Lerp(base, tip, 0.5f);
    Shape s = Intersect(Circle(mid + n * (radius - w), radius), Circle(mid - n * (radius - w), radius));
    // A long slim leaf comes from huge circles, whose overlapping boxes would cover far more
    // pixels than the leaf does.
    s.bounds = Grown(Around({base, tip}), w);
    return s;
}

Shape Union(const Shape& a, const Shape& b)
{
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::min(da(p), db(p)); }, Join(a.bounds, b.bounds)};
}

Shape Union(const std::vector<Shape>& shapes)
{
    // A far distance and an empty box stand for "nothing here", which is what text made of spaces
    // becomes.
    if (shapes.empty()) return {[](Vec2) { return 1e9f; }, {}};
    Rect b = shapes[0].bounds;
    for (const Shape& s : shapes) b = Join(b, s.bounds);
    return {[shapes](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                for (const Shape& s : shapes) d = std::min(d, s.distance(p));
                return d;
            },
            b};
}

// k is the blend width and must be above zero. Where the distances differ by k or more this is a
// plain union. Where they are equal the surface swells by k / 4, the margin added to the box: 2
// and 2 with k = 4 give 1.
Shape SmoothUnion(const Shape& a, const Shape& b, float k)
{
    return {[da = a.distance, db = b.distance, k](Vec2 p) {
                const float d1 = da(p), d2 = db(p);
                const float h = std::clamp(0.5f + 0.5f * (d2 - d1) / k, 0.f, 1.f);
                return d2 + (d1 - d2) * h - k * h * (1 - h);
            },
            Grown(Join(a.bounds, b.bounds), k / 4)};
}

// Cutting never reaches past a, so its box still holds.
Shape Minus(const Shape& a, const Shape& b)
{
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), -db(p)); }, a.bounds};
}

Shape Intersect(const Shape& a, const Shape& b)
{
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), db(p)); }, Overlap(a.bounds, b.bounds)};
}

// A negative amount shrinks the shape but leaves the box as it was, which is loose yet still
// valid.
Shape Grow(const Shape& a, float by)
{
    return {[da = a.distance, by](Vec2 p) { return da(p) - by; }, Grown(a.bounds, std::max(by, 0.f))};
}

Shape Move(const Shape& a, Vec2 by)
{
    return {[da = a.distance, by](Vec2 p) { return da(p - by); }, {a.bounds.x + by.x, a.bounds.y + by.y, a.bounds.w, a.bounds.h}};
}

Shape Turn(const Shape& a, Vec2 pivot, float radians)
{
    const float cs = std::cos(radians), sn = std::sin(radians);
    // One lambda serves both directions: cosine is the same for either sign, so passing sn turns
    // forwards and -sn turns back.
    auto rot = [=](Vec2 p, float s) {
        const Vec2 q = p - pivot;
        return Vec2{pivot.x + q.x * cs - q.y * s, pivot.y + q.x * s + q.y * cs};
    };
    const Rect& b = a.bounds;
    const Rect bounds = Around({rot({b.x, b.y}, sn), rot({b.x + b.w, b.y}, sn), rot({b.x, b.y + b.h}, sn),
                                rot({b.x + b.w, b.y + b.h}, sn)});
    // The sample point is turned back into the unturned shape's frame, while the box corners above
    // were turned forwards.
    return {[da = a.distance, rot, sn](Vec2 p) { return da(rot(p, -sn)); }, bounds};
}

// k must be above zero. The distance is multiplied by k again so that outlines and bevels still
// measure canvas pixels: a circle of radius 5 scaled by 2, seen 14 from its centre, gives (7 - 5)
// * 2 = 4.
Shape Scale(const Shape& a, Vec2 pivot, float k)
{
    const Rect& b = a.bounds;
    return {[da = a.distance, pivot, k](Vec2 p) { return da(pivot + (p - pivot) * (1 / k)) * k; },
            {pivot.x + (b.x - pivot.x) * k, pivot.y + (b.y - pivot.y) * k, b.w * k, b.h * k}};
}

Shape Rough(const Shape& a, float amount, float cell, std::uint32_t seed)
{
    const float inv = 1 / std::max(cell, 1e-3f);
    return {[da = a.distance, amount, inv, seed](Vec2 p) {
                // Noise is taken as 0 to 1 and spread to -1 to 1, so the edge shifts by up to
                // amount either way, matching the wider box.
                return da(p) + amount * (2 * eng::FractalNoise(p.x * inv, p.y * inv, seed, 3) - 1);
            },
            Grown(a.bounds, amount)};
}

namespace {
// Squared distances along one line to the nearest zero of f (Felzenszwalb and Huttenlocher).
void Edt1(const std::vector<float>& f, std::vector<float>& d, int n)
{
    // Finds the lower envelope of one parabola per cell: v holds the cells whose parabolas are on
    // it and z the borders between them. Needs n of at least 1.
    std::vector<int> v(n);
    std::vector<float> z(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -1e20f;
    z[1] = 1e20f;
    for (int q = 1; q < n; ++q) {
        float s;
        while (true) {
            // The position where the parabola from q meets the last one kept. If that falls at or
            // before the last one's own border, the last one is hidden everywhere and is dropped.
            s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.f * q - 2.f * v[k]);
            if (s <= z[k] && k > 0) --k;
            else break;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e20f;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        // With f = {0, 1e20, 1e20} the first parabola wins throughout and d becomes {0, 1, 4}.
        d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

// Squared distance splits into a column part and a row part, so two one-line passes give the exact
// result. The values must stay squared between the passes; the root is taken in the second.
std::vector<float> DistanceTo(const std::vector<bool>& target, int w, int h)
{
    std::vector<float> g(static_cast<std::size_t>(w) * h);
    // A large finite number instead of infinity, because Edt1 subtracts these values and infinity
    // minus infinity is not a number.
    for (std::size_t i = 0; i < g.size(); ++i) g[i] = target[i] ? 0.f : 1e20f;
    std::vector<float> f(std::max(w, h)), d(std::max(w, h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = g[static_cast<std::size_t>(y) * w + x];
        Edt1(f, d, h);
        for (int y = 0; y < h; ++y) g[static_cast<std::size_t>(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = g[static_cast<std::size_t>(y) * w + x];
        Edt1(f, d, w);
        for (int x = 0; x < w; ++x) g[static_cast<std::size_t>(y) * w + x] = std::sqrt(d[x]);
    }
    return g;
}
}  // namespace

// Expects w * h alpha values, row by row. The distance field is computed once here, so each later
// sample costs just a lookup.
Shape MaskShape(const std::vector<float>& alpha, int w, int h, Vec2 origin, float scale)
{
    if (w <= 0 || h <= 0) return {[](Vec2) { return 1e9f; }, {}};
    std::vector<bool> in(static_cast<std::size_t>(w) * h), out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        in[i] = alpha[i] >= 0.5f;
        out[i] = !in[i];
    }
    const std::vector<float> toIn = DistanceTo(in, w, h), toOut = DistanceTo(out, w, h);
    // Shared, so copies of the shape's closure reuse one field instead of duplicating it.
    auto field = std::make_shared<std::vector<float>>(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // The boundary lies half a pixel from the centres either side of it.
        (*field)[i] = in[i] ? 0.5f - toOut[i] : toIn[i] - 0.5f;
    }
    return {[=](Vec2 p) {
                // Field values belong to pixel centres, hence the half pixel taken off.
                const float fx = (p.x - origin.x) / scale - 0.5f, fy = (p.y - origin.y) / scale - 0.5f;
                const float cx = std::clamp(fx, 0.f, w - 1.f), cy = std::clamp(fy, 0.f, h - 1.f);
                // Stops one short of the last column so that ix + 1 exists; a mask one pixel wide
                // falls back to column 0.
                const int ix = std::min(static_cast<int>(cx), w - 2 < 0 ? 0 : w - 2);
                const int iy = std::min(static_cast<int>(cy), h - 2 < 0 ? 0 : h - 2);
                const float tx = w > 1 ? cx - ix : 0, ty = h > 1 ? cy - iy : 0;
                auto at = [&](int x, int y) {
                    return (*field)[static_cast<std::size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)];
                };
                const float v = (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
                                (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
                // Beyond the mask the nearest edge value is used, and the way back to it is added
                // so the distance keeps growing.
                const float outside = Vec2{fx - cx, fy - cy}.Length();
                return (v + outside) * scale;
            },
            {origin.x, origin.y, w * scale, h * scale}};
}

// ---- Paints ----

Paint Solid(Color c)
{
    return [c](Vec2) { return c; };
}

Paint Noisy(Color a, Color b, float cell, std::uint32_t seed, int octaves)
{
    const float inv = 1 / std::max(cell, 1e-3f);
    return [=](Vec2 p) { return eng::Mix(a, b, eng::FractalNoise(p.x * inv, p.y * inv, seed, octaves)); };
}

Paint Banded(Color a, Color b, Vec2 dir, float period, float wobble, std::uint32_t seed)
{
    const float len = std::max(dir.Length(), 1e-4f);
    const Vec2 d = dir * (1 / len);
    return [=](Vec2 p) {
        const float w = wobble * eng::FractalNoise(p.x / 40, p.y / 40, seed, 3);
        // Wobble is added before dividing by the period, so it shifts the bands in pixels. The
        // period must not be zero.
        const float t = 0.5f + 0.5f * std::sin((Dot(p, d) + w) / period * 2 * kPi);
        return eng::Mix(a, b, t);
    };
}

// ---- Drawing ----

void Fill(PixelCanvas& c, const Shape& s, const Paint& paint) { c.FillDistance(s.bounds, s.distance, paint); }

void Fill(PixelCanvas& c, const Shape& s, Color colour) { Fill(c, s, Solid(colour)); }

// The outline is a grown copy filled first, so the body covers all but its outer band. Shading is
// done inside the paint, pixel by pixel, in the order gradient, bevel, gloss.
void Draw(PixelCanvas& c, const Shape& s, const Paint& body, const Look& look)
{
    if (look.outline > 0) Fill(c, Grow(s, look.outline), look.ink);
    const Rect b = s.bounds;
    Fill(c, s, [=, d = s.distance](Vec2 p) {
        Color col = body(p);
        const float t = b.h > 0 ? Clamp01((p.y - b.y) / b.h) : 0.5f;
        // Runs from +gradient at the top to -gradient at the bottom. The default 0.22 lightens the
        // top by 0.132 and darkens the bottom by 0.11, leaving the middle alone.
        const float g = look.gradient * (0.5f - t) * 2;
        col = g > 0 ? Lighter(col, g * 0.6f) : Darker(col, -g * 0.5f);
        if (look.bevel > 0 && look.rim > 0) {
            const float d0 = d(p);
            // The slope of the distance field points outwards, and two nearby samples estimate it.
            // A bevel therefore costs three more distance calls per pixel.
            Vec2 n{d(p + Vec2{0.75f, 0}) - d0, d(p + Vec2{0, 0.75f}) - d0};
            const float len = n.Length();
            // On ridges, such as the centre of a shape, the slope can vanish and there is no
            // direction to light.
            if (len > 1e-5f) {
                n = n * (1 / len);
                const float depth = std::max(-d0, 0.f);
                // Full strength at the edge, none at bevel depth: with a bevel of 7, a pixel 3.5
                // deep gets 0.5.
                const float band = SmoothStep(Clamp01(1 - depth / look.bevel));
                const float facing = Dot(n, kToLight);
                const float k = look.rim * band * facing;
                col = k > 0 ? Lighter(col, k) : Darker(col, -k * 0.9f);
            }
        }
        if (look.gloss > 0) {
            const Vec2 at{b.x + b.w * 0.33f, b.y + b.h * 0.27f};
            const float r = std::max(std::min(b.w, b.h) * 0.32f, 1.f);
            const float k = Clamp01(1 - (p - at).Length() / r);
            col = Lighter(col, look.gloss * k * k);
        }
        return col;
    });
}

void Draw(PixelCanvas& c, const Shape& s, Color base, const Look& look) { Draw(c, s, Solid(base), look); }

void Detail(PixelCanvas& c, const Shape& s, Color colour, float outline)
{
    if (outline > 0) Fill(c, Grow(s, outline), kInk);
    Fill(c, s, colour);
}

void Wash(PixelCanvas& c, const Rect& area, const std::function<float(Vec2)>& where, Color colour)
{
    // Clips the area to the canvas, so callers may pass boxes that hang over its edges.
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x))), y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(c.Width(), static_cast<int>(std::ceil(area.x + area.w)));
    const int y1 = std::min(c.Height(), static_cast<int>(std::ceil(area.y + area.h)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Weights are sampled at pixel centres. Shadow, Glow and Light put their strength into
            // the weight and pass a colour with alpha 1.
            const float k = where({x + 0.5f, y + 0.5f});
            if (k > 0) c.Blend(x, y, colour, std::min(k, 1.f));
        }
}

void Shadow(PixelCanvas& c, const Shape& s, Vec2 offset, float softness, float alpha)
{
    const Rect b = Grown(s.bounds, softness);
    Wash(c, {b.x + offset.x, b.y + offset.y, b.w, b.h},
         [d = s.distance, offset, softness, alpha](Vec2 p) {
             // Fades across the edge: with softness 8 the shadow is gone 4 pixels outside, at half
             // strength on the edge and full 4 pixels inside. Sampling at p - offset is what moves
             // it.
             const float t = Clamp01(0.5f - d(p - offset) / std::max(softness, 0.5f));
             return alpha * SmoothStep(t);
         },
         WithAlpha(kShade, 1));
}

void Glow(PixelCanvas& c, const Shape& s, float radius, Color colour)
{
    Wash(c, Grown(s.bounds, radius),
         [d = s.distance, radius, a = colour.a](Vec2 p) {
             const float v = d(p);
             const float t = Clamp01(1 - std::max(v, -radius * 0.25f) / radius);
             // Outside, strength falls with the square: radius 20 leaves a quarter at 10 pixels.
             // Inside, t is 1 and the last factor sinks from 1 at the edge to 0.4 at a quarter
             // radius deep. The radius must be above zero.
             return a * t * t * (v < 0 ? Clamp01(1 + v / (radius * 0.25f)) * 0.6f + 0.4f : 1.f);
         },
         WithAlpha(colour, 1));
}

void Light(PixelCanvas& c, Vec2 centre, float radius, Color colour)
{
    Wash(c, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
         [=](Vec2 p) {
             const float t = Clamp01(1 - (p - centre).Length() / radius);
             return colour.a * t * t;
         },
         WithAlpha(colour, 1));
}

void Sparkle(PixelCanvas& c, Vec2 centre, float radius, Color colour)
{
    // The halo goes down first at its own fixed alpha, so the star and its pale core stay crisp on
    // top.
    Light(c, centre, radius * 1.1f, WithAlpha(colour, 0.55f));
    Fill(c, Star(centre, radius, radius * 0.16f, 4), colour);
    Fill(c, Circle(centre, radius * 0.16f), kWarmWhite);
}

// ---- Composite brushes ----

void Gem(PixelCanvas& c, Vec2 centre, float radius, Color colour, int sides, float turn, float outline)
{
    const std::vector<Vec2> outer = RegularPolygon(centre, radius, sides, turn);
    // The table is nudged up and left, which makes the lower right facets wider and the gem look
    // tilted to the light.
    const std::vector<Vec2> inner = RegularPolygon(centre + Vec2{-radius * 0.06f, -radius * 0.08f}, radius * 0.52f, sides, turn);
    if (outline > 0) Fill(c, Grow(Polygon(outer), outline), kInk);
    // Lies under the facets, so seams between them show a darker tone of the gem and not the
    // background.
    Fill(c, Polygon(outer), Darker(colour, 0.25f));
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        // The direction from the centre to the middle of the outer edge serves as the facet's
        // normal.
        const Vec2 mid = Lerp(outer[i], outer[j], 0.5f) - centre;
        const float facing = Dot(mid * (1 / std::max(mid.Length(), 1e-4f)), kToLight);
        const Color face = facing > 0 ? Lighter(colour, facing * 0.45f) : Darker(colour, -facing * 0.45f);
        Fill(c, Polygon({outer[i], outer[j], inner[j], inner[i]}), face);
    }
    // Runs from the first corner to the one opposite, index 0 to 3 for six sides.
    Fill(c, Polygon(inner), eng::LinearGradient(inner[0], inner[sides / 2], Lighter(colour, 0.35f), colour));
    const float line = std::max(radius * 0.035f, 0.8f);
    for (int i = 0; i < sides; ++i) {
        Fill(c, Capsule(outer[i], inner[i], line / 2), WithAlpha(Lighter(colour, 0.6f), 0.55f));
        Fill(c, Capsule(inner[i], inner[(i + 1) % sides], line / 2), WithAlpha(Lighter(colour, 0.7f), 0.6f));
    }
    Sparkle(c, centre + Vec2{-radius * 0.35f, -radius * 0.4f}, radius * 0.32f);
}

void Crystal(PixelCanvas& c, Vec2 base, Vec2 tip, float width, Color colour, float outline)
{
    const Vec2 axis = tip - base;
    const float len = std::max(axis.Length(), 1e-3f);
    // u runs along the crystal and v across it, so the corners below hold for any lean. Shoulders
    // sit at 70% of the length, and the ridge lies a little to the v side of the middle.
    const Vec2 u = axis * (1 / len), v{-u.y, u.x};
    const float hw = width / 2;
    const Vec2 bl = base - v * hw, br = base + v * hw;
    const Vec2 sl = base + u * (len * 0.7f) - v * hw, sr = base + u * (len * 0.7f) + v * hw;
    const Vec2 bm = base + v * (hw * 0.15f), sm = base + u * (len * 0.7f) + v * (hw * 0.15f);
    const Shape whole = Polygon({bl, sl, tip, sr, br});
    if (outline > 0) Fill(c, Grow(whole, outline), kInk);
    // Which face catches the light depends on which way the crystal leans.
    const bool leftLit = Dot(Vec2{-v.x, -v.y}, kToLight) > 0;
    Fill(c, Polygon({bl, sl, tip, sm, bm}), leftLit ? Lighter(colour, 0.3f) : Darker(colour, 0.2f));
    Fill(c, Polygon({bm, sm, tip, sr, br}), leftLit ? Darker(colour, 0.22f) : Lighter(colour, 0.25f));
    // Painted after both faces, as it overlaps the upper part of the left one.
    Fill(c, Polygon({sl, tip, sm}), Lighter(colour, 0.5f));
    const Vec2 s0 = Lerp(bl, sl, 0.15f) + v * (hw * 0.3f), s1 = Lerp(bl, sl, 0.8f) + v * (hw * 0.3f);
    Fill(c, Capsule(s0, s1, std::max(hw * 0.12f, 0.8f)), WithAlpha(kWarmWhite, 0.55f));
}

void Nugget(PixelCanvas& c, Vec2 centre, float radius, Color colour, std::uint32_t seed, float outline)
{
    // The order of draws (corner count, turn, then one radius per corner) fixes the outline for a
    // given seed. Corners number 7 to 9 and stay within 0.78 to 1 of the radius.
    Dice dice(seed);
    std::vector<Vec2> pts;
    const int n = 7 + dice.Int(3);
    const float turn = dice.Range(0, 2 * kPi);
    for (int i = 0; i < n; ++i) pts.push_back(Polar(centre, radius * dice.Range(0.78f, 1.0f), turn + 2 * kPi * i / n));
    const Shape body = Polygon(pts);
    Draw(c, body, Noisy(Lighter(colour, 0.08f), Darker(colour, 0.18f), radius * 0.45f, seed),
         {.outline = outline, .bevel = radius * 0.35f, .rim = 0.6f, .gradient = 0.25f});
    // A lit facet towards the light and a glint.
    const Vec2 f = centre + Vec2{-radius * 0.28f, -radius * 0.3f};
    Fill(c, Polygon({f + Vec2{-radius * 0.25f, 0}, f + Vec2{0, -radius * 0.22f}, f + Vec2{radius * 0.25f, -radius * 0.05f},
                     f + Vec2{0.05f * radius, radius * 0.18f}}),
         WithAlpha(Lighter(colour, 0.45f), 0.75f));
    Fill(c, Circle(f + Vec2{-radius * 0.05f, -radius * 0.07f}, std::max(radius * 0.07f, 0.8f)), WithAlpha(kWarmWhite, 0.9f));
}

// ---- Glyphs ----

namespace {

// Strokes live in a box from 0 to 1 both ways, with y downwards; width sets how far x is stretched
// relative to the height.
struct Glyph {
    float width;  // in heights
    std::vector<std::vector<Vec2>> strokes;
};

// Returns steps + 1 points, both ends included. Running from a larger to a smaller angle goes
// anticlockwise on screen, as the bowl of 'D' does.
std::vector<Vec2> ArcPoints(Vec2 c, Vec2 r, float from, float to, int steps = 14)
{
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * i / steps;
        pts.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
    }
    return pts;
}

// Joins two runs without lifting the pen, so a straight line links the end of a to the start of b.
std::vector<Vec2> Then(std::vector<Vec2> a, const std::vector<Vec2>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::map<char, Glyph>& GlyphTable()
{
    static const std::map<char, Glyph> table = [] {
        std::map<char, Glyph> g;
        const float P = kPi;
        g['0'] = {0.62f, {ArcPoints({0.5f, 0.5f}, {0.5f, 0.5f}, 0, 2 * P, 28)}};
        g['1'] = {0.45f, {{{0.1f, 0.22f}, {0.62f, 0}, {0.62f, 1}}}};
        g['2'] = {0.62f, {Then(ArcPoints({0.5f, 0.3f}, {0.5f, 0.3f}, 0.9f * P, 2.22f * P), {{0, 1}, {1, 1}})}};
        g['3'] = {0.62f,
                  {Then(ArcPoints({0.48f, 0.26f}, {0.46f, 0.26f}, 1.05f * P, 2.5f * P),
                        ArcPoints({0.48f, 0.74f}, {0.52f, 0.26f}, 1.5f * P, 2.95f * P))}};
        g['4'] = {0.64f, {{{0.75f, 1}, {0.75f, 0}, {0, 0.7f}, {1, 0.7f}}}};
        g['5'] = {0.62f, {Then({{0.95f, 0}, {0.12f, 0}, {0.06f, 0.46f}}, ArcPoints({0.48f, 0.68f}, {0.5f, 0.32f}, 1.2f * P, 2.85f * P))}};
        g['6'] = {0.62f,
                  {ArcPoints({0.5f, 0.68f}, {0.5f, 0.32f}, 0, 2 * P, 24), {{0.02f, 0.66f}, {0.1f, 0.3f}, {0.38f, 0.04f}, {0.8f, 0}}}};
        g['7'] = {0.62f, {{{0, 0}, {1, 0}, {0.4f, 1}}}};
        g['8'] = {0.62f, {ArcPoints({0.5f, 0.25f}, {0.42f, 0.25f}, 0, 2 * P, 22), ArcPoints({0.5f, 0.73f}, {0.5f, 0.27f}, 0, 2 * P, 22)}};
        g['9'] = {0.62f,
                  {ArcPoints({0.5f, 0.32f}, {0.5f, 0.32f}, 0, 2 * P, 24), {{0.98f, 0.34f}, {0.9f, 0.7f}, {0.62f, 0.96f}, {0.2f, 1}}}};
        g['+'] = {0.62f, {{{0.5f, 0.18f}, {0.5f, 0.82f}}, {{0.05f, 0.5f}, {0.95f, 0.5f}}}};
        g['-'] = {0.55f, {{{0.05f, 0.55f}, {0.95f, 0.55f}}}};
        g['x'] = {0.6f, {{{0.05f, 0.3f}, {0.95f, 0.95f}}, {{0.95f, 0.3f}, {0.05f, 0.95f}}}};
        g['/'] = {0.45f, {{{1, 0}, {0, 1}}}};
        g[':'] = {0.22f, {{{0.5f, 0.32f}}, {{0.5f, 0.88f}}}};
        g[' '] = {0.35f, {}};
        g['L'] = {0.58f, {{{0, 0}, {0, 1}, {1, 1}}}};
        g['v'] = {0.55f, {{{0, 0.36f}, {0.5f, 1}, {1, 0.36f}}}};
        g['D'] = {0.7f, {Then({{0.0f, 0.0f}, {0.0f, 1.0f}, {0.42f, 1.0f}}, Then(ArcPoints({0.42f, 0.5f}, {0.58f, 0.5f}, 0.5f * P, -0.5f * P), {{0, 0}}))}};
        g['E'] = {0.6f, {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.5f}, {0.8f, 0.5f}}}};
        g['V'] = {0.74f, {{{0, 0}, {0.5f, 1}, {1, 0}}}};
        g['R'] = {0.68f,
                  {Then(Then({{0, 1}, {0, 0}, {0.5f, 0}}, ArcPoints({0.5f, 0.27f}, {0.46f, 0.27f}, -0.5f * P, 0.5f * P)), {{0, 0.54f}}),
                   {{0.42f, 0.54f}, {1, 1}}}};
        g['O'] = {0.8f, {ArcPoints({0.5f, 0.5f}, {0.5f, 0.5f}, 0, 2 * P, 30)}};
        g['M'] = {0.9f, {{{0, 1}, {0.06f, 0}, {0.5f, 0.7f}, {0.94f, 0}, {1, 1}}}};
        // The rest of the capitals the ending's cards spell.
        g['A'] = {0.74f, {{{0, 1}, {0.5f, 0}, {1, 1}}, {{0.2f, 0.66f}, {0.8f, 0.66f}}}};
        g['C'] = {0.7f, {ArcPoints({0.55f, 0.5f}, {0.55f, 0.5f}, 1.78f * P, 0.22f * P, 26)}};
        g['G'] = {0.74f, {Then(ArcPoints({0.5f, 0.5f}, {0.5f, 0.5f}, 1.78f * P, 0, 26), {{0.56f, 0.5f}})}};
        g['T'] = {0.64f, {{{0, 0}, {1, 0}}, {{0.5f, 0}, {0.5f, 1}}}};
        g['H'] = {0.7f, {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0.5f}, {1, 0.5f}}}};
        g['N'] = {0.72f, {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}}};
        g['K'] = {0.66f, {{{0, 0}, {0, 1}}, {{1, 0}, {0.04f, 0.6f}}, {{0.34f, 0.4f}, {1, 1}}}};
        g['Y'] = {0.7f, {{{0, 0}, {0.5f, 0.52f}, {1, 0}}, {{0.5f, 0.52f}, {0.5f, 1}}}};
        g['U'] = {0.7f, {Then(Then({{0, 0}}, ArcPoints({0.5f, 0.56f}, {0.5f, 0.44f}, P, 0, 20)), {{1, 0}})}};
        g['F'] = {0.58f, {{{1, 0}, {0, 0}, {0, 1}}, {{0, 0.5f}, {0.8f, 0.5f}}}};
        g['P'] = {0.64f, {Then(Then({{0, 1}, {0, 0}, {0.5f, 0}}, ArcPoints({0.5f, 0.27f}, {0.48f, 0.27f}, -0.5f * P, 0.5f * P)),
                                {{0, 0.54f}})}};
        g['I'] = {0.26f, {{{0.5f, 0}, {0.5f, 1}}}};
        return g;
    }();
    return table;
}

}  // namespace

// Must use the same widths, fallback and gap as Glyphs, or centred text drifts. "10" at height 100
// measures 45 + 14 + 62 = 121, with no gap after the last character.
float GlyphsWidth(const std::string& text, float height)
{
    float w = 0;
    const auto& table = GlyphTable();
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto it = table.find(text[i]);
        w += (it != table.end() ? it->second.width : 0.5f) * height;
        if (i + 1 < text.size()) w += height * 0.14f;
    }
    return w;
}

// Characters not in the table draw nothing but still advance by half the height.
Shape Glyphs(const std::string& text, Vec2 origin, float height, float weight)
{
    std::vector<Shape> parts;
    float x = origin.x;
    const auto& table = GlyphTable();
    const float h = weight / 2;
    for (char ch : text) {
        auto it = table.find(ch);
        const float gw = (it != table.end() ? it->second.width : 0.5f) * height;
        if (it != table.end())
            for (const auto& stroke : it->second.strokes) {
                std::vector<Vec2> pts;
                // Points are inset by half the weight so that thick strokes stay within the cell.
                // For ':' at height 10 and weight 3 the cell is just 2.2 wide, so the stretch is
                // held at 0 and the dots sit at x + 1.5.
                for (Vec2 p : stroke) pts.push_back({x + h + p.x * std::max(gw - weight, 0.f), origin.y + h + p.y * (height - weight)});
                parts.push_back(Path(pts, weight));
            }
        x += gw + height * 0.14f;
    }
    return Union(parts);
}

}  // namespace art
