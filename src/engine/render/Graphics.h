// Graphics: draws a scene with one SDL renderer, the window's or an off-screen
// software renderer for screenshots. The world is drawn first, through the camera,
// then the canvas, each object after its parent in child order; hidden objects and
// everything under them are skipped. An object's rotation and scale turn and scale
// everything under it; scroll views clip their content; a held button is drawn
// pressed and a disabled one dimmed.
//
// What is costly to draw (rounded shapes, text lines, pictures) is kept as
// textures made at the output's own pixel size and let go when no longer drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__) && !defined(DELVERDOM_NO_THREADS)
#define DELVERDOM_NO_THREADS 1
#endif
#include "engine/pictures/Pictures.h"
#include "engine/render/Affine.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/DrawList.h"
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
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    // The next frame is drawn whatever it looks like (the window was uncovered or resized).
    void Invalidate() { valid_ = false; }
    // The output pixels the last drawn frame drew anew.
    SDL_Rect LastDamage() const { return lastDamage_; }
    // How many output pixels it drew anew (the parts it redrew, which may lie apart).
    long long LastDamageArea() const { return lastDamageArea_; }
    // Draws every registered picture in a grid with its name, on the canvas.
    void DrawPictureSheet(const Letterbox& box);
    // Lets go of textures not drawn lately; once after each drawn frame.
    void EndFrame();

    // Where pictures made at build time are read from (null: every picture is painted).
    // Given another folder (another scale), the pictures read from the old one are
    // read again from it in the background, and each stays on screen until its
    // replacement is made.
    void SetPictureFolder(const PictureFolder* folder);
    const PictureFolder* Folder() const { return folder_; }
    // More of the folder's files have arrived (the browser's packs come one after
    // another): a picture that could not be read, and so stood clear, is read again
    // the next time a frame shows it.
    void RetryUnreadPictures();
    // At most this many bytes of picture textures kept past a frame (0: no bound),
    // besides those the frame drew: the least recently drawn go first.
    void SetPictureBudget(std::size_t bytes) { pictureTextures_.SetMaxBytes(bytes); }
    // Makes ready every picture the scene names, shown or not, so that its frames
    // find them made: read from the picture folder (several at once where there are
    // threads) or, without one, painted. Called after a scene is built, before its
    // first frame. With the output's layout `box`, the shapes and lines of text the
    // first frame shows are made meanwhile, while other threads decode.
    void Prepare(Scene& scene, const Letterbox* box = nullptr);
    // Paints the pictures frames found neither made nor in the folder; called after
    // a frame is shown, never while one is drawn.
    void MakeQueued();
    bool HasQueued() const { return !queued_.empty(); }

    // Whether a frame may paint a missing picture itself (screenshots and the sheet,
    // which must show every picture at once), or must leave it for MakeQueued.
    void SetPaintInFrame(bool paint) { paintInFrame_ = paint; }

    // Whether the last frame drawn showed every picture it named (none left for later).
    bool LastFrameComplete() const { return complete_; }

    // The largest texture side this renderer holds (what it reports, or a size every
    // renderer manages when it reports none); no texture made here is larger.
    int MaxTextureSide() const { return maxSide_; }

    text::TextRenderer& Text() { return text_; }
    const TextureCache& Shapes() const { return shapes_; }
    const TextureCache& PictureTextures() const { return pictureTextures_; }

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
    CachedTexture* PictureTexture(const std::string& name);
    CachedTexture* MakePictureTexture(const std::string& name, const PictureSource& src);
    CachedTexture* StorePicture(const std::string& name, const PictureImage& img, std::uint32_t tag);
    // Whether the picture is held as a texture made from the folder read now (or painted).
    bool Fresh(const std::string& name);
    void PushClip(const Rect& canvasRect, const Affine& xform);
    // Walks the scene as a frame would, making what it draws but drawing nothing.
    void Warm(Scene& scene, const Letterbox& box);
    // Draws the list made, unless it shows just what is on screen already.
    bool Flush();
    // Reading ahead on a worker what a scene names but does not show at once.
    struct Ahead;
    void ReadAhead(std::vector<std::string> names);
    void TakeReadAhead();
    void StopReadingAhead();
    void PopClip();

    SDL_Renderer* renderer_;
    Pictures& pictures_;
    text::FontSet& fonts_;
    text::TextRenderer text_;
    TextureCache shapes_;
    TextureCache pictureTextures_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* missing_ = nullptr;
    std::set<std::string> reported_;
    std::set<std::string> unread_;  // held clear: in the folder's index, but their files could not be read
    Letterbox box_;
    std::vector<Rect> clips_;  // output pixels
    std::uint64_t picturesVersion_ = 0;
    const PictureFolder* folder_ = nullptr;
    std::uint32_t folderTag_ = 1;  // grows with each folder set; 0 tags a painted picture
    std::set<std::string> queued_;
    bool paintInFrame_ = false;
    bool warming_ = false;  // in Warm: pictures are neither read nor queued
    bool complete_ = true;
    DrawList list_;
    DrawList shown_;  // the last list drawn
    std::unique_ptr<Ahead> ahead_;
    SDL_Texture* kept_ = nullptr;  // the window's picture, redrawn where it changes
    bool keptValid_ = false;       // kept_ holds the last frame shown
    int keptW_ = 0;
    int keptH_ = 0;
    SDL_Rect lastDamage_{0, 0, 0, 0};
    long long lastDamageArea_ = 0;
    bool skipUnchanged_ = false;
    int maxSide_ = 8192;
    bool valid_ = false;  // the window shows the last frame drawn
};

// The rectangle of a canvas object inside its parent's, before its own scale and
// rotation (which the renderer applies as a transform passed on to its children).
Rect LayoutRect(const SceneObject& o, const Rect& parentRect);

}  // namespace eng::render
