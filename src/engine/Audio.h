// Audio: one music track and any number of overlapping one-shot effects, each
// made by the game's synthesiser as it plays; volumes run from 0 to 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// 16-bit PCM made by our own code.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    double Seconds() const
    {
        return channels > 0 && sampleRate > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0;
    }
};

// Something that sounds for a while, made a block at a time (mono, 44100 Hz).
class Voice {
public:
    virtual ~Voice() = default;
    // Adds the next n samples into out; false once it has nothing more to add.
    virtual bool AddTo(float* out, std::size_t n) = 0;
};

// A sound of the game by name, and how to start hearing it from its beginning.
struct Sound {
    std::string name;
    std::function<std::unique_ptr<Voice>()> open;  // empty: a silent stand-in
    double cycleSeconds = 0;                       // music: how long before it repeats; 0: a one-shot
};
using SoundRef = std::shared_ptr<const Sound>;

class Audio {
public:
    virtual ~Audio() = default;
    // Starts a music track, fading out the one playing (the same track plays on).
    virtual void PlayMusic(SoundRef music, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    // Plays a one-shot effect over whatever else plays.
    virtual void PlayEffect(SoundRef effect, float volume) = 0;
    // False for the silent twin.
    virtual bool Audible() const = 0;
    // Holds everything that sounds, where it is, while the game is away (minimised).
    // A device that cannot hold its sound ignores it.
    virtual void SetPaused(bool) {}
    // Silences everything without touching the volumes the player set (the M key).
    virtual void SetMuted(bool) {}
    virtual bool Muted() const { return false; }
};

// The silent twin: remembers what it was asked to play, plays nothing. It keeps only
// the latest effects' names, so a game without a sound device (or run headless at
// full speed for hours) holds the same memory after an hour as after a minute.
class SilentAudio final : public Audio {
public:
    void PlayMusic(SoundRef track, float volume) override
    {
        music = std::move(track);
        musicVolume = volume;
    }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void StopMusic() override { music.reset(); }
    void PlayEffect(SoundRef effect, float volume) override
    {
        if (effect) {
            recent_.push_back(effect->name);
            if (recent_.size() > kKeptEffects) recent_.pop_front();
            ++effectsPlayed;
        }
        lastEffectVolume = volume;
    }
    bool Audible() const override { return false; }
    void SetPaused(bool p) override { paused = p; }
    void SetMuted(bool m) override { muted = m; }
    bool Muted() const override { return muted; }

    SoundRef music;
    bool paused = false;
    bool muted = false;
    float musicVolume = 0;
    float lastEffectVolume = 0;
    long long effectsPlayed = 0;  // every effect asked for, however many were kept

    // How many of the latest effects are kept.
    static constexpr std::size_t kKeptEffects = 256;
    // The latest effects' names (at most kKeptEffects), the oldest first.
    std::vector<std::string> Effects() const { return {recent_.begin(), recent_.end()}; }
    // Forgets the effects heard so far (a test's fresh start).
    void ClearEffects() { recent_.clear(); }

private:
    std::deque<std::string> recent_;
};

}  // namespace eng
