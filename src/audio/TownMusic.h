// TownMusic: what the town asks of the scene's music player, kept with the music
// player so that the sound subsystem looks up to no one. The opening silences
// the town's music, plays the sea and then starts the town's track. The scene's
// music player implements it; MusicOf answers with a silent stand-in while the
// scene has none (tests, or before the music player is part of the scene).
#pragma once

namespace eng {
class Scene;
}

class TownMusic {
public:
    virtual ~TownMusic() = default;

    virtual void StopBGM() = 0;         // stops the track that plays
    virtual void Callsea() = 0;         // the sea under the opening's narration
    virtual void CallMainScenes() = 0;  // the town's track
};

// The scene's music player (the first component that is a TownMusic), or a silent stand-in.
TownMusic& MusicOf(const eng::Scene& scene);
