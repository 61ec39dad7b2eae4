/*
 * Runs the wheel on two flags: Flag lets Update turn it, and StopFlag makes Update lower the speed
 * frame by frame. At rest the angle is read, matched to a sector and paid through the part; then
 * the finish button appears and Flag drops, so the prize is paid once per start.
 */
#include "town/minigames/Roulette.h"

#include <cmath>

#include "data/RouletteTable.h"
#include "engine/Scene.h"
#include "town/minigames/MiniGamePart.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

int Roulette::Check(int rotation)
{
    // The first sector whose last degree reaches the rotation wins, so the table must stay in
    // ascending order.
    for (std::size_t n = 0; n < kRouletteSectors.size(); ++n)
        if (rotation <= kRouletteSectors[n].lastDegree) return static_cast<int>(n);
    return 0;  // past the last sector, the wheel is back at the first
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
    if (MiniGamePart* games = part.Get()) games->FinishRoulette();
}

float Roulette::Angle() const
{
    // The remainder keeps its sign, so -30 has to become 330.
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
            if (MiniGamePart* games = part.Get()) games->RouletteReward(Check(b));
            ui::Show(FinishButton, true);
            Flag = false;
        }
    }
    Turn(speed);
}
