#include "engine/render/DrawList.h"

#include <cmath>

namespace eng::render {

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color tint, bool rotated,
                    float angle, const SDL_FPoint* centre)
{
    Command c{Command::Kind::Copy};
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
    commands_.push_back(c);
}

void DrawList::Clip(const SDL_Rect* rect)
{
    Command c{rect ? Command::Kind::Clip : Command::Kind::Unclip};
    if (rect) c.src = *rect;
    commands_.push_back(c);
}

void DrawList::Replay(SDL_Renderer* r) const
{
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Command& c : commands_) {
        switch (c.kind) {
        case Command::Kind::Clip: SDL_RenderSetClipRect(r, &c.src); break;
        case Command::Kind::Unclip: SDL_RenderSetClipRect(r, nullptr); break;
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
        }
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
