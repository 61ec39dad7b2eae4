// What a frame sends to the renderer: a copy or fill that is opaque and covers a
// part whole hides everything drawn before it there, so none of that is sent; a
// see-through, tinted, turned or clipped one hides nothing. A layer that later
// opaque ones hide in part is drawn only where it shows, and looks the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/DrawList.h"

namespace {

using eng::render::DrawList;

TEST(DrawListCover, OnlyAnOpaqueUprightUnclippedCoverHidesWhatIsUnderIt)
{
    auto* tex = reinterpret_cast<SDL_Texture*>(0x10);  // never drawn: only compared
    const SDL_Rect screen{0, 0, 540, 960};
    const SDL_FRect all{0, 0, 540, 960};
    const SDL_Color white{255, 255, 255, 255}, faded{255, 255, 255, 128};
    const SDL_Rect top{0, 0, 540, 200};
    const struct {
        const char* what;
        void (*cover)(DrawList&, SDL_Texture*);
        std::size_t first;  // for the whole screen
    } cases[] = {
        {"an opaque picture over all", [](DrawList& l, SDL_Texture* t) { l.Copy(t, nullptr, {0, 0, 540, 960}, {255, 255, 255, 255}, false, 0, nullptr, true); }, 2},
        {"a fill over all", [](DrawList& l, SDL_Texture*) { l.Fill({0, 0, 540, 960}, {0, 0, 0, 255}); }, 2},
        {"a see-through picture", [](DrawList& l, SDL_Texture* t) { l.Copy(t, nullptr, {0, 0, 540, 960}, {255, 255, 255, 255}, false); }, 0},
        {"an opaque picture faded by its tint", [](DrawList& l, SDL_Texture* t) { l.Copy(t, nullptr, {0, 0, 540, 960}, {255, 255, 255, 128}, false, 0, nullptr, true); }, 0},
        {"an opaque picture turned", [](DrawList& l, SDL_Texture* t) { l.Copy(t, nullptr, {0, 0, 540, 960}, {255, 255, 255, 255}, true, 3, nullptr, true); }, 0},
        {"an opaque picture short of the edge", [](DrawList& l, SDL_Texture* t) { l.Copy(t, nullptr, {0, 1, 540, 959}, {255, 255, 255, 255}, false, 0, nullptr, true); }, 0},
        {"an opaque picture in a clip", [](DrawList& l, SDL_Texture* t) {
             const SDL_Rect c{0, 0, 540, 200};
             l.Clip(&c);
             l.Copy(t, nullptr, {0, 0, 540, 960}, {255, 255, 255, 255}, false, 0, nullptr, true);
             l.Clip(nullptr);
         }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.Fill(screen, {20, 16, 14, 255});
        list.Copy(tex, nullptr, all, faded, false);
        c.cover(list, tex);
        list.Copy(tex, nullptr, {10, 10, 50, 50}, white, false);  // on top: always sent
        EXPECT_EQ(list.FirstShown(screen), c.first);
    }
    // A part inside the clip is covered by what the clip lets through.
    DrawList clipped;
    clipped.Fill(screen, {20, 16, 14, 255});
    clipped.Clip(&top);
    clipped.Copy(tex, nullptr, all, white, false, 0, nullptr, true);
    clipped.Clip(nullptr);
    EXPECT_EQ(clipped.FirstShown({0, 50, 540, 100}), 2u);
    EXPECT_EQ(clipped.FirstShown(screen), 0u);
}

TEST(DrawListCover, AReplayWithoutTheHiddenLayersShowsWhatTheWholeListShows)
{
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* ra = SDL_CreateSoftwareRenderer(a);
    SDL_Renderer* rb = SDL_CreateSoftwareRenderer(b);
    ASSERT_TRUE(ra && rb) << SDL_GetError();
    auto panel = [](SDL_Renderer* r) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 8, 8);
        std::vector<Uint8> px(8 * 8 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) px[i] = Uint8(i), px[i + 1] = 90, px[i + 2] = 200, px[i + 3] = 255;
        SDL_UpdateTexture(t, nullptr, px.data(), 8 * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    SDL_Texture* ta = panel(ra);
    SDL_Texture* tb = panel(rb);
    const SDL_Rect part{8, 8, 40, 40};
    // The same picture: under it a fill and a faded copy, over it a small one.
    DrawList full, bare;
    full.Fill({0, 0, 64, 64}, {200, 0, 0, 255});
    full.Copy(ta, nullptr, {0, 0, 64, 64}, {255, 255, 255, 100}, false);
    full.Copy(ta, nullptr, {0, 0, 64, 64}, {255, 255, 255, 255}, false, 0, nullptr, true);
    full.Copy(ta, nullptr, {20, 20, 10, 10}, {40, 255, 255, 160}, false);
    bare.Copy(tb, nullptr, {0, 0, 64, 64}, {255, 255, 255, 255}, false);
    bare.Copy(tb, nullptr, {20, 20, 10, 10}, {40, 255, 255, 160}, false);
    ASSERT_EQ(full.FirstShown(part), 2u);
    full.Replay(ra, &part);
    bare.Replay(rb, &part);
    SDL_RenderFlush(ra);
    SDL_RenderFlush(rb);
    const auto* pa = static_cast<const Uint8*>(a->pixels);
    const auto* pb = static_cast<const Uint8*>(b->pixels);
    EXPECT_EQ(std::vector<Uint8>(pa, pa + a->pitch * 64), std::vector<Uint8>(pb, pb + b->pitch * 64));
    SDL_DestroyRenderer(ra);
    SDL_DestroyRenderer(rb);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST(DrawListCover, LayersHiddenInPartAreDrawnOnlyWhereTheyShowAndLookTheSame)
{
    constexpr int kSide = 96;
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* ra = SDL_CreateSoftwareRenderer(a);
    SDL_Renderer* rb = SDL_CreateSoftwareRenderer(b);
    ASSERT_TRUE(ra && rb) << SDL_GetError();
    // Each layer's own picture at the size it is drawn (one is stretched as well).
    auto texture = [](SDL_Renderer* r, int w, int h, Uint8 alpha) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<Uint8> px(std::size_t(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) px[i] = Uint8(i * 3), px[i + 1] = Uint8(i / 7), px[i + 2] = Uint8(255 - i), px[i + 3] = alpha;
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    // A town in a frame: the sky and a hill the whole width, then a facility's opaque
    // backdrop over all but a strip on the left, a band over the top, a clipped
    // panel, a stretched one and a badge over everything.
    struct Layer {
        SDL_Rect dst;
        Uint8 alpha;
        bool opaque;
        bool clipped;
        bool stretched;
    };
    const Layer layers[] = {
        {{0, 0, kSide, kSide}, 120, false, false, false},
        {{-10, 40, 120, 30}, 120, false, false, false},
        {{0, 50, 90, 20}, 150, false, false, true},
        {{12, 0, kSide - 12, kSide}, 255, true, false, false},
        {{0, 0, kSide, 20}, 255, true, false, false},
        {{30, 30, 50, 50}, 120, false, true, false},
        {{5, 70, 20, 20}, 255, true, false, false},
    };
    const SDL_Rect clip{0, 0, 60, kSide};
    DrawList list;
    list.Fill({0, 0, kSide, kSide}, {20, 16, 14, 255});
    // The same, every layer drawn whole, straight to the renderer.
    SDL_RenderSetClipRect(rb, nullptr);
    SDL_SetRenderDrawColor(rb, 20, 16, 14, 255);
    SDL_RenderClear(rb);
    long long whole = static_cast<long long>(kSide) * kSide;
    for (const Layer& l : layers) {
        const int w = l.stretched ? 8 : l.dst.w, h = l.stretched ? 8 : l.dst.h;
        if (l.clipped) list.Clip(&clip);
        list.Copy(texture(ra, w, h, l.alpha), nullptr, {float(l.dst.x), float(l.dst.y), float(l.dst.w), float(l.dst.h)},
                  {255, 255, 255, 255}, false, 0, nullptr, l.opaque);
        if (l.clipped) list.Clip(nullptr);
        SDL_RenderSetClipRect(rb, l.clipped ? &clip : nullptr);
        SDL_RenderCopy(rb, texture(rb, w, h, l.alpha), nullptr, &l.dst);
        whole += static_cast<long long>(l.dst.w) * l.dst.h;
    }
    const SDL_Rect screen{0, 0, kSide, kSide};
    EXPECT_LT(list.SentArea(screen), whole * 2 / 3) << "the hidden parts of the sky, the hill and the fill are left out";
    list.Replay(ra);
    SDL_RenderFlush(ra);
    SDL_RenderFlush(rb);
    const auto* pa = static_cast<const Uint8*>(a->pixels);
    const auto* pb = static_cast<const Uint8*>(b->pixels);
    EXPECT_EQ(std::vector<Uint8>(pa, pa + a->pitch * kSide), std::vector<Uint8>(pb, pb + b->pitch * kSide));
    // A part of the output replayed alone looks the same too (one clear of the
    // stretched panel, which this renderer samples otherwise when clipped).
    const SDL_Rect part{4, 10, 40, 35};
    SDL_SetRenderDrawColor(ra, 255, 0, 255, 255);
    SDL_RenderSetClipRect(ra, nullptr);
    SDL_RenderFillRect(ra, &part);
    list.Replay(ra, &part);
    SDL_RenderFlush(ra);
    EXPECT_EQ(std::vector<Uint8>(pa, pa + a->pitch * kSide), std::vector<Uint8>(pb, pb + b->pitch * kSide));
    SDL_DestroyRenderer(ra);
    SDL_DestroyRenderer(rb);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

}  // namespace

namespace {

// The makings of a list of copies and fills over a small output (Build lays them
// out): some alike (a field of the same block), now and then a clipped run (a list
// in a scroll view).
void RandomPicks(std::mt19937& rng, std::vector<int>& picks)
{
    picks.clear();
    const int n = 10 + int(rng() % 40);
    for (int i = 0; i < n; ++i) picks.push_back(int(rng() % 1000));
}

void Build(DrawList& l, const std::vector<int>& picks, const std::vector<SDL_Texture*>& textures)
{
    l.Clear();
    l.Fill({0, 0, 96, 96}, {20, 16, 14, 255});
    for (int p : picks) {
        const int kind = p % 10, x = (p / 10) % 9 * 10, y = (p / 90) % 9 * 10;
        const SDL_Color tint{255, 255, Uint8(p % 7 * 30), Uint8(kind == 9 ? 120 : 255)};
        if (kind == 0) {
            l.Fill({x, y, 12, 12}, {Uint8(p % 251), 90, 40, 255});
        } else if (kind == 1) {
            // Its clip may change while what it clips stays (a list scrolled under a fixed picture).
            const SDL_Rect c{x, y + p % 3 * 4, 30, 30};
            l.Clip(&c);
            l.Copy(textures[p % textures.size()], nullptr, {float(x + 20), float(y - 5), 16, 16}, tint, false);
            l.Clip(nullptr);
        } else if (kind == 2) {
            l.Copy(textures[0], nullptr, {float(x), float(y), 16, 16}, tint, true, float(p % 90));
        } else {
            // Only the pictures without see-through pixels are opaque.
            const std::size_t t = p % textures.size();
            l.Copy(textures[t], nullptr, {float(x), float(y), 16, 16}, tint, false, 0, nullptr, kind == 3 && t < 2);
        }
    }
}

std::vector<Uint8> Pixels(SDL_Surface* s)
{
    const auto* p = static_cast<const Uint8*>(s->pixels);
    return {p, p + s->pitch * s->h};
}

}  // namespace

// Whatever changed between two frames (pictures gone, come, moved, tinted, runs of
// them in clips), redrawing only the damage over the last frame shows exactly what
// drawing the new frame whole shows.
TEST(DrawListDamage, RedrawingOnlyTheDamageShowsWhatAWholeRedrawShows)
{
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* rk = SDL_CreateSoftwareRenderer(kept);
    SDL_Renderer* rw = SDL_CreateSoftwareRenderer(whole);
    ASSERT_TRUE(rk && rw) << SDL_GetError();
    auto textures = [](SDL_Renderer* r) {
        std::vector<SDL_Texture*> out;
        for (int t = 0; t < 3; ++t) {
            // At the size they are drawn, as the game makes its textures.
            SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 16, 16);
            std::vector<Uint8> px(16 * 16 * 4);
            for (std::size_t i = 0; i < px.size(); i += 4)
                px[i] = Uint8(i * (t + 1)), px[i + 1] = Uint8(60 * t), px[i + 2] = 200, px[i + 3] = Uint8(t == 2 ? 140 : 255);
            SDL_UpdateTexture(tex, nullptr, px.data(), 16 * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            out.push_back(tex);
        }
        return out;
    };
    const auto tk = textures(rk), tw = textures(rw);
    std::mt19937 rng(12345);
    for (int round = 0; round < 400; ++round) {
        std::vector<int> picks;
        RandomPicks(rng, picks);
        std::vector<int> next = picks;
        // One to three edits: a run taken out, a run put in, one changed, one moved.
        for (int e = 0, edits = 1 + int(rng() % 3); e < edits; ++e) {
            const std::size_t at = rng() % (next.size() + 1), run = 1 + rng() % 6;
            switch (rng() % 4) {
            case 0: next.erase(next.begin() + long(at), next.begin() + long(std::min(next.size(), at + run))); break;
            case 1:
                for (std::size_t k = 0; k < run; ++k) next.insert(next.begin() + long(at), int(rng() % 1000));
                break;
            case 2: if (at < next.size()) next[at] = int(rng() % 1000); break;
            default: if (at < next.size()) next[at] = next[rng() % next.size()]; break;  // a copy of another
            }
        }
        DrawList before, after, beforeW, afterW;
        Build(before, picks, tk);
        Build(after, next, tk);
        Build(afterW, next, tw);
        before.Replay(rk);
        for (const SDL_Rect& r : after.DamageRects(before, 4)) after.Replay(rk, &r);
        afterW.Replay(rw);
        SDL_RenderFlush(rk);
        SDL_RenderFlush(rw);
        ASSERT_EQ(Pixels(kept), Pixels(whole)) << "round " << round;
    }
    SDL_DestroyRenderer(rk);
    SDL_DestroyRenderer(rw);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(whole);
}
