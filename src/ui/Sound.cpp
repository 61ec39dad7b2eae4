#include "ui/Sound.h"

#include "engine/Scene.h"

namespace {

// Plays nothing; stands in while a scene has no sound-effect player.
class SilentSounds final : public GameSounds {
public:
    void CallTapSound() override {}
    void CallMessageSound() override {}
    void CallBrakeSound() override {}
    void CallPickaxeSound() override {}
    void CallBlackSmithSound() override {}
    void CallScrollSound() override {}
    void CallArtifactSound() override {}
    void CallBumpSound() override {}
    void CallRepairSound() override {}
    void CallLevelUpSound() override {}
    void CallPrizeSound() override {}
};

}  // namespace

GameSounds& SoundsOf(const eng::Scene& scene)
{
    // Static because a reference to it is returned, so it must outlive the call; it holds no
    // state.
    static SilentSounds silent;
    if (GameSounds* player = scene.Find<GameSounds>()) return *player;
    return silent;
}

GameSounds& SoundsOf(const eng::Component& from) { return SoundsOf(from.GetScene()); }
