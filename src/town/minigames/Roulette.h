// Roulette: the prize wheel at the guild. Started, it turns at full speed; asked
// to stop, it slows down frame by frame and, at rest, pays the prize of the sector
// under the pointer at its top. The wheel can be spun once; its close button then
// takes it off the screen.
//
// Speeds are degrees per frame; the wheel turns counter-clockwise.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

class MiniGamePart;

class Roulette : public eng::Component {
public:
    static constexpr float kStartSpeed = 10.f;

    float roulette = 0;  // the angle the wheel came to rest at, degrees
    bool Flag = false;      // the wheel is live
    bool StopFlag = false;  // stopping has been asked for
    eng::ObjectRef StartButton, StopButton, FinishButton;
    eng::Ref<MiniGamePart> part;  // the mini-games it pays through, set by the builder

    void StartRoulette();
    void StopRoulette();
    void FinishRoulette();
    // The prize sector (0-7) of a resting angle rounded up to whole degrees.
    static int Check(int rotation);

    void Update() override;

    float Speed() const { return speed; }
    // The wheel's angle now, 0 to 360.
    float Angle() const;

private:
    void Turn(float degrees);

    float speed = 0;
};
