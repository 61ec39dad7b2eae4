// MixerAudio: the Audio service over SDL2_mixer's device. Everything heard is
// mixed by our own MixBus (music fading under music, effects over it, a master
// that never clips) in the mixer's music hook, which SDL calls on its sound
// thread (in the browser on the page's own, a block at a time).
#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/audio/MixBus.h"

namespace eng {

class MixerAudio final : public Audio {
public:
    // Opens the sound device; when there is none, SDL's dummy driver (which plays into
    // nothing); nullptr with `error` set when even that fails.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    ~MixerAudio() override;

    void PlayMusic(SoundRef music, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    void PlayEffect(SoundRef effect, float volume) override;
    bool Audible() const override { return true; }
    void SetPaused(bool paused) override;
    void SetMuted(bool muted) override;
    bool Muted() const override { return muted_; }

    // How many effects are sounding now, and which driver plays them.
    int EffectsPlaying() const { return bus_->EffectsPlaying(); }
    bool MusicPlaying() const { return bus_->MusicPlaying(); }
    const std::string& Driver() const { return driver_; }

private:
    MixerAudio() = default;
    std::unique_ptr<MixBus> bus_;
    std::string driver_;
    bool muted_ = false;
};

}  // namespace eng
