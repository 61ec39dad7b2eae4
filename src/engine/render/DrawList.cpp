#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::render {

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color tint, bool rotated,
                    float angle, const SDL_FPoint* centre, bool opaque)
{
    Command c{Command::Kind::Copy};
    c.opaque = opaque && !rotated && tint.a == 255;
    c.texture = texture;
    c.whole = src == nullptr;
    if (src) c.src = *src;
    c.dst = dst;
    c.tint = tint;
    c.rotated = rotated;
    c.angle = angle;
    c.pivot = centre != nullptr;
    if (centre) c.centre = *centre;
    commands_.push_back(c);
}

void DrawList::Fill(const SDL_Rect& rect, SDL_Color color)
{
    Command c{Command::Kind::Fill};
    c.src = rect;
    c.tint = color;
    c.opaque = true;  // drawn without blending
    commands_.push_back(c);
}

void DrawList::Clip(const SDL_Rect* rect)
{
    Command c{rect ? Command::Kind::Clip : Command::Kind::Unclip};
    if (rect) c.src = *rect;
    commands_.push_back(c);
}

namespace {

SDL_Rect Unite(const SDL_Rect& a, const SDL_Rect& b)
{
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// A clip limited further to `only` (null: no limit); never empty, as SDL reads an
// empty clip as none.
void SetClip(SDL_Renderer* r, const SDL_Rect* clip, const SDL_Rect* only)
{
    if (!only) {
        SDL_RenderSetClipRect(r, clip);
        return;
    }
    SDL_Rect c = *only;
    if (clip && !SDL_IntersectRect(clip, only, &c)) c = {only->x, only->y, 0, 0};
    if (c.w <= 0 || c.h <= 0) c = {-2, -2, 1, 1};  // nothing shows
    SDL_RenderSetClipRect(r, &c);
}

}  // namespace

SDL_Rect DrawList::Command::Bounds() const
{
    if (kind == Kind::Clip || kind == Kind::Fill) return src;
    if (kind == Kind::Unclip) return {-100000, -100000, 200000, 200000};
    if (!rotated)
        return {int(std::floor(dst.x)), int(std::floor(dst.y)), int(std::ceil(dst.w)) + 1, int(std::ceil(dst.h)) + 1};
    // Turned about a point inside or near it: the circle it sweeps bounds it.
    const float cx = pivot ? dst.x + centre.x : dst.x + dst.w / 2, cy = pivot ? dst.y + centre.y : dst.y + dst.h / 2;
    const float far = std::hypot(std::max(std::fabs(dst.x - cx), std::fabs(dst.x + dst.w - cx)),
                                 std::max(std::fabs(dst.y - cy), std::fabs(dst.y + dst.h - cy)));
    return {int(std::floor(cx - far)) - 1, int(std::floor(cy - far)) - 1, int(std::ceil(far * 2)) + 3,
            int(std::ceil(far * 2)) + 3};
}

namespace {

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Adds r to rects, keeping them apart and at most `most`: one that meets r is merged
// with it, and past `most` the two whose merging adds least are merged.
void AddRect(std::vector<SDL_Rect>& rects, SDL_Rect r, std::size_t most)
{
    if (r.w <= 0 || r.h <= 0) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (SDL_HasIntersection(&rects[i], &r)) {
                r = Unite(rects[i], r);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
        if (!merged && rects.size() >= most && !rects.empty()) {
            // No room: r goes with the rectangle it adds least to.
            std::size_t best = 0;
            long long cost = -1;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                const long long c = Area(Unite(rects[i], r)) - Area(rects[i]) - Area(r);
                if (cost < 0 || c < cost) cost = c, best = i;
            }
            r = Unite(rects[best], r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best));
            merged = true;
        }
    }
    rects.push_back(r);
}

}  // namespace

std::vector<SDL_Rect> DrawList::DamageRects(const DrawList& before, std::size_t most) const
{
    std::vector<SDL_Rect> out;
    const auto& a = before.commands_;
    const auto& b = commands_;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    if (head == a.size() && head == b.size()) return out;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    const std::size_t na = a.size() - tail, nb = b.size() - tail;
    most = std::max<std::size_t>(1, most);
    auto clipChange = [](const Command& c) { return c.kind == Command::Kind::Clip || c.kind == Command::Kind::Unclip; };
    // The two lists walked side by side: where they part (a block broken and its
    // picture gone, a chip flying in), the walk finds where they meet again a few
    // commands on, so the pictures drawn after a change far up the list (the rest
    // of the field under a number changed at the top) are not taken as changed.
    // Equal commands met in order draw the same wherever no other command draws,
    // so only the commands left unmatched are damage. A clip change left unmatched
    // would draw matched commands under another clip: then all between is damage.
    constexpr std::size_t kLookAhead = 48;
    std::vector<SDL_Rect> found;
    std::size_t i = head, j = head;
    bool whole = false;
    while (i < na && j < nb && !whole) {
        if (a[i] == b[j]) {
            ++i, ++j;
            continue;
        }
        std::size_t removed = 0, added = 0;
        for (std::size_t k = 1; k <= kLookAhead && !removed && !added; ++k) {
            if (i + k < na && a[i + k] == b[j]) removed = k;
            else if (j + k < nb && b[j + k] == a[i]) added = k;
        }
        const std::size_t ai = i, bj = j;
        if (removed) i += removed;
        else if (added) j += added;
        else ++i, ++j;
        for (std::size_t x = ai; x < i; ++x) whole = whole || clipChange(a[x]);
        for (std::size_t x = bj; x < j; ++x) whole = whole || clipChange(b[x]);
        for (std::size_t x = ai; x < i; ++x) AddRect(found, a[x].Bounds(), most);
        for (std::size_t x = bj; x < j; ++x) AddRect(found, b[x].Bounds(), most);
    }
    for (std::size_t x = i; x < na && !whole; ++x) whole = clipChange(a[x]);
    for (std::size_t x = j; x < nb && !whole; ++x) whole = clipChange(b[x]);
    if (whole) {
        for (std::size_t x = head; x < na; ++x) AddRect(out, a[x].Bounds(), most);
        for (std::size_t x = head; x < nb; ++x) AddRect(out, b[x].Bounds(), most);
        return out;
    }
    for (; i < na; ++i) AddRect(found, a[i].Bounds(), most);
    for (; j < nb; ++j) AddRect(found, b[j].Bounds(), most);
    return found;
}

SDL_Rect DrawList::Damage(const DrawList& before) const
{
    SDL_Rect out{0, 0, 0, 0};
    for (const SDL_Rect& r : DamageRects(before, 1)) out = Unite(out, r);
    return out;
}

namespace {

bool Covers(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

}  // namespace

std::size_t DrawList::FirstShown(const SDL_Rect& part) const
{
    std::size_t first = 0;
    const SDL_Rect* clip = nullptr;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::Kind::Clip) clip = &c.src;
        else if (c.kind == Command::Kind::Unclip) clip = nullptr;
        else if (c.opaque && (!clip || Covers(*clip, part))) {
            const SDL_Rect d = c.kind == Command::Kind::Fill
                                   ? c.src
                                   : SDL_Rect{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
            if (Covers(d, part)) first = i;
        }
    }
    return first;
}

namespace {

// Takes from `v` what `cover` hides of it, where what is left is a rectangle: all
// of it, or a band along one side. Returns whether v changed.
bool CutBy(SDL_Rect& v, const SDL_Rect& cover)
{
    if (v.w <= 0 || v.h <= 0) return false;
    const int vx1 = v.x + v.w, vy1 = v.y + v.h, cx1 = cover.x + cover.w, cy1 = cover.y + cover.h;
    const bool acrossX = cover.x <= v.x && cx1 >= vx1, acrossY = cover.y <= v.y && cy1 >= vy1;
    if (acrossX && acrossY) {
        v.w = v.h = 0;
        return true;
    }
    if (acrossX && cover.y <= v.y && cy1 > v.y) v = {v.x, cy1, v.w, vy1 - cy1};
    else if (acrossX && cover.y < vy1 && cy1 >= vy1) v.h = cover.y - v.y;
    else if (acrossY && cover.x <= v.x && cx1 > v.x) v = {cx1, v.y, vx1 - cx1, v.h};
    else if (acrossY && cover.x < vx1 && cx1 >= vx1) v.w = cover.x - v.x;
    else return false;
    return true;
}

}  // namespace

std::vector<DrawList::Sent> DrawList::Plan(const SDL_Rect& part) const
{
    std::vector<Sent> plan;
    const std::size_t first = FirstShown(part);
    // The opaque rectangles laid after the first command sent, each within its clip:
    // what lies under them there is never seen. Only large ones are worth the asking.
    struct Cover {
        std::size_t index;
        SDL_Rect rect;
    };
    std::vector<Cover> covers;
    const long long worth = static_cast<long long>(part.w) * part.h / 32;
    const SDL_Rect* clip = nullptr;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::Kind::Clip) clip = &c.src;
        else if (c.kind == Command::Kind::Unclip) clip = nullptr;
        if (i < first || !c.opaque) continue;
        SDL_Rect r = c.kind == Command::Kind::Fill ? c.src
                                                   : SDL_Rect{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
        if (clip && !SDL_IntersectRect(&r, clip, &r)) continue;
        if (!SDL_IntersectRect(&r, &part, &r) || static_cast<long long>(r.w) * r.h < worth) continue;
        covers.push_back({i, r});
    }
    clip = nullptr;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::Kind::Clip || c.kind == Command::Kind::Unclip) {
            clip = c.kind == Command::Kind::Clip ? &c.src : nullptr;
            // The clip in force at the first command sent, then every change.
            if (i < first && !plan.empty()) plan.pop_back();
            plan.push_back({i, {}, false});
            continue;
        }
        if (i < first) continue;
        // Of a part, only what can touch it is sent: the renderer pays for every copy,
        // however much of it the clip cuts away; and only what later opaque layers
        // leave of it to be seen.
        SDL_Rect seen = c.Bounds();
        if (!SDL_IntersectRect(&seen, &part, &seen)) continue;
        if (clip && !SDL_IntersectRect(&seen, clip, &seen)) continue;
        bool narrowed = false;
        for (int pass = 0; pass < 2; ++pass)
            for (const Cover& cover : covers)
                if (cover.index > i && CutBy(seen, cover.rect)) narrowed = true;
        if (seen.w <= 0 || seen.h <= 0) continue;
        plan.push_back({i, seen, narrowed});
    }
    return plan;
}

long long DrawList::SentArea(const SDL_Rect& part) const
{
    long long area = 0;
    for (const Sent& s : Plan(part))
        if (commands_[s.index].kind == Command::Kind::Copy || commands_[s.index].kind == Command::Kind::Fill)
            area += static_cast<long long>(s.seen.w) * s.seen.h;
    return area;
}

void DrawList::Replay(SDL_Renderer* r, const SDL_Rect* only) const
{
    int w = 0, h = 0;
    if (!only) SDL_GetRendererOutputSize(r, &w, &h);
    const SDL_Rect part = only ? *only : SDL_Rect{0, 0, w, h};
    const std::vector<Sent> plan = Plan(part);
    // SDL's own software renderer (screenshots, and a machine without OpenGL) samples
    // a stretched copy otherwise once it is clipped: there only a copy at its own
    // size, or a fill, is drawn just where it shows, so its pictures stay exactly
    // what they were.
    SDL_RendererInfo info{};
    const bool clipsStretchedExactly = SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strcmp(info.name, "software") != 0;
    SetClip(r, nullptr, only);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // Clearing ignores the clip: a part is cleared by filling it. Everything before
    // the last opaque command that covers the part is hidden by it, cleared or not.
    if (FirstShown(part) == 0) {
        if (only) SDL_RenderFillRect(r, only);
        else SDL_RenderClear(r);
    }
    const SDL_Rect* clip = nullptr;
    SetClip(r, clip, only);
    for (const Sent& s : plan) {
        const Command& c = commands_[s.index];
        if (c.kind == Command::Kind::Clip || c.kind == Command::Kind::Unclip) {
            clip = c.kind == Command::Kind::Clip ? &c.src : nullptr;
            SetClip(r, clip, only);
            continue;
        }
        // Partly hidden by what is laid later: drawn only where it will be seen.
        bool narrow = s.narrowed;
        if (narrow && !clipsStretchedExactly && c.kind == Command::Kind::Copy) {
            int tw = 0, th = 0;
            if (c.whole) SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
            else tw = c.src.w, th = c.src.h;
            narrow = !c.rotated && int(c.dst.w) == tw && int(c.dst.h) == th;
        }
        if (narrow) SDL_RenderSetClipRect(r, &s.seen);
        switch (c.kind) {
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
            SDL_RenderFillRect(r, &c.src);
            break;
        case Command::Kind::Copy: {
            SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(c.texture, c.tint.a);
            const SDL_Rect* src = c.whole ? nullptr : &c.src;
            if (!c.rotated) {
                // Upright copies land on whole pixels, as they were placed.
                const SDL_Rect dst{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
                SDL_RenderCopy(r, c.texture, src, &dst);
            } else {
                SDL_RenderCopyExF(r, c.texture, src, &c.dst, c.angle, c.pivot ? &c.centre : nullptr, SDL_FLIP_NONE);
            }
            break;
        }
        default: break;
        }
        if (narrow) SetClip(r, clip, only);
    }
}

bool DrawList::Command::operator==(const Command& o) const
{
    auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    auto sameF = [](const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    return kind == o.kind && whole == o.whole && rotated == o.rotated && pivot == o.pivot && texture == o.texture &&
           same(src, o.src) && sameF(dst, o.dst) && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
           tint.a == o.tint.a && angle == o.angle && centre.x == o.centre.x && centre.y == o.centre.y;
}

bool DrawList::operator==(const DrawList& other) const { return commands_ == other.commands_; }

}  // namespace eng::render
