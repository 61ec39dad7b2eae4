/*
 * Runs a ball through SwitchFlag, which Update and the collision handler share. While the ball
 * hovers, Update moves it by hand and guard hits only flip its direction. A tap moves the flag to
 * kLaunched, which nothing here undoes, and from then on physics moves the ball and contacts add
 * forces. Points, the launch and the goal are reported to the MiniGamePart when one is found.
 */
#include "town/minigames/Pinball.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "town/minigames/MiniGamePart.h"

int PinballGoalMultiplier(const std::string& tag)
{
    if (tag == "Goal1") return 1;
    if (tag == "Goal2" || tag == "Goal3") return 2;
    if (tag == "Goal4") return 3;
    // Zero doubles as "not a goal", which OnTriggerEnter relies on to ignore other triggers.
    return 0;
}

MiniGamePart* Pinball::Part() { return Find<MiniGamePart>(); }

void Pinball::Start()
{
    // The ball hovers on the lane until it is launched.
    if (auto* body = Object().Get<eng::RigidBody>()) body->SetGravityScale(0);
    hoverY_ = Object().LocalPosition().y;
    // The tap that started the game is not a launch.
    startFrame_ = GetEngine().FrameCount();
}

void Pinball::Update()
{
    if (SwitchFlag == kRight || SwitchFlag == kLeft) {
        const eng::Vec2 at = Object().LocalPosition();
        const float step = SwitchFlag == kRight ? kLaneStep : -kLaneStep;
        // Set directly, at the lane's height: the guards turn it, nothing carries it.
        Object().SetLocalPosition({at.x + step, hoverY_});
        // Runs before the tap check below, so a launched ball starts its fall from rest.
        if (auto* body = Object().Get<eng::RigidBody>()) body->SetVelocity({0, 0});
    }
    if (SwitchFlag != kLaunched && GetEngine().GetInput().PressedThisFrame() &&
        GetEngine().FrameCount() != startFrame_) {
        if (auto* body = Object().Get<eng::RigidBody>()) body->SetGravityScale(1);
        SwitchFlag = kLaunched;
        if (MiniGamePart* part = Part()) part->PinBallLaunched();
    }
}

void Pinball::Push(eng::Vec2 force)
{
    if (auto* body = Object().Get<eng::RigidBody>()) body->AddForce(force);
}

void Pinball::OnCollisionEnter(const eng::Collision& hit)
{
    JamAvoid += 1;
    // Hovering guard hits count too. ForceX stays 0 until the tenth collision, then keeps each
    // drawn value for the next ten, so repeated bounces cannot follow one path forever.
    if (JamAvoid >= kJamLimit) {
        ForceX = static_cast<float>(GetEngine().Rand().Range(-100, 100));
        JamAvoid = 0;
    }
    const std::string& tag = hit.other->tag;
    const bool launched = SwitchFlag == kLaunched;
    MiniGamePart* part = Part();
    if (tag == "RightGuard") {
        if (!launched) SwitchFlag = kLeft;
        else Push({-50, 0});
    } else if (tag == "LeftGuard") {
        if (!launched) SwitchFlag = kRight;
        else Push({50, 0});
    } else if (tag == "Guard1") {
        if (part) part->PinBallPointAdd(3);
        Push({ForceX, 200});
    } else if (tag == "Guard2") {
        if (part) part->PinBallPointAdd(2);
        Push({ForceX, 200});
    } else if (tag == "Guard3") {
        if (part) part->PinBallPointAdd(1);
        Push({ForceX, 300});
    } else if (tag == "Guard5") {
        Push({0, 200});
    }
}

void Pinball::OnTriggerEnter(eng::Collider&, eng::Collider& other)
{
    const int x = PinballGoalMultiplier(other.tag);
    // A ball already marked destroyed must not pay a second goal.
    if (x == 0 || Object().IsDestroyed()) return;
    if (MiniGamePart* part = Part()) part->PinBallGoal(x);
    Object().Destroy();
}
