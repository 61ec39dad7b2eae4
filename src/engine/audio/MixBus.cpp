#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Samples mixed at a time.
constexpr std::size_t kSlice = 256;

std::atomic<double> longestRender{0};

}  // namespace

double MixBus::LongestRenderMs(bool reset) { return reset ? longestRender.exchange(0) : longestRender.load(); }

struct MixBus::Request {
    enum class Kind { Music, MusicVolume, StopMusic, Effect, Paused, Muted } kind;
    std::string name;
    std::unique_ptr<Voice> voice;
    float value = 0;
};

struct MixBus::Playing {
    std::string name;
    std::unique_ptr<Voice> voice;
    float volume = 1;
    double level = 0;   // of the fade
    double target = 1;  // where the fade goes
    double step = 0;    // a sample
};

float MixBus::Level(float volume)
{
    const float v = std::clamp(volume, 0.f, 1.f);
    return v * v;
}

MixBus::MixBus(int sampleRate)
    : rate_(sampleRate), scratch_(kSlice), limiter_(sampleRate, kCeiling)
{
}

MixBus::~MixBus() = default;

void MixBus::PlayMusic(const SoundRef& music, float volume)
{
    Request r{Request::Kind::Music, music ? music->name : std::string(), nullptr, Level(volume)};
    // Opened here, on the game's side: starting a track is the heavier part of it.
    if (music && music->open) r.voice = music->open();
    std::lock_guard<std::mutex> g(m_);
    requests_.push_back(std::move(r));
}

void MixBus::SetMusicVolume(float volume)
{
    std::lock_guard<std::mutex> g(m_);
    requests_.push_back({Request::Kind::MusicVolume, {}, nullptr, Level(volume)});
}

void MixBus::StopMusic()
{
    std::lock_guard<std::mutex> g(m_);
    requests_.push_back({Request::Kind::StopMusic, {}, nullptr, 0});
}

void MixBus::PlayEffect(const SoundRef& effect, float volume)
{
    if (!effect || !effect->open) return;
    Request r{Request::Kind::Effect, effect->name, effect->open(), Level(volume)};
    std::lock_guard<std::mutex> g(m_);
    requests_.push_back(std::move(r));
}

void MixBus::SetPaused(bool paused)
{
    std::lock_guard<std::mutex> g(m_);
    requests_.push_back({Request::Kind::Paused, {}, nullptr, paused ? 1.f : 0.f});
}

void MixBus::SetMuted(bool muted)
{
    std::lock_guard<std::mutex> g(m_);
    requests_.push_back({Request::Kind::Muted, {}, nullptr, muted ? 1.f : 0.f});
}

void MixBus::Take()
{
    {
        std::lock_guard<std::mutex> g(m_);
        taking_.swap(requests_);
    }
    const double fadeOut = 1 / (kFadeOut * rate_), fadeIn = 1 / (kFadeIn * rate_);
    for (Request& r : taking_) {
        switch (r.kind) {
        case Request::Kind::Music: {
            musicVolume_ = r.value;
            if (r.name == musicName_ && !music_.empty() && music_.back().target > 0) break;  // plays on
            for (Playing& p : music_) {
                p.target = 0;
                p.step = fadeOut;
            }
            musicName_ = r.name;
            if (r.voice) music_.push_back({r.name, std::move(r.voice), 1, 0, 1, fadeIn});
            break;
        }
        case Request::Kind::MusicVolume: musicVolume_ = r.value; break;
        case Request::Kind::StopMusic:
            for (Playing& p : music_) {
                p.target = 0;
                p.step = fadeOut;
            }
            musicName_.clear();
            break;
        case Request::Kind::Effect:
            if (effectsOn_.size() < kMaxEffects) effectsOn_.push_back({r.name, std::move(r.voice), r.value, 1, 1, 0});
            break;
        case Request::Kind::Paused: paused_ = r.value > 0; break;
        case Request::Kind::Muted: muted_ = r.value > 0; break;
        }
    }
    taking_.clear();
}

void MixBus::Mix(float* out, std::size_t n)
{
    std::fill(out, out + n, 0.f);
    // The music's volume moves on a short ramp, so a slider's jump is no click.
    const double volumeStep = 1 / (kRamp * rate_);
    auto toward = [volumeStep](double now, double target) {
        return now < target ? std::min(target, now + volumeStep) : std::max(target, now - volumeStep);
    };
    for (Playing& p : music_) {
        std::fill(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(n), 0.f);
        if (p.voice && !p.voice->AddTo(scratch_.data(), n)) p.voice.reset();
        double volume = musicVolumeNow_;
        for (std::size_t i = 0; i < n; ++i) {
            if (p.level < p.target) p.level = std::min(p.target, p.level + p.step);
            else if (p.level > p.target) p.level = std::max(p.target, p.level - p.step);
            volume = toward(volume, musicVolume_);
            // The fade on a curve the ear hears as even.
            out[i] += static_cast<float>(scratch_[i] * p.level * p.level * volume);
        }
    }
    double volume = musicVolumeNow_;
    for (std::size_t i = 0; i < n; ++i) volume = toward(volume, musicVolume_);
    musicVolumeNow_ = static_cast<float>(volume);
    std::erase_if(music_, [](const Playing& p) { return !p.voice || (p.target == 0 && p.level == 0); });

    for (Playing& e : effectsOn_) {
        std::fill(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(n), 0.f);
        if (!e.voice->AddTo(scratch_.data(), n)) e.level = 0;
        for (std::size_t i = 0; i < n; ++i) out[i] += scratch_[i] * e.volume;
    }
    std::erase_if(effectsOn_, [](const Playing& e) { return e.level == 0; });
}

void MixBus::Master(float* io, std::size_t n)
{
    const double ramp = 1 / (kRamp * rate_);
    const double target = paused_ || muted_ ? 0 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (master_ < target) master_ = std::min(target, master_ + ramp);
        else if (master_ > target) master_ = std::max(target, master_ - ramp);
        // No offset: a blocker far under anything musical (after the ramp, so that
        // the silence of a pause is silence to it too).
        const double x = io[i] * master_;
        dcOut_ = x - dcIn_ + 0.9995 * dcOut_;
        dcIn_ = x;
        io[i] = static_cast<float>(dcOut_);
    }
    limiter_.Process(io, n);
}

void MixBus::Render(float* out, std::size_t n)
{
    const auto started = std::chrono::steady_clock::now();
    Take();
    for (std::size_t done = 0; done < n;) {
        const std::size_t k = std::min(kSlice, n - done);
        // Paused and faded out: nothing moves on, so the sound resumes where it was.
        if (paused_ && master_ == 0) std::fill(out + done, out + done + k, 0.f);
        else Mix(out + done, k);
        Master(out + done, k);
        done += k;
    }
    effects_.store(static_cast<int>(effectsOn_.size()));
    musicPlaying_.store(!musicName_.empty() && !music_.empty());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    for (double seen = longestRender.load(); ms > seen && !longestRender.compare_exchange_weak(seen, ms);) {
    }
}

void MixBus::Render(std::int16_t* out, std::size_t n)
{
    float block[kSlice];
    for (std::size_t done = 0; done < n;) {
        const std::size_t k = std::min(kSlice, n - done);
        Render(block, k);
        for (std::size_t i = 0; i < k; ++i)
            out[done + i] = static_cast<std::int16_t>(std::lround(std::clamp(block[i], -1.f, 1.f) * 32767));
        done += k;
    }
}

}  // namespace eng
