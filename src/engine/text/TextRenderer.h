// TextRenderer: draws labels. Lines are laid out in canvas units (so wrapping is the
// same in every window) and each line is drawn from a texture rendered at the
// window's own pixel size, so text stays sharp when the window is large. Rendered
// lines are cached by their text and look: a typewriter that adds one character
// renders only the line it grew, and lines nobody draws any more are let go.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ui.h"
#include "engine/render/Affine.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng::text {

class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, FontSet& fonts);

    // Draws a label laid out in `frame` (canvas units, before `xform`), its colours
    // multiplied by `tint`.
    void Draw(const Label& label, const Rect& frame, const render::Affine& xform, const render::Letterbox& box,
              Color tint = kWhite);

    // The lines of a text at a font size (canvas units) inside a width, cached.
    const std::vector<LaidLine>& Layout(const std::string& text, float fontSize, bool bold, float width);
    // The em box's top to the baseline, as a share of the font size.
    static constexpr float kBaseline = 0.88f;

    void EndFrame();
    const render::TextureCache& Lines() const { return lines_; }
    // At most this many bytes of lines kept past a frame, besides those it drew.
    void SetMaxBytes(std::size_t bytes) { lines_.SetMaxBytes(bytes); }
    // Lines go into this list instead of straight to the renderer (null: straight).
    void SetDrawList(render::DrawList* list) { list_ = list; }

private:
    struct LayoutEntry {
        std::vector<LaidLine> lines;
        long long lastUsed = 0;
    };
    struct LineLook {
        bool bold;
        int pixels;
        Color color;
        int outline;
        Color outlineColor;
        int shadow;
    };
    render::CachedTexture* Line(const std::string& text, const LineLook& look);
    SDL_Surface* RenderLine(const std::string& text, const LineLook& look, float& originX, float& baseline);

    SDL_Renderer* renderer_;
    render::DrawList* list_ = nullptr;
    FontSet& fonts_;
    render::TextureCache lines_;
    std::unordered_map<std::string, LayoutEntry> layouts_;
    long long frame_ = 0;
};

}  // namespace eng::text
