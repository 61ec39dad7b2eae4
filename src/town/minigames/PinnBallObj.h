// PinnBallObj: an obstacle of the pinball board. Spinning obstacles turn while a
// game is played, one way in the gold mode and the other in the lantern mode;
// bumpers swell and ring when the ball strikes them.
#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "engine/physics/Physics.h"

class MiniGamePart;
class GameSounds;

class PinnBallObj : public eng::Component, public eng::ContactReceiver {
public:
    static constexpr int kSpinner = 1;
    static constexpr int kBumper = 2;
    // Degrees a spinner turns each frame.
    static constexpr float kSpinStep = 3.f;

    eng::Ref<MiniGamePart> mainController;  // the town's mini-games, which know the mode played
    eng::Ref<eng::Animator> animator;
    int ObjType = 0;
    GameSounds* se = nullptr;  // the scene's sound effects; found on the first frame when unset

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& hit) override;
};
