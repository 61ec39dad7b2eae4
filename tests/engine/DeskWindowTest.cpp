// The window as a desk shows it, on SDL's dummy video driver: the keyboard as the
// game hears it, the window's state as the frame clock reads it, and the window
// file written when the window closes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/WindowConfig.h"

namespace {

struct DeskWindow : testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<eng::Platform> platform;
    eng::Input input;

    void SetUp() override
    {
        // A window nobody sees, and no sound device, whatever this machine has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string tmpl = (std::filesystem::temp_directory_path() / "delverdom-desk-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        Open();
    }
    void TearDown() override
    {
        platform.reset();
        std::filesystem::remove_all(dir);
    }
    void Open()
    {
        eng::PlatformOptions o;
        o.windowConfigPath = (dir / "delverdom" / "window.conf").string();
        std::string error;
        platform = eng::CreatePlatform(o, error);
        ASSERT_TRUE(platform) << error;
    }
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    void Window(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        SDL_PushEvent(&e);
    }
};

TEST_F(DeskWindow, TheKeyboardReachesTheGameAsItsKeys)
{
    Key(SDLK_ESCAPE);
    Key(SDLK_RETURN);
    Key(SDLK_SPACE);
    Key(SDLK_m);
    Key(SDLK_F12);
    Key(SDLK_ESCAPE, KMOD_NONE, true);  // held down: still one press
    Key(SDLK_m, KMOD_LCTRL);            // the desktop's shortcut
    ASSERT_TRUE(platform->PollEvents(input));
    using K = eng::Key;
    EXPECT_EQ(input.TakeKeys(), (std::vector<K>{K::Back, K::Confirm, K::Confirm, K::Mute, K::Screenshot}));
}

TEST_F(DeskWindow, MinimisingHidesTheWindowAndLosingTheFocusIsTold)
{
    EXPECT_TRUE(platform->Window().visible);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    platform->PollEvents(input);
    EXPECT_TRUE(platform->Window().visible);
    EXPECT_FALSE(platform->Window().focused);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    platform->PollEvents(input);
    EXPECT_FALSE(platform->Window().visible);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    platform->PollEvents(input);
    EXPECT_TRUE(platform->Window().visible);
    EXPECT_TRUE(platform->Window().focused);
}

TEST_F(DeskWindow, FullScreenAndTheSizeAreRememberedWhenTheWindowCloses)
{
    Key(SDLK_F11);
    platform->PollEvents(input);
    EXPECT_TRUE(input.TakeKeys().empty());  // the window's own business
    platform.reset();
    auto saved = eng::LoadWindowPlacement((dir / "delverdom" / "window.conf").string());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_GE(saved->height, saved->width);  // the portrait window it opened as

    Open();
    Key(SDLK_RETURN, KMOD_LALT);  // Alt+Enter: back to a window
    platform->PollEvents(input);
    EXPECT_TRUE(input.TakeKeys().empty());
    platform.reset();
    saved = eng::LoadWindowPlacement((dir / "delverdom" / "window.conf").string());
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->fullscreen);
}

}  // namespace
