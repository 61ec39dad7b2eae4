// MixerAudio: the Audio service over SDL2_mixer. Music is one looping clip on a
// channel of its own; effects take any free channel of many, so they overlap. Clips
// are handed to the mixer without copying, so each stays held here for as long as
// the mixer may read it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace eng {

class MixerAudio final : public Audio {
public:
    // Opens the sound device; when there is none, SDL's dummy driver (which plays into
    // nothing); nullptr with `error` set when even that fails.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    ~MixerAudio() override;

    void PlayMusic(ClipRef clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    void PlayEffect(ClipRef clip, float volume) override;
    bool Audible() const override { return true; }
    void SetPaused(bool paused) override;
    void SetMuted(bool muted) override;
    bool Muted() const override { return muted_; }

    // How many effects are sounding now, and which driver plays them.
    int EffectsPlaying() const;
    bool MusicPlaying() const;
    const std::string& Driver() const { return driver_; }

    static constexpr int kChannels = 32;

private:
    MixerAudio() = default;
    struct Held {
        ClipRef clip;
        std::vector<std::uint8_t> converted;  // when the clip's format is not the device's
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkOf(const ClipRef& clip);
    void LetGoOfUnused();

    std::map<const SoundClip*, Held> held_;
    ClipRef music_;
    int frequency_ = 44100;
    int channels_ = 1;
    unsigned short format_ = 0;
    int playsSinceSweep_ = 0;
    std::string driver_;
    bool muted_ = false;
};

}  // namespace eng
