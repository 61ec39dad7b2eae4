// SE: the scene's sound-effect player. Each operation plays its clip once, over
// whatever already sounds, at `volume`; two effects asked for in the same frame both
// play. Each is made as it sounds, so even the first tap hears its own at once.
#pragma once

#include <string>

#include "audio/SoundLibrary.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "ui/Sound.h"

class SE : public eng::Component, public GameSounds {
public:
    float volume = 1.0f;  // 0 to 1; the scene starts it from the store
    std::string TapSound = sound::kTap;
    std::string BrakeSound = sound::kBreak;
    std::string PickaxeSound = sound::kPickaxe;
    std::string BlackSmithSound = sound::kAnvil;
    std::string ScrollSound = sound::kScroll;
    std::string ArtifactSound = sound::kArtifact;
    std::string MessageSound = sound::kMessage;
    std::string BumpSound = sound::kBump;
    std::string RepairSound = sound::kRepair;
    std::string LevelUpSound = sound::kLevelUp;
    std::string PrizeSound = sound::kPrize;
    eng::Audio* audioSource = nullptr;

    void Start() override;

    void CallTapSound() override;
    void CallMessageSound() override;
    void CallBrakeSound() override;
    void CallPickaxeSound() override;
    void CallBlackSmithSound() override;
    void CallScrollSound() override;
    void CallArtifactSound() override;
    void CallBumpSound() override;
    void CallRepairSound() override;
    void CallLevelUpSound() override;
    void CallPrizeSound() override;

private:
    void PlayOneShot(const std::string& clip);
};
