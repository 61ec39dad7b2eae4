// GameSounds: the sound effects the game asks for, one call per effect. The
// scene's sound-effect player implements it; everything else asks the scene for
// it with SoundsOf, which answers with a silent stand-in while the scene has no
// player (tests, or a scene built without sound), so callers never check.
#pragma once

namespace eng {
class Component;
class Scene;
}

class GameSounds {
public:
    virtual ~GameSounds() = default;

    virtual void CallTapSound() = 0;         // a tap on a box, tab or map button
    virtual void CallMessageSound() = 0;     // a panel or a spoken line opens
    virtual void CallBrakeSound() = 0;       // a strike breaks a block
    virtual void CallPickaxeSound() = 0;     // a strike leaves the block standing
    virtual void CallBlackSmithSound() = 0;  // a forge completes
    virtual void CallScrollSound() = 0;      // a scroll is read or written
    virtual void CallArtifactSound() = 0;    // an artifact is found
    virtual void CallBumpSound() = 0;        // the pinball ball hits a bumper
    virtual void CallRepairSound() = 0;      // a tool is repaired
    virtual void CallLevelUpSound() = 0;     // the player's level rises
    virtual void CallPrizeSound() = 0;       // a roulette prize, a report's reward or a supply received
};

// The scene's sound-effect player (the first component that is a GameSounds), or
// a silent stand-in.
GameSounds& SoundsOf(const eng::Scene& scene);
GameSounds& SoundsOf(const eng::Component& from);
