// Platform: what the machine offers the engine — a window with a renderer, pointer
// events, sound — behind one interface. The headless twin has no window and no
// audio device; it draws only when a screenshot is asked for.
#pragma once

#include <string>
#include <vector>

#include "engine/FrameClock.h"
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

// Which of the baked pictures' scales the window reads, and why.
struct PictureScaleChoice {
    float drawnAt = 0;  // output pixels per canvas pixel, as the window draws now
    float chosen = 0;   // the scale read (0: none baked, pictures are painted)
    std::vector<float> present;  // the scales baked, smallest first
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
    // Writes the scene to a new file in the player's pictures folder; `path` says where.
    virtual bool SaveScreenshotForPlayer(Scene&, std::string&, std::string& error)
    {
        error = "this platform keeps no pictures folder";
        return false;
    }
    // Whether the window is shown and has the focus (always, without a window).
    virtual WindowState Window() const { return {}; }
    virtual PictureScaleChoice PictureScale() const { return {}; }
    // Whether the storage beneath the save file refuses to keep it (a browser's
    // IndexedDB that is full or was cleared): the save store's own writes succeed,
    // yet nothing lasts. Never, where the save file is the lasting copy.
    virtual bool StorageFailing() const { return false; }
    // A phone's short buzz, where the device has one.
    virtual bool CanVibrate() const { return false; }
    virtual void Vibrate(int milliseconds) { (void)milliseconds; }
    // What the player should know of how lasting the save's storage is (a browser's
    // promise to keep it, or not), or empty where there is nothing to say.
    virtual std::string StorageNote() const { return {}; }
    // More of the baked pictures' files are in place (the browser's packs arrive one
    // after another): pictures that could not be read yet are read again when shown.
    virtual void PicturesArrived() {}
};

}  // namespace eng

#include <functional>
#include <memory>
#include <optional>

namespace eng {

class PixelCanvas;

struct PlatformOptions {
    bool headless = false;
    // 0: the remembered size, or the largest portrait size the screen's usable area holds.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    // The file that remembers the window's size, place and full screen (empty: none).
    std::string windowConfigPath;
    // Overrides the safe area the screen reports (canvas pixels, origin lower left).
    std::optional<Rect> safeArea;
    // What the window shows of the program, given by it: the window's title, a
    // painter of its icon on a square canvas (no icon when empty), and the name
    // the player's screenshots start with ("NAME-YYYYMMDD-HHMMSS.png").
    std::string title;
    std::function<void(PixelCanvas&)> paintIcon;
    std::string screenshotName = "screenshot";
};

// The window platform, or the headless twin; nullptr with `error` set when neither
// can start (for example no display).
std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string& error);

}  // namespace eng
