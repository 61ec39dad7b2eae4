#include "engine/SdlPlatform.h"

#include "engine/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Audio.h"
#include "engine/FrameLog.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserFolders.h"
#include "engine/audio/MixerAudio.h"
#include "engine/render/Graphics.h"
#include "engine/text/Fonts.h"

namespace eng {

namespace {

std::string PicturesFolder() { return UserFolder("PICTURES", "Pictures"); }

// The town with every facility read ahead and a mine come to about 57 MiB of
// full-size pictures.
constexpr double kPictureBudgetAtFullSize = 64.0 * 1024 * 1024;

}  // namespace

SdlPlatform::SdlPlatform(const PlatformOptions& options) : options_(options) {}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const PlatformOptions& options, std::string& error)
{
    // The font is looked up now, so a missing one is told before any window opens;
    // the faces themselves are opened when text is first drawn.
    text::FontFiles files;
    if (!text::LocateFonts({}, files, error)) return nullptr;
    std::unique_ptr<SdlPlatform> p(new SdlPlatform(options));
    p->fonts_ = std::make_unique<text::FontSet>(files);
    if (const std::string dir = PictureFolder::Locate(); dir.empty()) {
        log::Debug("no folder of made pictures found (DELVERDOM_PICTURES, beside the game, share/delverdom): "
                   "pictures are painted when a scene is built");
    } else if (std::string why; !p->madePictures_.Open(dir, why)) {
        log::Error(why + "; pictures are painted instead");
    } else {
        std::string scales;
        for (float s : p->madePictures_.Scales()) {
            scales += ' ';
            scales += PictureScales::FolderName(s);
        }
        log::Debug("pictures read from " + dir + ", at the scales" + scales);
    }
    if (!options.headless && !p->OpenWindow(error)) return nullptr;
    if (!p->audio_) p->audio_ = std::make_unique<SilentAudio>();
    return p;
}

bool SdlPlatform::OpenWindow(std::string& error)
{
#if defined(__GLIBC__)
    // A window makes and lets go of large pixel blocks all through a game: pictures
    // decoded, shapes and lines made, textures held by the software renderer. Each
    // past this size gets a mapping of its own, given back to the system the moment
    // it is let go; otherwise the allocator soon keeps them in its heap, and the holes
    // they leave there stay the game's memory (about 40 MiB after a tour at
    // 1080 x 1920).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // Mouse presses arrive as touches too, so one path serves both.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    // A game in a window is one window among others: the screensaver and the
    // compositor go on as the desktop has them.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "DELVERDOM");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: no display could be reached (") + SDL_GetError() +
                "); run with --headless to play without one";
        return false;
    }
    sdlStarted_ = true;
    // With no display SDL falls back to drawing off screen: a window nobody could
    // see. Only someone who asked for that driver by name gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "cannot open a window: no display could be reached (DISPLAY and WAYLAND_DISPLAY lead nowhere); "
                "run with --headless to play without one";
        return false;
    }
    const WindowPlacement place = InitialPlacement();
    placement_ = place;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), place.x ? *place.x : SDL_WINDOWPOS_CENTERED,
                               place.y ? *place.y : SDL_WINDOWPOS_CENTERED, place.width, place.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        log::Debug(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // Only now: SDL's OpenGL renderer makes the window anew, and the new one has
    // no minimum, so a window manager would let it shrink below the smallest
    // layout the game has.
    SDL_SetWindowMinimumSize(window_, std::min(kMinimumWindow.width, place.width),
                             std::min(kMinimumWindow.height, place.height));
    if (options_.paintIcon) {
        PixelCanvas icon(64, 64);
        options_.paintIcon(icon);
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.Bytes().data()), 64, 64,
                                                                32, 64 * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(window_, s);
            SDL_FreeSurface(s);
        }
    }
    graphics_ = std::make_unique<render::Graphics>(renderer_, *fonts_, pictures_);
    // The window keeps showing its last frame: a frame like it is not drawn again.
    graphics_->SetSkipUnchanged(true);
    ChoosePictureScale();

    std::string audioError;
    if (auto mixer = MixerAudio::Open(audioError)) {
        audio_ = std::move(mixer);
    } else {
        log::Error(audioError + "; playing without sound");
    }
    return true;
}

WindowPlacement SdlPlatform::InitialPlacement() const
{
    WindowPlacement place;
    const bool sized = options_.windowWidth > 0 && options_.windowHeight > 0;
    std::optional<WindowPlacement> remembered;
    if (!options_.windowConfigPath.empty()) remembered = LoadWindowPlacement(options_.windowConfigPath);
    if (remembered) place = *remembered;
    // A remembered place off every screen now (a monitor unplugged) is forgotten.
    if (place.x && place.y) {
        bool onScreen = false;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect b;
            if (SDL_GetDisplayUsableBounds(d, &b) == 0 && *place.x + place.width / 2 >= b.x &&
                *place.x + place.width / 2 < b.x + b.w && *place.y >= b.y && *place.y < b.y + b.h)
                onScreen = true;
        }
        if (!onScreen) place.x = place.y = std::nullopt;
    }
    SDL_Rect usable{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    if (sized) {
        // A size larger than the screen would open with its title bar out of reach.
        // Drawing off screen (the dummy and offscreen drivers, for tests) there is no
        // screen to fall off, only the size those drivers make up.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const bool screen = driver != "dummy" && driver != "offscreen";
        const Size asked{options_.windowWidth, options_.windowHeight};
        const Size fit = screen ? FitAsked(asked, usable.w, usable.h) : asked;
        if (fit.width != options_.windowWidth || fit.height != options_.windowHeight) {
            log::Notice("the window asked for, " + std::to_string(options_.windowWidth) + "x" +
                        std::to_string(options_.windowHeight) + ", is larger than the screen's usable " +
                        std::to_string(usable.w) + "x" + std::to_string(usable.h) + ": it opens at " +
                        std::to_string(fit.width) + "x" + std::to_string(fit.height));
            place.x = place.y = std::nullopt;
        }
        place.width = fit.width;
        place.height = fit.height;
    } else if (!remembered) {
        const Size fit = FitPortrait(usable.w, usable.h);
        place.width = fit.width;
        place.height = fit.height;
    }
    // Never taller than the screen's usable area, whatever was remembered.
    if (!sized && place.height > usable.h) {
        place.height = usable.h;
        place.width = std::max(1, usable.h * 9 / 16);
    }
    if (options_.fullscreen) place.fullscreen = true;
    return place;
}

void SdlPlatform::NoteWindowed()
{
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
        return;
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
    SDL_GetWindowPosition(window_, &x, &y);
    // The desktop places a new window by its frame, and reports where its inside is:
    // remembering the frame's corner keeps the window from creeping down each run.
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    placement_.x = x - left;
    placement_.y = y - top;
}

void SdlPlatform::RememberPlacement()
{
    if (!window_ || options_.windowConfigPath.empty()) return;
    NoteWindowed();
    placement_.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SaveWindowPlacement(options_.windowConfigPath, placement_);
}

void SdlPlatform::ToggleFullscreen()
{
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    if (!full) NoteWindowed();
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::OnKey(const SDL_KeyboardEvent& k, Input& input)
{
    const SDL_Keycode key = k.keysym.sym;
    const bool alt = k.keysym.mod & KMOD_ALT;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (!k.repeat) ToggleFullscreen();
        return;
    }
    // A held key is one press (holding Esc must not close panel after panel), and
    // with Ctrl, Alt or the logo key it is the desktop's shortcut, not ours.
    if (k.repeat || (k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: input.Push(Key::Back); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: input.Push(Key::Confirm); break;
    case SDLK_m: input.Push(Key::Mute); break;
    case SDLK_F12: input.Push(Key::Screenshot); break;
    default: break;
    }
}

SdlPlatform::~SdlPlatform()
{
    RememberPlacement();
    offGraphics_.reset();
    if (offRenderer_) SDL_DestroyRenderer(offRenderer_);
    if (offSurface_) SDL_FreeSurface(offSurface_);
    graphics_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    audio_.reset();
    fonts_.reset();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

render::Letterbox SdlPlatform::WindowLetterbox() const
{
    if (!renderer_) return render::FitCanvas(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return render::FitCanvas(w, h);
}

ScreenInfo SdlPlatform::Screen() const
{
    ScreenInfo s;
    const render::Letterbox box = WindowLetterbox();
    // The canvas's part of the window, in pixels; the safe area is given in canvas pixels.
    const float k = options_.headless ? 1.f : box.scale;
    s.width = static_cast<int>(std::lround(kCanvasWidth * k));
    s.height = static_cast<int>(std::lround(kCanvasHeight * k));
    const Rect safe = options_.safeArea.value_or(Rect{0, 0, kCanvasWidth, kCanvasHeight});
    s.safeArea = {safe.x * k, safe.y * k, safe.w * k, safe.h * k};
    return s;
}

bool SdlPlatform::PollEvents(Input& input)
{
    if (options_.headless) return true;
    bool open = true;
    const render::Letterbox box = WindowLetterbox();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_FINGERDOWN:
            // The first finger down is the pointer until it lifts; others are ignored.
            if (finger_ < 0) {
                finger_ = static_cast<long long>(e.tfinger.fingerId);
                input.Push({PointerEvent::Kind::Press, box.FractionToCanvas({e.tfinger.x, e.tfinger.y})});
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ == static_cast<long long>(e.tfinger.fingerId))
                input.Push({PointerEvent::Kind::Move, box.FractionToCanvas({e.tfinger.x, e.tfinger.y})});
            break;
        case SDL_FINGERUP:
            if (finger_ == static_cast<long long>(e.tfinger.fingerId)) {
                finger_ = -1;
                input.Push({PointerEvent::Kind::Release, box.FractionToCanvas({e.tfinger.x, e.tfinger.y})});
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0, ww = 1, wh = 1;
            SDL_GetMouseState(&mx, &my);
            SDL_GetWindowSize(window_, &ww, &wh);
            float lines = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
            input.Push({PointerEvent::Kind::Wheel, box.FractionToCanvas({float(mx) / ww, float(my) / wh}), lines});
            break;
        }
        case SDL_KEYDOWN: OnKey(e.key, input); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: state_.visible = false; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                state_.visible = true;
                // Uncovered or back: what it shows must be drawn anew.
                graphics_->Invalidate();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: state_.focused = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: state_.focused = false; break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                graphics_->Invalidate();
                ChoosePictureScale();
                break;
            case SDL_WINDOWEVENT_MOVED: NoteWindowed(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                NoteWindowed();
                graphics_->Invalidate();
                // Pictures of the new size are read in the background at once; those
                // on screen stay until their replacements are made.
                ChoosePictureScale();
                break;
            default: break;
            }
            break;
        default: break;
        }
    }
    return open;
}

void SdlPlatform::Present(Scene& scene)
{
    if (options_.headless || !renderer_) return;
    const double started = framelog::Enabled() ? framelog::Now() : 0;
    drew_ = graphics_->DrawScene(scene, WindowLetterbox());
    double drawn = 0;
    if (drew_) {
        if (framelog::Enabled()) {
            SDL_RenderFlush(renderer_);
            drawn = framelog::Now();
        }
        SDL_RenderPresent(renderer_);
        graphics_->EndFrame();
    }
    if (framelog::Enabled()) {
        const double now = framelog::Now();
        if (!drew_) drawn = now;
        int w = 1, h = 1;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const double redrawn = static_cast<double>(graphics_->LastDamageArea()) / std::max(1, w * h);
        framelog::Drew(scene.Name(), (drawn - started) * 1000, graphics_->LastFrameComplete(), drew_, (now - drawn) * 1000,
                       redrawn);
    }
    // What the frame could not show is painted now, after it is on screen.
    graphics_->MakeQueued();
}

void SdlPlatform::WaitForEvents(double seconds)
{
    if (options_.headless || seconds <= 0) return;
    // Rounded up: waking a little early would only turn the loop once more for nothing.
    SDL_WaitEventTimeout(nullptr, std::max(1, int(std::ceil(seconds * 1000))));
}

void SdlPlatform::ChoosePictureScale()
{
    if (!graphics_ || !madePictures_.IsOpen()) return;
    const float drawn = WindowLetterbox().scale;
    const PictureFolder* folder = madePictures_.For(drawn);
    if (folder == graphics_->Folder()) return;
    graphics_->SetPictureFolder(folder);
    // What a scene and the next hold at once at full size, in proportion: a long
    // tour's pictures stay within this, whatever it visits.
    const float s = madePictures_.ScaleFor(drawn);
    graphics_->SetPictureBudget(static_cast<std::size_t>(kPictureBudgetAtFullSize * s * s));
    char at[16];
    std::snprintf(at, sizeof at, "%.3f", drawn);
    log::Debug("pictures at scale " + PictureScales::FolderName(madePictures_.ScaleFor(drawn)) + " from " +
               folder->Dir() + ", for a canvas drawn at " + at);
}

bool SdlPlatform::CopyText(const std::string& text)
{
    if (options_.headless) return Platform::CopyText(text);
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string SdlPlatform::PastedText() const
{
    if (options_.headless) return Platform::PastedText();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

PictureScaleChoice SdlPlatform::PictureScale() const
{
    PictureScaleChoice c;
    c.drawnAt = WindowLetterbox().scale;
    c.present = madePictures_.Scales();
    if (graphics_ && graphics_->Folder()) c.chosen = madePictures_.ScaleFor(c.drawnAt);
    return c;
}

void SdlPlatform::PicturesArrived()
{
    if (graphics_) graphics_->RetryUnreadPictures();
    if (offGraphics_) offGraphics_->RetryUnreadPictures();
}

void SdlPlatform::PrepareScene(Scene& scene)
{
    if (!graphics_) return;
    // The old scene's memory, freed on several threads, goes back to the system.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    // The scale the window is drawn at now (a resize is followed at once, but a
    // window may change its pixels without telling).
    ChoosePictureScale();
    // The window's first frame of the scene is laid out as the window is now.
    if (!options_.headless && renderer_) {
        const render::Letterbox box = WindowLetterbox();
        graphics_->Prepare(scene, &box);
    } else {
        graphics_->Prepare(scene);
    }
}

bool SdlPlatform::SaveScreenshotForPlayer(Scene& scene, std::string& path, std::string& error)
{
    const std::string dir = PicturesFolder();
    if (dir.empty()) {
        error = "there is no home folder to keep pictures in (HOME is unset)";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S.png", &local);
    path = dir + "/" + options_.screenshotName + stamp;
    if (Screenshot(scene, path, error)) {
        std::printf("screenshot saved: %s\n", path.c_str());
        return true;
    }
    log::Error("screenshot not saved to " + path + ": " + error);
    return false;
}

bool SdlPlatform::EnsureOffscreen(std::string& error)
{
    if (offGraphics_) return true;
    offSurface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 32,
                                                 SDL_PIXELFORMAT_RGBA32);
    if (!offSurface_) {
        error = SDL_GetError();
        return false;
    }
    offRenderer_ = SDL_CreateSoftwareRenderer(offSurface_);
    if (!offRenderer_) {
        error = SDL_GetError();
        return false;
    }
    offGraphics_ = std::make_unique<render::Graphics>(offRenderer_, *fonts_, pictures_);
    // A screenshot shows every picture, however long they take to make.
    offGraphics_->SetPaintInFrame(true);
    // At the canvas's own size: the full-size pictures.
    if (madePictures_.IsOpen()) offGraphics_->SetPictureFolder(madePictures_.For(1));
    return true;
}

bool SdlPlatform::SaveOffscreen(const std::string& path, std::string& error)
{
    SDL_RenderFlush(offRenderer_);
    offGraphics_->EndFrame();
    return SavePngFile(offSurface_, path, error);
}

bool SdlPlatform::Screenshot(Scene& scene, const std::string& path, std::string& error)
{
    if (!EnsureOffscreen(error)) return false;
    offGraphics_->DrawScene(scene, render::FitCanvas(offSurface_->w, offSurface_->h));
    return SaveOffscreen(path, error);
}

bool SdlPlatform::WritePictureSheet(const std::string& path, std::string& error)
{
    if (!EnsureOffscreen(error)) return false;
    offGraphics_->DrawPictureSheet(render::FitCanvas(offSurface_->w, offSurface_->h));
    return SaveOffscreen(path, error);
}

}  // namespace eng
