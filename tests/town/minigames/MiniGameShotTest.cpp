// Pictures of the mini-games for a person to look at: run with
// --gtest_also_run_disabled_tests; they are written to the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "MiniGameFixture.h"
#include "art/GameArt.h"
#include "engine/Platform.h"

namespace {

// Renders the active scene through a headless platform made for this one picture and runs no
// frame, so taking a picture does not move the game on. A failed assertion leaves only this
// helper; the test goes on to its next picture.
void Shoot(MiniGameFixture& f, const std::string& name)
{
    eng::PlatformOptions o;
    o.headless = true;
    std::string error;
    auto platform = eng::CreatePlatform(o, error);
    ASSERT_TRUE(platform) << error;
    RegisterGamePictures(platform->GetPictures());
    const std::string path = (std::filesystem::temp_directory_path() / ("minigames-" + name + ".png")).string();
    ASSERT_TRUE(platform->Screenshot(f.engine.ActiveScene(), path, error)) << error;
}

TEST(MiniGameShots, DISABLED_MenuBoardAndWheel)
{
    MiniGameFixture f;
    f.town->ChoiceUI(1);
    f.part->CallMinigameButton(false);
    f.Run(1.0);
    Shoot(f, "guild");
    f.part->CallMinigameButton(true);
    f.Run(1.0);
    Shoot(f, "menu");
    auto* wheel = f.engine.ActiveScene().Find<Roulette>();
    wheel->StartRoulette();
    f.Run(0.3);
    wheel->StopRoulette();
    // Coming to rest takes 381 frames, about 6.4 seconds at 60 frames a second, so 8 seconds show
    // the wheel stopped.
    f.Run(8.0);
    Shoot(f, "wheel");
    f.part->PinBallStart(1);
    f.Run(1.0);
    Shoot(f, "board");
    f.Press();
    f.Run(0.6);
    Shoot(f, "falling");
    f.PlayOut(60);
    f.Frame();
    Shoot(f, "goal");
}

}  // namespace
