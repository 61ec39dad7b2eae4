// PictureTextures: the renderer's pictures as textures. A picture is read from the
// folder of pictures made at build time when the folder holds it, else painted;
// a frame that finds one neither made nor in the folder queues it, to be painted
// after the frame is shown. What a scene names but does not show at once is read
// ahead on a worker and made a texture a little at a time by the frames that
// follow. A texture remembers which folder it came from (its tag), so that a new
// folder's pictures replace the old ones one by one, each staying on screen until
// its replacement is made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__) && !defined(DELVERDOM_NO_THREADS)
#define DELVERDOM_NO_THREADS 1
#endif
#include "engine/pictures/Pictures.h"
#include "engine/render/TextureCache.h"
#include "engine/text/TextRenderer.h"

struct SDL_Renderer;

namespace eng {
class Scene;
class PictureFolder;
}  // namespace eng

namespace eng::render {

class PictureTextures {
public:
    PictureTextures(SDL_Renderer* renderer, text::FontSet& fonts, Pictures& pictures);
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // What Prepare did, for the log.
    struct Prepared {
        std::size_t read = 0;
        std::size_t painted = 0;
        double decodedMs = 0;
    };

    // Sets the folder pictures are read from (null: every picture is painted); what was read from the old one is read again from it in the background.
    void SetFolder(const PictureFolder* folder);
    // The folder pictures are read from, or null.
    const PictureFolder* Folder() const { return folder_; }
    // Forgets the pictures whose files could not be read, so the next frame reads them again; returns whether there were any.
    bool RetryUnread();
    // At most this many bytes of picture textures kept past a frame (0: no bound).
    void SetBudget(std::size_t bytes) { cache_.SetMaxBytes(bytes); }
    // Makes ready every picture the scene names, calling `warm` (if given) while other threads decode.
    Prepared Prepare(Scene& scene, const std::function<void()>& warm);
    // Paints the pictures frames queued; never while a frame is drawn.
    void MakeQueued();
    // Whether frames left pictures for MakeQueued.
    bool HasQueued() const { return !queued_.empty(); }
    // Whether a frame may paint a missing picture itself, or must queue it.
    void SetPaintInFrame(bool paint) { paintInFrame_ = paint; }

    // Starts a frame: lets go of what was made from changed pictures and takes in a little of what was read ahead; returns whether pictures changed.
    bool BeginFrame();
    // Lets go of what was made from pictures added or replaced since the last look; returns whether any were.
    bool TakeChanges();
    // The texture of the named picture for this frame, or null when it is not (yet) made.
    CachedTexture* Find(const std::string& name);
    // Whether every picture the frame asked for since BeginFrame was there.
    bool Complete() const { return complete_; }
    // The textures held.
    const TextureCache& Cache() const { return cache_; }
    // Lets go of textures not drawn lately; once after each drawn frame.
    void EndFrame() { cache_.EndFrame(); }

private:
    CachedTexture* Make(const std::string& name, const PictureSource& src);
    CachedTexture* Store(const std::string& name, const PictureImage& img, std::uint32_t tag);
    // Whether the picture is held as a texture made from the folder read now (or painted).
    bool Fresh(const std::string& name);
    // Reading ahead on a worker what a scene names but does not show at once.
    struct Ahead;
    void ReadAhead(std::vector<std::string> names);
    void TakeReadAhead();
    void StopReadingAhead();

    SDL_Renderer* renderer_;
    text::FontSet& fonts_;
    Pictures& pictures_;
    TextureCache cache_;
    std::set<std::string> reported_;
    std::set<std::string> unread_;  // held clear: in the folder's index, but their files could not be read
    std::uint64_t picturesVersion_ = 0;
    const PictureFolder* folder_ = nullptr;
    std::uint32_t folderTag_ = 1;  // grows with each folder set; 0 tags a painted picture
    std::set<std::string> queued_;
    bool paintInFrame_ = false;
    bool warming_ = false;  // in Prepare's warm: pictures are neither read nor queued
    bool complete_ = true;
    std::unique_ptr<Ahead> ahead_;
};

}  // namespace eng::render
