// A platform with no screen and silent sound, for tests that drive an engine of their
// own: screenshots and picture sheets fail with a reason, and the sound the scene
// plays goes to `audible` when a test sets one.
#pragma once

#include <string>

#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/pictures/Pictures.h"

class HeadlessPlatform final : public eng::Platform {
public:
    bool PollEvents(eng::Input&) override { return true; }
    void Present(eng::Scene&) override {}
    bool Screenshot(eng::Scene&, const std::string&, std::string& error) override
    {
        error = "no screen in tests";
        return false;
    }
    eng::ScreenInfo Screen() const override { return {}; }
    eng::Audio& GetAudio() override { return audible ? *audible : audio; }
    bool Headless() const override { return true; }
    eng::Pictures& GetPictures() override { return pictures; }
    bool WritePictureSheet(const std::string&, std::string& error) override
    {
        error = "no screen in tests";
        return false;
    }

    eng::SilentAudio audio;
    eng::Audio* audible = nullptr;  // when set, the sound device the scene plays through
    eng::Pictures pictures;
};
