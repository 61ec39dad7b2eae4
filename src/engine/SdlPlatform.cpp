#include "engine/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserFolders.h"
#include "engine/audio/MixerAudio.h"
#include "engine/render/Graphics.h"
#include "engine/text/Fonts.h"

namespace eng {

namespace {

constexpr const char* kTitle = "地底探訪";

// The window's icon: a gem on a rock, painted like every other picture.
void PaintIcon(PixelCanvas& c)
{
    const float s = c.Width();
    c.FillRoundRect({0, 0, s, s}, s * 0.22f, LinearGradient({0, 0}, {0, s}, Color::Rgb255(92, 70, 54), Color::Rgb255(44, 32, 26)));
    c.FillPolygon({{s * 0.5f, s * 0.16f}, {s * 0.82f, s * 0.42f}, {s * 0.5f, s * 0.86f}, {s * 0.18f, s * 0.42f}},
                  LinearGradient({0, s * 0.16f}, {0, s * 0.86f}, Color::Rgb255(150, 240, 255), Color::Rgb255(40, 120, 220)));
    c.FillPolygon({{s * 0.5f, s * 0.16f}, {s * 0.64f, s * 0.42f}, {s * 0.36f, s * 0.42f}}, Color{1, 1, 1, 0.45f});
}

std::string PicturesFolder() { return UserFolder("PICTURES", "Pictures"); }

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
    if (!options.headless && !p->OpenWindow(error)) return nullptr;
    if (!p->audio_) p->audio_ = std::make_unique<SilentAudio>();
    return p;
}

bool SdlPlatform::OpenWindow(std::string& error)
{
    // Mouse presses arrive as touches too, so one path serves both.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                               options_.windowHeight, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        log::Debug(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    PixelCanvas icon(64, 64);
    PaintIcon(icon);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.Bytes().data()), 64, 64, 32,
                                                            64 * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
    graphics_ = std::make_unique<render::Graphics>(renderer_, *fonts_, pictures_);

    std::string audioError;
    if (auto mixer = MixerAudio::Open(audioError)) {
        audio_ = std::move(mixer);
    } else {
        log::Error(audioError + "; playing without sound");
    }
    return true;
}

SdlPlatform::~SdlPlatform()
{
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

bool SdlPlatform::WriteIcon(int size, const std::string& path, std::string& error)
{
    PixelCanvas icon(size, size);
    PaintIcon(icon);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.Bytes().data()), size, size, 32,
                                                        size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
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
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) screenshotWanted_ = true;
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        SaveScreenshotForPlayer(scene);
    }
    graphics_->DrawScene(scene, WindowLetterbox());
    SDL_RenderPresent(renderer_);
    graphics_->EndFrame();
}

void SdlPlatform::SaveScreenshotForPlayer(Scene& scene)
{
    const std::string dir = PicturesFolder();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "delverdom-%Y%m%d-%H%M%S.png", &local);
    const std::string path = dir + "/" + name;
    std::string error;
    if (Screenshot(scene, path, error)) std::printf("screenshot saved: %s\n", path.c_str());
    else log::Error("screenshot not saved to " + path + ": " + error);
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
    offGraphics_->SetPictureBudget(-1);
    return true;
}

bool SdlPlatform::SaveOffscreen(const std::string& path, std::string& error)
{
    SDL_RenderFlush(offRenderer_);
    offGraphics_->EndFrame();
    if (IMG_SavePNG(offSurface_, path.c_str()) != 0) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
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
