#include "audio/Voices.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <numbers>

namespace sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
// ln(1000): a level falls to a thousandth after `ring` seconds of exp(-kSixty * t / ring).
constexpr double kSixty = 6.907755;

}  // namespace

double Hz(std::string_view note)
{
    // Rests and unknown names both give 0, which PlayLine skips while still counting their steps.
    if (note.empty() || note == "." || note == "-") return 0;
    const int midi = eng::synth::ParseNote(note);
    return midi < 0 ? 0 : eng::synth::NoteFrequency(midi);
}

namespace {

// A struck note as it rings: its partials, each falling on its own curve.
class StruckVoice final : public eng::synth::Voice {
public:
    StruckVoice(int rate, double hz, std::initializer_list<Partial> partials, double volume, double length,
                double attack)
        : n_(static_cast<std::size_t>(std::ceil(length * rate))),
          fade_(std::min<std::size_t>(n_, static_cast<std::size_t>(0.012 * rate))),
          attack_(std::max<std::size_t>(1, static_cast<std::size_t>(attack * rate)))
    {
        for (const Partial& p : partials) {
            const double f = hz * p.ratio;
            if (f <= 0 || f >= rate / 2.0) continue;  // above the Nyquist limit it would only alias
            if (count_ == partials_.size()) break;
            // The sine turns by a fixed angle a sample: a rotation, cheaper than sin().
            const double step = kTau * f / rate;
            partials_[count_++] = {std::cos(step), std::sin(step), 0.0, 1.0, p.gain * volume,
                                   std::exp(-kSixty / (p.ring * rate))};
        }
    }

    bool AddTo(float* out, std::size_t n) override
    {
        const std::size_t end = std::min(n_, i_ + n);
        for (; i_ < end; ++i_) {
            double v = 0;
            for (std::size_t k = 0; k < count_; ++k) {
                Rotor& p = partials_[k];
                v += p.level * p.s;
                const double s = p.s * p.c + p.k * p.sn;
                p.k = p.k * p.c - p.s * p.sn;
                p.s = s;
                p.level *= p.fall;
            }
            if (i_ < attack_) v *= double(i_) / attack_;
            if (i_ + fade_ >= n_ && fade_ > 0) v *= double(n_ - i_) / fade_;
            *out++ += static_cast<float>(v);
        }
        for (std::size_t k = 0; k < count_; ++k) {  // keeps the rotation on the unit circle
            Rotor& p = partials_[k];
            const double r = 1 / std::sqrt(p.s * p.s + p.k * p.k);
            p.s *= r;
            p.k *= r;
        }
        return i_ < n_;
    }

private:
    struct Rotor {
        double c, sn;  // the turn a sample
        double s, k;   // sine and cosine of the phase now
        double level, fall;
    };
    std::array<Rotor, 8> partials_{};
    std::size_t count_ = 0;
    std::size_t n_, fade_, attack_;
    std::size_t i_ = 0;
};

}  // namespace

void Struck(Score& score, double at, double hz, std::initializer_list<Partial> partials, double volume,
            double length, double attack)
{
    score.Play(at, std::make_unique<StruckVoice>(score.SampleRate(), hz, partials, volume, length, attack));
}

void Harp(Score& score, double at, double hz, double volume)
{
    Struck(score, at, hz, {{1, 1.0, 1.8}, {2, 0.4, 0.9}, {3, 0.18, 0.5}, {4, 0.08, 0.3}, {5, 0.04, 0.2}}, volume, 1.9,
           0.004);
}

void Marimba(Score& score, double at, double hz, double volume)
{
    Struck(score, at, hz, {{1, 1.0, 0.75}, {3.93, 0.22, 0.14}, {9.2, 0.05, 0.05}}, volume, 0.9, 0.0015);
}

void Kalimba(Score& score, double at, double hz, double volume)
{
    Struck(score, at, hz, {{1, 1.0, 1.2}, {2, 0.1, 0.5}, {5.6, 0.16, 0.12}}, volume, 1.4, 0.001);
}

void Bell(Score& score, double at, double hz, double volume)
{
    Struck(score, at, hz, {{1, 1.0, 1.3}, {2.76, 0.45, 0.6}, {5.4, 0.22, 0.3}, {8.93, 0.08, 0.15}}, volume, 1.5,
           0.001);
}

void Flute(Score& score, double at, double hz, double held, double volume)
{
    const eng::synth::Tone body{.wave = eng::synth::Wave::Sine, .frequency = hz, .duration = held, .volume = volume,
                                .envelope = {0.06, 0.12, 0.85, 0.2}, .vibratoHz = 5.0, .vibratoCents = 9};
    score.Add(body, at);

    eng::synth::Tone edge = body;  // a little reed in the tone
    edge.wave = eng::synth::Wave::Triangle;
    edge.volume = volume * 0.3;
    edge.lowPass = 3200;
    score.Add(edge, at);

    eng::synth::Tone overtone = body;  // the breathy octave that makes it a flute
    overtone.frequency = hz * 2;
    overtone.volume = volume * 0.14;
    score.Add(overtone, at);

    const eng::synth::Tone breath{.wave = eng::synth::Wave::Noise, .frequency = 44100, .duration = held,
                                  .volume = volume * 0.05, .envelope = {0.03, 0.1, 0.35, 0.1}, .lowPass = 4000,
                                  .highPass = 1800, .seed = static_cast<std::uint32_t>(hz * 7 + at * 1000)};
    score.Add(breath, at);
}

void Bass(Score& score, double at, double hz, double held, double volume)
{
    const eng::synth::Tone body{.wave = eng::synth::Wave::Triangle, .frequency = hz, .duration = held,
                                .volume = volume, .envelope = {0.008, 0.25, 0.55, 0.12}, .lowPass = 700};
    score.Add(body, at);

    eng::synth::Tone round = body;
    round.wave = eng::synth::Wave::Sine;
    round.volume = volume * 0.7;
    round.lowPass = 0;
    score.Add(round, at);
}

void Pad(Score& score, double at, double hz, double held, double volume)
{
    for (double cents : {-7.0, 7.0}) {
        eng::synth::Tone voice;
        voice.wave = eng::synth::Wave::Saw;
        voice.frequency = hz * std::pow(2.0, cents / 1200);
        voice.duration = held;
        voice.volume = volume * 0.5;
        voice.envelope = {0.6, 0.4, 0.8, 1.1};
        voice.lowPass = 800;
        score.Add(voice, at);
    }
}

namespace {

// Band-passed noise dying away, its end faded so it stops without a click.
class NoiseVoice final : public eng::synth::Voice {
public:
    NoiseVoice(int rate, double length, double ring, double centre, double q, double volume, std::uint32_t seed,
               double attack)
        : n_(static_cast<std::size_t>(std::ceil(length * rate))),
          fade_(std::min<std::size_t>(n_, static_cast<std::size_t>(0.01 * rate))),
          attack_(std::max<std::size_t>(1, static_cast<std::size_t>(attack * rate))), state_(seed ? seed : 1),
          fall_(std::exp(-kSixty / (ring * rate))), volume_(volume),
          filter_(Biquad::Make(Biquad::Kind::BandPass, centre, q, rate))
    {
    }

    bool AddTo(float* out, std::size_t n) override
    {
        const std::size_t end = std::min(n_, i_ + n);
        for (; i_ < end; ++i_) {
            state_ = state_ * 1664525u + 1013904223u;
            double v = (state_ >> 8) / double(1 << 24) * 2 - 1;
            if (i_ < attack_) v *= double(i_) / attack_;
            v = filter_.Run(static_cast<float>(v * level_)) * volume_;
            level_ *= fall_;
            if (i_ + fade_ >= n_ && fade_ > 0) v *= double(n_ - i_) / fade_;
            *out++ += static_cast<float>(v);
        }
        return i_ < n_;
    }

private:
    std::size_t n_, fade_, attack_;
    std::size_t i_ = 0;
    std::uint32_t state_;
    double fall_, volume_, level_ = 1;
    Biquad filter_;
};

// A falling sine.
class ThumpVoice final : public eng::synth::Voice {
public:
    ThumpVoice(int rate, double fromHz, double toHz, double length, double volume)
        : rate_(rate), n_(static_cast<std::size_t>(std::ceil(length * rate))), from_(fromHz), to_(toHz),
          length_(length), volume_(volume)
    {
    }

    bool AddTo(float* out, std::size_t n) override
    {
        const std::size_t end = std::min(n_, i_ + n);
        for (; i_ < end; ++i_) {
            const double t = double(i_) / rate_;
            const double u = std::min(1.0, t / (length_ * 0.4));
            const double f = from_ * std::pow(to_ / from_, u);
            double v = std::sin(phase_) * std::exp(-kSixty * t / length_) * volume_;
            if (t < 0.002) v *= t / 0.002;
            *out++ += static_cast<float>(v);
            phase_ += kTau * f / rate_;
        }
        return i_ < n_;
    }

private:
    int rate_;
    std::size_t n_;
    std::size_t i_ = 0;
    double from_, to_, length_, volume_, phase_ = 0;
};

}  // namespace

void NoiseBurst(Score& score, double at, double length, double ring, double centre, double q, double volume,
                std::uint32_t seed, double attack)
{
    score.Play(at, std::make_unique<NoiseVoice>(score.SampleRate(), length, ring, centre, q, volume, seed, attack));
}

void Thump(Score& score, double at, double fromHz, double toHz, double length, double volume)
{
    score.Play(at, std::make_unique<ThumpVoice>(score.SampleRate(), fromHz, toHz, length, volume));
}

Biquad Biquad::Make(Kind kind, double hz, double q, int sampleRate)
{
    // The clamp keeps the angle between 0 and pi, so alpha stays positive and the filter stable;
    // the floor on q prevents a division by zero.
    const double w0 = kTau * std::clamp(hz, 10.0, sampleRate * 0.45) / sampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2 * std::max(q, 0.05));
    Biquad f;
    double a0 = 1 + alpha;
    switch (kind) {
    case Kind::LowPass:
        f.b0 = (1 - cosw) / 2;
        f.b1 = 1 - cosw;
        f.b2 = (1 - cosw) / 2;
        break;
    case Kind::HighPass:
        f.b0 = (1 + cosw) / 2;
        f.b1 = -(1 + cosw);
        f.b2 = (1 + cosw) / 2;
        break;
    case Kind::BandPass:
        f.b0 = alpha;
        f.b1 = 0;
        f.b2 = -alpha;
        break;
    }
    f.a1 = -2 * cosw;
    f.a2 = 1 - alpha;
    // Dividing by a0 here lets Run leave it out.
    f.b0 /= a0;
    f.b1 /= a0;
    f.b2 /= a0;
    f.a1 /= a0;
    f.a2 /= a0;
    return f;
}

float Biquad::Run(float x)
{
    // The last two inputs and outputs carry over between calls, so a separate signal needs a fresh
    // Biquad. They shift only after y is computed, the older value first.
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

void Biquad::Process(std::vector<float>& samples)
{
    for (float& s : samples) s = Run(s);
}

}  // namespace sound
