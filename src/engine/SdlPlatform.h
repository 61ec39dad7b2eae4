// SdlPlatform: the machine as SDL gives it. With a window: the portrait canvas
// letterboxed into a resizable window, mouse and touch as one pointer, sound
// through SDL2_mixer (SDL's dummy driver when there is no device, silence when not
// even that). Headless: no window and no sound; it draws only for screenshots, with
// the same drawing code the window uses, at canvas resolution.
#pragma once

#include <memory>
#include <string>

#include "engine/Platform.h"
#include "engine/WindowConfig.h"
#include "engine/pictures/PictureFolder.h"
#include "engine/pictures/Pictures.h"
#include "engine/render/CanvasMapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_KeyboardEvent;

namespace eng {

namespace text {
class FontSet;
}
namespace render {
class Graphics;
}

class SdlPlatform final : public Platform {
public:
    // nullptr with `error` set when it cannot start: no Japanese font, no display.
    static std::unique_ptr<SdlPlatform> Create(const PlatformOptions& options, std::string& error);
    ~SdlPlatform() override;

    bool PollEvents(Input& input) override;
    void Present(Scene& scene) override;
    void PrepareScene(Scene& scene) override;
    bool PresentDrew() const override { return drew_; }
    void WaitForEvents(double seconds) override;
    bool Screenshot(Scene& scene, const std::string& path, std::string& error) override;
    ScreenInfo Screen() const override;
    Audio& GetAudio() override { return *audio_; }
    bool Headless() const override { return options_.headless; }
    Pictures& GetPictures() override { return pictures_; }
    bool WritePictureSheet(const std::string& path, std::string& error) override;
    bool SaveScreenshotForPlayer(Scene& scene, std::string& path, std::string& error) override;
    WindowState Window() const override { return state_; }
    PictureScaleChoice PictureScale() const override;
    void PicturesArrived() override;

    // Where the canvas sits in the window now.
    render::Letterbox WindowLetterbox() const;
    text::FontSet& Fonts() { return *fonts_; }

private:
    explicit SdlPlatform(const PlatformOptions& options);
    bool OpenWindow(std::string& error);
    bool EnsureOffscreen(std::string& error);
    bool SaveOffscreen(const std::string& path, std::string& error);
    WindowPlacement InitialPlacement() const;
    void RememberPlacement();
    void NoteWindowed();
    void ToggleFullscreen();
    void OnKey(const SDL_KeyboardEvent& key, Input& input);
    // Reads the window's pictures from the scale its canvas is drawn at now.
    void ChoosePictureScale();

    PlatformOptions options_;
    Pictures pictures_;
    PictureScales madePictures_;
    std::unique_ptr<text::FontSet> fonts_;
    std::unique_ptr<Audio> audio_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<render::Graphics> graphics_;
    // Screenshots: a software renderer drawing into a canvas-sized surface.
    SDL_Surface* offSurface_ = nullptr;
    SDL_Renderer* offRenderer_ = nullptr;
    std::unique_ptr<render::Graphics> offGraphics_;
    long long finger_ = -1;  // the finger that is the pointer now, or -1
    WindowState state_;
    // The window's size and place out of full screen, as it will be remembered.
    WindowPlacement placement_;
    bool drew_ = false;
};

}  // namespace eng
