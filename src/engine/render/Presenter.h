// Presenter: puts a frame's draw list on the output. Without skipping, the list is
// drawn whole each frame. A window whose last frame stays on screen until replaced
// skips unchanged frames instead: its picture is kept in a texture of its own, a
// frame redraws there only the parts that differ from the last list shown (the
// damage, in at most a few rectangles), then shows the whole; a change over nearly
// all of the window is drawn straight into it.
#pragma once

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::render {

class Presenter {
public:
    explicit Presenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Draws `list`, unless skipping and it shows just what is on screen already; returns whether it drew. `list` is left holding an old list to clear.
    bool Show(DrawList& list);
    // Whether a frame that would look just like the last one drawn is skipped.
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    // The next frame is drawn whatever it looks like.
    void Invalidate() { valid_ = false; }
    // The output pixels the last drawn frame drew anew.
    SDL_Rect LastDamage() const { return lastDamage_; }
    // How many output pixels it drew anew (the parts it redrew, which may lie apart).
    long long LastDamageArea() const { return lastDamageArea_; }

private:
    SDL_Renderer* renderer_;
    DrawList shown_;  // the last list drawn
    SDL_Texture* kept_ = nullptr;  // the window's picture, redrawn where it changes
    bool keptValid_ = false;       // kept_ holds the last frame shown
    int keptW_ = 0;
    int keptH_ = 0;
    SDL_Rect lastDamage_{0, 0, 0, 0};
    long long lastDamageArea_ = 0;
    bool skipUnchanged_ = false;
    bool valid_ = false;  // the window shows the last frame drawn
};

}  // namespace eng::render
