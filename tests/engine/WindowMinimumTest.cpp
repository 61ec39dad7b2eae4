// The window's smallest size, as the window manager is told it, once the window
// can be drawn in (making the renderer may make the window anew).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Platform.h"
#include "engine/WindowConfig.h"

namespace {

TEST(WindowMinimum, TheSmallestLayoutStandsOnceTheRendererIsMade)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::PlatformOptions o;
    o.windowWidth = 540;
    o.windowHeight = 960;
    std::string error;
    std::unique_ptr<eng::Platform> platform = eng::CreatePlatform(o, error);
    ASSERT_TRUE(platform) << error;
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(SDL_GetRenderer(window), nullptr);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window, &w, &h);
    EXPECT_EQ(w, eng::kMinimumWindow.width);
    EXPECT_EQ(h, eng::kMinimumWindow.height);
}

}  // namespace
