// The platform the game runs on: the SDL window, or its headless twin.
#include "engine/Platform.h"
#include "engine/SdlPlatform.h"

namespace eng {

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string& error)
{
    return SdlPlatform::Create(options, error);
}

}  // namespace eng
