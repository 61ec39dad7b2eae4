// BGM: the scene's music player. When it is created it starts the scene's track by
// the scene's name ("Main" the town, "Dig" the mine, "Awake" the sea); the town's
// opening switches tracks through the operations below. A track is made as it
// plays, so it starts at once, fading in over the one before as that fades out.
// Every frame it applies `volume`, so a moved slider is heard on the next frame.
#pragma once

#include <string>

#include "audio/SoundLibrary.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "audio/TownMusic.h"

class BGM : public eng::Component, public TownMusic {
public:
    float volume = 0.5f;  // 0 to 1; the scene starts it from the store
    std::string MainScenes = sound::kTownTheme;
    std::string DigScenes = sound::kMineTheme;
    std::string sea = sound::kSea;
    eng::Audio* audioSource = nullptr;

    void Awake() override;
    void Update() override;

    // Each sets its track on the audio source and plays it from the start.
    void CallMainScenes() override;
    void CallDigScenes();
    void Callsea() override;
    void StopBGM() override;

    // The track playing; empty when the player is stopped.
    const std::string& Track() const { return playing_; }

private:
    void Play(const std::string& clip);

    std::string playing_;
};
