/*
 * Turns spinners by polling the mini-games part each frame, and answers the ball's contact with a
 * bumper by animation and sound. Start looks up only the references still unset, and a missing
 * part counts as no game.
 */
#include "town/minigames/PinnBallObj.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "town/minigames/MiniGamePart.h"
#include "ui/Sound.h"

void PinnBallObj::Start()
{
    if (!se) se = &SoundsOf(*this);
    if (!animator) animator = Object().Get<eng::Animator>();
}

void PinnBallObj::Update()
{
    if (ObjType != kSpinner) return;
    const MiniGamePart* part = mainController.Get();
    const int mode = part ? part->PinBallGameStatus : 0;
    float turn = 0;
    if (mode == 1) turn = kSpinStep;
    else if (mode == 2) turn = -kSpinStep;
    // The remainder keeps the stored angle within one turn: 359 + 3 becomes 2.
    if (turn != 0) Object().SetLocalRotation(std::fmod(Object().LocalRotation() + turn, 360.f));
}

void PinnBallObj::OnCollisionEnter(const eng::Collision& hit)
{
    if (hit.other->tag != "Ball" || ObjType != kBumper) return;
    if (eng::Animator* a = animator.Get()) a->Play("bump");
    if (se) se->CallBumpSound();
}
