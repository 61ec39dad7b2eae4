#include "audio/TownMusic.h"

#include "engine/Scene.h"

namespace {

// Plays nothing; stands in while the scene has no music player.
class SilentMusic final : public TownMusic {
public:
    void StopBGM() override {}
    void Callsea() override {}
    void CallMainScenes() override {}
};

}  // namespace

TownMusic& MusicOf(const eng::Scene& scene)
{
    static SilentMusic silent;
    if (TownMusic* player = scene.Find<TownMusic>()) return *player;
    return silent;
}
