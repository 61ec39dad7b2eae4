// Platform: what the machine offers the engine — a window with a renderer, pointer
// events, sound — behind one interface. The headless twin has no window and no
// audio device; it draws only when a screenshot is asked for.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace eng {

class Scene;
class Input;
class Audio;
class Pictures;

// Screen facts the interface reads: pixel size and the safe area in pixels with its
// origin at the lower left, as the phone reports it.
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
};

class Platform {
public:
    virtual ~Platform() = default;

    // Pumps the window's events into input; false once the player closed the window.
    virtual bool PollEvents(Input& input) = 0;
    // Draws the scene to the window (the headless twin does nothing).
    virtual void Present(Scene& scene) = 0;
    // Whether the last Present drew: false when nothing on screen had changed, so the
    // last frame still stands (and no display refresh paced the loop).
    virtual bool PresentDrew() const { return false; }
    // Sleeps until an event arrives or `seconds` have passed: how an idle loop waits
    // for its next frame instead of spinning (the headless twin returns at once).
    virtual void WaitForEvents(double seconds) { (void)seconds; }
    // A scene was just built: makes ready what its first frame will draw.
    virtual void PrepareScene(Scene& scene) { (void)scene; }
    // Writes the scene as it would be shown, at canvas resolution, to a PNG file.
    virtual bool Screenshot(Scene& scene, const std::string& path, std::string& error) = 0;
    virtual ScreenInfo Screen() const = 0;
    virtual Audio& GetAudio() = 0;
    virtual bool Headless() const = 0;
    // The registry of pictures that Image components name; filled by the game at start.
    virtual Pictures& GetPictures() = 0;
    // Writes every registered picture with its name on one canvas-sized PNG sheet.
    virtual bool WritePictureSheet(const std::string& path, std::string& error) = 0;
};

}  // namespace eng

#include <memory>
#include <optional>

namespace eng {

struct PlatformOptions {
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    // Overrides the safe area the screen reports (canvas pixels, origin lower left).
    std::optional<Rect> safeArea;
};

// The window platform, or the headless twin; nullptr with `error` set when neither
// can start (for example no display).
std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string& error);

}  // namespace eng
