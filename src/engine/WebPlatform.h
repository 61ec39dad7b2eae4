// WebPlatform: the machine as a browser gives it. SDL draws into the page's canvas
// and brings its touches and clicks; this layer adds what only the page knows: the
// phone's safe area (the CSS env(safe-area-inset-*) the page measures), and links
// opened in a new tab. Built only into the browser build.
#pragma once

#ifdef __EMSCRIPTEN__

#include <memory>
#include <string>

#include "engine/Platform.h"
#include "engine/SdlPlatform.h"

namespace eng {

// The safe area's insets from the page's edges, in the canvas element's pixels.
struct PageInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The part of the letterboxed canvas, in canvas-output pixels with the origin at
// its lower left, that no notch or home bar covers.
Rect SafeAreaInLetterbox(const render::Letterbox& box, const PageInsets& insets);

class WebPlatform final : public Platform {
public:
    static std::unique_ptr<WebPlatform> Create(const PlatformOptions& options, std::string& error);

    bool PollEvents(Input& input) override { return sdl_->PollEvents(input); }
    void Present(Scene& scene) override { sdl_->Present(scene); }
    bool PresentDrew() const override { return sdl_->PresentDrew(); }
    // The page cannot sleep: the browser calls the next frame when the display is due.
    void WaitForEvents(double) override {}
    void PrepareScene(Scene& scene) override { sdl_->PrepareScene(scene); }
    WindowState Window() const override { return sdl_->Window(); }
    PictureScaleChoice PictureScale() const override { return sdl_->PictureScale(); }
    void PicturesArrived() override { sdl_->PicturesArrived(); }
    bool Screenshot(Scene& scene, const std::string& path, std::string& error) override
    {
        return sdl_->Screenshot(scene, path, error);
    }
    ScreenInfo Screen() const override;
    bool StorageFailing() const override { return storageFailing_; }
    bool CanVibrate() const override;
    void Vibrate(int milliseconds) override;
    std::string StorageNote() const override;
    // The page says whether its last copy of the save to IndexedDB failed.
    void SetStorageFailing(bool failing) { storageFailing_ = failing; }
    Audio& GetAudio() override { return sdl_->GetAudio(); }
    bool Headless() const override { return sdl_->Headless(); }
    Pictures& GetPictures() override { return sdl_->GetPictures(); }
    bool WritePictureSheet(const std::string& path, std::string& error) override
    {
        return sdl_->WritePictureSheet(path, error);
    }

private:
    WebPlatform(std::unique_ptr<SdlPlatform> sdl, const PlatformOptions& options)
        : sdl_(std::move(sdl)), options_(options)
    {
    }
    std::unique_ptr<SdlPlatform> sdl_;
    PlatformOptions options_;
    bool storageFailing_ = false;
};

}  // namespace eng

#endif
