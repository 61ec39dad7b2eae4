// The platform the game runs on: the SDL window, its headless twin, or the browser page.
#include "engine/Platform.h"
#include "engine/SdlPlatform.h"
#include "engine/WebPlatform.h"

namespace eng {

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string& error)
{
#ifdef __EMSCRIPTEN__
    return WebPlatform::Create(options, error);
#else
    return SdlPlatform::Create(options, error);
#endif
}

}  // namespace eng
