// Graphics: draws a scene with one SDL renderer, the window's or an off-screen
// software renderer for screenshots. The world is drawn first, through the camera,
// then the canvas, each object after its parent in child order; hidden objects and
// everything under them are skipped. An object's rotation and scale turn and scale
// everything under it; scroll views clip their content; a held button is drawn
// pressed and a disabled one dimmed.
//
// What is costly to draw (rounded shapes, text lines, pictures) is kept as
// textures made at the output's own pixel size and let go when no longer drawn.
// The pictures' textures are PictureTextures' job, and putting the drawn frame on
// the output (redrawing only what changed) the Presenter's; Graphics owns both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

#include "engine/pictures/Pictures.h"
#include "engine/render/Affine.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/DrawList.h"
#include "engine/render/PictureTextures.h"
#include "engine/render/Presenter.h"
#include "engine/render/ShapeRaster.h"
#include "engine/render/TextureCache.h"
#include "engine/text/TextRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {
class Scene;
class SceneObject;
class Pictures;
class PictureFolder;
}  // namespace eng

namespace eng::render {

class Graphics {
public:
    Graphics(SDL_Renderer* renderer, text::FontSet& fonts, Pictures& pictures);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Draws the scene into the renderer's output laid out by `box` (bars black).
    // Returns whether it drew: with SetSkipUnchanged, a frame that would look just
    // like the last one drawn is not drawn again.
    bool DrawScene(Scene& scene, const Letterbox& box);
    // For a window whose last frame stays on screen until replaced.
    void SetSkipUnchanged(bool skip) { presenter_.SetSkipUnchanged(skip); }
    // The next frame is drawn whatever it looks like (the window was uncovered or resized).
    void Invalidate() { presenter_.Invalidate(); }
    // The output pixels the last drawn frame drew anew.
    SDL_Rect LastDamage() const { return presenter_.LastDamage(); }
    // How many output pixels it drew anew (the parts it redrew, which may lie apart).
    long long LastDamageArea() const { return presenter_.LastDamageArea(); }
    // Draws every registered picture in a grid with its name, on the canvas.
    void DrawPictureSheet(const Letterbox& box);
    // Lets go of textures not drawn lately; once after each drawn frame.
    void EndFrame();

    // Where pictures made at build time are read from (null: every picture is painted).
    // Given another folder (another scale), the pictures read from the old one are
    // read again from it in the background, and each stays on screen until its
    // replacement is made.
    void SetPictureFolder(const PictureFolder* folder) { textures_.SetFolder(folder); }
    const PictureFolder* Folder() const { return textures_.Folder(); }
    // More of the folder's files have arrived (the browser's packs come one after
    // another): a picture that could not be read, and so stood clear, is read again
    // the next time a frame shows it.
    void RetryUnreadPictures();
    // At most this many bytes of picture textures kept past a frame (0: no bound),
    // besides those the frame drew: the least recently drawn go first.
    void SetPictureBudget(std::size_t bytes) { textures_.SetBudget(bytes); }
    // Makes ready every picture the scene names, shown or not, so that its frames
    // find them made: read from the picture folder (several at once where there are
    // threads) or, without one, painted. Called after a scene is built, before its
    // first frame. With the output's layout `box`, the shapes and lines of text the
    // first frame shows are made meanwhile, while other threads decode.
    void Prepare(Scene& scene, const Letterbox* box = nullptr);
    // Paints the pictures frames found neither made nor in the folder; called after
    // a frame is shown, never while one is drawn.
    void MakeQueued() { textures_.MakeQueued(); }
    bool HasQueued() const { return textures_.HasQueued(); }

    // Whether a frame may paint a missing picture itself (screenshots and the sheet,
    // which must show every picture at once), or must leave it for MakeQueued.
    void SetPaintInFrame(bool paint) { textures_.SetPaintInFrame(paint); }

    // Whether the last frame drawn showed every picture it named (none left for later).
    bool LastFrameComplete() const { return textures_.Complete(); }

    // The largest texture side this renderer holds (what it reports, or a size every
    // renderer manages when it reports none); no texture made here is larger.
    int MaxTextureSide() const { return maxSide_; }

    text::TextRenderer& Text() { return text_; }
    const TextureCache& Shapes() const { return shapes_; }
    const TextureCache& PictureTextures() const { return textures_.Cache(); }

    // Drawing pieces, in canvas units before `xform`.
    void FillRoundRect(const Rect& frame, const Affine& xform, RoundRectStyle style, Color tint);
    void DrawPicture(const std::string& name, const Rect& frame, const Affine& xform, Color tint, bool preserveAspect,
                     const Rect& uv);
    void FillRect(const Rect& frame, const Affine& xform, Color color);

private:
    void DrawWorldObject(SceneObject& o);
    void DrawCanvasObject(SceneObject& o, const Rect& parentRect, const Affine& parentX, Color tint);
    void DrawComponents(SceneObject& o, const Rect& rect, const Affine& xform, Color tint);
    void DrawTexture(SDL_Texture* tex, const Rect* src, const Rect& frame, const Affine& xform, Color tint,
                     bool opaque = false);
    // Lets go of what was made from pictures added or replaced since the last look.
    void TakePictureChanges();
    void PushClip(const Rect& canvasRect, const Affine& xform);
    // Walks the scene as a frame would, making what it draws but drawing nothing.
    void Warm(Scene& scene, const Letterbox& box);
    void PopClip();

    SDL_Renderer* renderer_;
    Pictures& pictures_;
    text::TextRenderer text_;
    TextureCache shapes_;
    eng::render::PictureTextures textures_;
    Presenter presenter_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* missing_ = nullptr;
    Letterbox box_;
    std::vector<Rect> clips_;  // output pixels
    DrawList list_;
    int maxSide_ = 8192;
};

// The rectangle of a canvas object inside its parent's, before its own scale and
// rotation (which the renderer applies as a transform passed on to its children).
Rect LayoutRect(const SceneObject& o, const Rect& parentRect);

}  // namespace eng::render
