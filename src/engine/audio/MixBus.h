// MixBus: everything the player hears, mixed: the music (the track that fades out
// under the one fading in on a change) and the effects over it, each made as it
// plays. The sum passes a master stage that never clips: a short look-ahead
// limiter holds every peak under the ceiling, and a blocker takes out any offset.
// Mute, pause and every change of the music ramp instead of jumping, so nothing
// clicks.
//
// The game's thread asks (Play..., Set...); the sound device's thread takes the
// samples (Render). The two meet only in a short queue of requests, so a frame
// never waits for the sound and the sound never waits for a frame.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/audio/Limiter.h"

namespace eng {

class MixBus {
public:
    explicit MixBus(int sampleRate = 44100);
    ~MixBus();
    MixBus(const MixBus&) = delete;
    MixBus& operator=(const MixBus&) = delete;

    // The game's side, volumes from 0 to 1 on a curve the ear hears as even (half
    // way is about half as loud). The same track asked for again plays on.
    void PlayMusic(const SoundRef& music, float volume);
    void SetMusicVolume(float volume);
    void StopMusic();
    void PlayEffect(const SoundRef& effect, float volume);
    void SetPaused(bool paused);
    void SetMuted(bool muted);

    // The device's side: the next n samples of the mix, mono at the bus's rate.
    void Render(float* out, std::size_t n);
    void Render(std::int16_t* out, std::size_t n);

    // What sounds now, as of the last Render.
    int EffectsPlaying() const { return effects_.load(); }
    bool MusicPlaying() const { return musicPlaying_.load(); }

    int SampleRate() const { return rate_; }

    // The longest a Render of any bus has taken, in milliseconds (the browser's
    // benchmark reads it: there the sound is made on the page's own thread);
    // `reset` starts counting again.
    static double LongestRenderMs(bool reset = false);

    // The level a volume plays at: half way on a slider is a quarter (-12 dB), which
    // sounds about half as loud.
    static float Level(float volume);

    // The loudest a sample of the mix may be: -2 dBFS, so that even between the
    // samples the wave stays under -1 dBFS.
    static constexpr float kCeiling = 0.794f;
    // How long the music takes to fade in and out on a change, and the master on
    // a mute or a pause.
    static constexpr double kFadeIn = 0.25, kFadeOut = 1.2, kRamp = 0.03;
    static constexpr std::size_t kMaxEffects = 24;

private:
    struct Request;
    struct Playing;
    void Take();
    void Mix(float* out, std::size_t n);
    void Master(float* io, std::size_t n);

    const int rate_;
    std::mutex m_;
    std::vector<Request> requests_;  // guarded by m_

    // The device's own, touched by Render alone.
    std::vector<Request> taking_;
    std::vector<Playing> music_;
    std::vector<Playing> effectsOn_;
    std::string musicName_;
    float musicVolume_ = 1, musicVolumeNow_ = 1;
    bool paused_ = false, muted_ = false;
    double master_ = 1;  // the ramped level of mute and pause
    std::vector<float> scratch_;
    Limiter limiter_;
    double dcIn_ = 0, dcOut_ = 0;

    std::atomic<int> effects_{0};
    std::atomic<bool> musicPlaying_{false};
};

}  // namespace eng
