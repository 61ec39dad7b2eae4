// DrawList: a frame's drawing as a list of texture copies, kept instead of sent to
// the renderer at once. When a frame's list is the same as the last one's and no
// texture was made since, nothing on screen changed: the frame need not be drawn.
#pragma once

#include <SDL.h>

#include <vector>

namespace eng::render {

class DrawList {
public:
    void Clear() { commands_.clear(); }
    // A copy of all (src null) or part of a texture, tinted, upright or turned about centre.
    // `opaque`: every pixel of the texture is opaque, so an upright copy untouched by
    // the tint's alpha hides whatever lies under it.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color tint, bool rotated,
              float angle = 0, const SDL_FPoint* centre = nullptr, bool opaque = false);
    void Fill(const SDL_Rect& rect, SDL_Color color);
    // Limits what follows to rect (null: the whole output).
    void Clip(const SDL_Rect* rect);

    // Sends the list to the renderer, after clearing it to black; with `only`, just
    // that part of the output is cleared and drawn. What an opaque copy or fill
    // covers whole (a full-screen panel over the town) is not sent at all.
    void Replay(SDL_Renderer* renderer, const SDL_Rect* only = nullptr) const;
    // The first command Replay sends for that part of the output.
    std::size_t FirstShown(const SDL_Rect& part) const;
    bool operator==(const DrawList& other) const;
    // The part of the output where this list draws otherwise than `before` (empty
    // when they draw the same): the bounds of every copy, fill and clip change that
    // is not in both, where they lie in the lists.
    SDL_Rect Damage(const DrawList& before) const;
    // The same part as at most `most` rectangles, so that changes far apart (a number
    // at the top, a spark at the bottom) do not redraw all that lies between them.
    std::vector<SDL_Rect> DamageRects(const DrawList& before, std::size_t most) const;
    std::size_t Size() const { return commands_.size(); }
    // The output pixels a replay of `part` draws, layer upon layer: what the hidden
    // layers it leaves out save.
    long long SentArea(const SDL_Rect& part) const;

private:
    struct Command {
        enum class Kind : unsigned char { Copy, Fill, Clip, Unclip } kind;
        bool whole = true;     // the whole texture
        bool rotated = false;
        bool pivot = false;    // centre given
        bool opaque = false;   // hides what lies under its bounds (an opaque upright copy, a fill)
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_Color tint{};
        float angle = 0;
        SDL_FPoint centre{};
        bool operator==(const Command& o) const;
        // The output pixels it may touch (a clip change: its rectangle).
        SDL_Rect Bounds() const;
    };
    // A command a replay sends: a clip change, or a copy or fill with the part of
    // the output where it will be seen (`narrowed`: less than it would draw).
    struct Sent {
        std::size_t index;
        SDL_Rect seen;
        bool narrowed;
    };
    std::vector<Sent> Plan(const SDL_Rect& part) const;
    std::vector<Command> commands_;
};

}  // namespace eng::render
