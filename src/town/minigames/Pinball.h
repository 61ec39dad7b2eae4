// Pinball: the ball of a pinball game. It hovers on the board's top lane and
// shuttles between the two side guards until the player taps the screen, then
// falls under gravity through the bumpers, which score and push it back up, into
// one of the four goals, where the game is paid and the ball is removed.
//
// Speeds are per frame, as the lane's rhythm is part of the game: the player
// learns where the ball will be when the finger comes down.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ui.h"
#include "engine/physics/Physics.h"

class MiniGamePart;

class Pinball : public eng::Component, public eng::ContactReceiver {
public:
    static constexpr int kRight = 0;     // hovering, moving right
    static constexpr int kLeft = 1;      // hovering, moving left
    static constexpr int kLaunched = 3;  // falling freely
    // World units the hovering ball moves each frame.
    static constexpr float kLaneStep = 0.08f;
    // Collisions between two draws of the sideways push.
    static constexpr int kJamLimit = 10;

    int SwitchFlag = kRight;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& hit) override;
    void OnTriggerEnter(eng::Collider& self, eng::Collider& other) override;

    // Collisions since the last draw of ForceX, and the sideways part of the bumpers' push.
    int JamAvoid = 0;
    float ForceX = 0;

private:
    void Push(eng::Vec2 force);
    MiniGamePart* Part();

    float hoverY_ = 0;
    long long startFrame_ = -1;
};

// The multiplier of the goal a trigger's tag names ("Goal1" to "Goal4"), 0 for other tags.
int PinballGoalMultiplier(const std::string& tag);

