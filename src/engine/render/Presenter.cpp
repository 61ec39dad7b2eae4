#include "engine/render/Presenter.h"

#include <SDL.h>

#include <vector>

namespace eng::render {

namespace {

// A changed frame is redrawn in at most this many parts.
constexpr std::size_t kDamageParts = 4;

}  // namespace

Presenter::~Presenter()
{
    if (kept_) SDL_DestroyTexture(kept_);
}

bool Presenter::Show(DrawList& list)
{
    if (!skipUnchanged_) {
        list.Replay(renderer_);
        std::swap(list, shown_);
        return true;
    }
    // The window's picture is kept in a texture of its own: a frame redraws there only
    // what changed, then shows the whole.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!kept_ || keptW_ != w || keptH_ != h) {
        if (kept_) SDL_DestroyTexture(kept_);
        // In the layout of a window's own pixels (as OpenGL renderers keep them): a
        // software renderer then draws into it and straight into the window alike,
        // instead of compiling its drawing anew the first time it draws into either.
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        keptW_ = w;
        keptH_ = h;
        keptValid_ = false;
        if (kept_) {
            SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
        }
    }
    const SDL_Rect all{0, 0, w, h};
    std::vector<SDL_Rect> parts;
    if (valid_) {
        // Every texture the last frame drew is still alive (the caches let go only of
        // ones not drawn in it), so an equal pointer is the same picture.
        for (const SDL_Rect& r : list.DamageRects(shown_, kDamageParts)) {
            SDL_Rect part;
            if (SDL_IntersectRect(&r, &all, &part)) parts.push_back(part);
        }
        if (parts.empty()) return false;
    }
    SDL_Rect damage = all;
    lastDamageArea_ = static_cast<long long>(w) * h;
    if (valid_) {
        damage = parts.front();
        lastDamageArea_ = 0;
        for (const SDL_Rect& p : parts) {
            SDL_UnionRect(&damage, &p, &damage);
            lastDamageArea_ += static_cast<long long>(p.w) * p.h;
        }
    }
    // A change over (nearly) all of the window (the camera panning) is drawn straight
    // into it: through the kept texture it would only be copied over whole once
    // more. The kept one is drawn whole again at the next frame that changes a part.
    const bool panned = valid_ && lastDamageArea_ * 4 >= static_cast<long long>(w) * h * 3;
    if (panned || !kept_ || SDL_SetRenderTarget(renderer_, kept_) != 0) {
        SDL_SetRenderTarget(renderer_, nullptr);
        list.Replay(renderer_);
        keptValid_ = false;
        lastDamage_ = all;
        lastDamageArea_ = static_cast<long long>(w) * h;
    } else {
        if (valid_ && keptValid_) {
            for (const SDL_Rect& p : parts) list.Replay(renderer_, &p);
        } else {
            list.Replay(renderer_);
            damage = all;
            lastDamageArea_ = static_cast<long long>(w) * h;
        }
        keptValid_ = true;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
        lastDamage_ = damage;
    }
    std::swap(list, shown_);
    valid_ = true;
    return true;
}

}  // namespace eng::render
