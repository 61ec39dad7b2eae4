#include "town/minigames/Roulette.h"

#include <cmath>

#include "engine/Scene.h"
#include "town/minigames/MiniGamePart.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

int Roulette::Check(int rotation)
{
    if (rotation < 26) return 0;
    if (rotation <= 66) return 1;
    if (rotation <= 113) return 2;
    if (rotation <= 157) return 3;
    if (rotation <= 206) return 4;
    if (rotation <= 248) return 5;
    if (rotation <= 295) return 6;
    if (rotation <= 335) return 7;
    return 0;
}

void Roulette::StartRoulette()
{
    speed = kStartSpeed;
    Flag = true;
    ui::Show(StartButton, false);
    ui::Show(StopButton, true);
    SoundsOf(*this).CallTapSound();
}

void Roulette::StopRoulette()
{
    StopFlag = true;
    ui::Show(StopButton, false);
    SoundsOf(*this).CallTapSound();
}

void Roulette::FinishRoulette()
{
    if (MiniGamePart* part = Find<MiniGamePart>()) part->FinishRoulette();
}

float Roulette::Angle() const
{
    const float a = std::fmod(Object().LocalRotation(), 360.f);
    return a < 0 ? a + 360.f : a;
}

void Roulette::Turn(float degrees) { Object().SetLocalRotation(std::fmod(Object().LocalRotation() + degrees, 360.f)); }

void Roulette::Update()
{
    if (!Flag) return;
    if (StopFlag) {
        // Slowing down: fast at first, then gently for the last turn.
        if (0 < speed && speed < 1) {
            speed -= 0.005f;
            Turn(speed);
        } else if (speed > 1) {
            speed -= 0.05f;
            Turn(speed);
        } else if (speed < 0.005f) {
            speed = 0;
            roulette = Angle();
            const int b = static_cast<int>(std::ceil(roulette));
            if (MiniGamePart* part = Find<MiniGamePart>()) part->RouletteReward(Check(b));
            ui::Show(FinishButton, true);
            Flag = false;
        }
    }
    Turn(speed);
}
