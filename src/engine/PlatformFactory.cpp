// Until the window exists: a headless platform that writes blank screenshots.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/Audio.h"
#include "engine/Platform.h"

namespace eng {

namespace {

class BlankPlatform final : public Platform {
public:
    explicit BlankPlatform(const PlatformOptions& o)
    {
        if (o.safeArea) screen_.safeArea = *o.safeArea;
    }
    bool PollEvents(Input&) override { return true; }
    void Present(Scene&) override {}
    bool Screenshot(Scene&, const std::string& path, std::string& error) override
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 16, 14, 255));
        bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) error = IMG_GetError();
        SDL_FreeSurface(s);
        return ok;
    }
    ScreenInfo Screen() const override { return screen_; }
    Audio& GetAudio() override { return audio_; }
    bool Headless() const override { return true; }

private:
    ScreenInfo screen_;
    SilentAudio audio_;
};

}  // namespace

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string&)
{
    return std::make_unique<BlankPlatform>(options);
}

}  // namespace eng
