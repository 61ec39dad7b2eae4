/*
 * Mixes synthesised notes, noise and drum hits into a Track by adding to the samples already
 * there, so sounds may overlap. Struck, NoiseBurst and Thump compute their samples here and first
 * lengthen the track to hold them, while Flute, Bass and Pad hand layered tones to the track's own
 * Add. Biquad shapes the noise of NoiseBurst. Once the voices are in, a looping track goes through
 * LoopCrossfade, and Finish comes last because it makes the clip from the track as it then stands.
 */
#include "audio/Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
// ln(1000): a level falls to a thousandth after `ring` seconds of exp(-kSixty * t / ring).
constexpr double kSixty = 6.907755;

// Makes room in the track for `seconds` from `at`, and returns the first sample index.
std::size_t Room(Track& track, double at, double seconds)
{
    const int rate = track.SampleRate();
    const std::size_t start = static_cast<std::size_t>(std::lround(std::max(0.0, at) * rate));
    const std::size_t n = static_cast<std::size_t>(std::ceil(seconds * rate));
    // Only ever grows the track, so an early short sound leaves later ones intact. Callers write n
    // samples from the returned index without a bounds check, so they must round the length up
    // with the same ceil.
    if (track.Samples().size() < start + n) track.Samples().resize(start + n, 0.f);
    return start;
}

}  // namespace

double Hz(std::string_view note)
{
    // Rests and unknown names both give 0, which PlayLine skips while still counting their steps.
    if (note.empty() || note == "." || note == "-") return 0;
    const int midi = eng::synth::ParseNote(note);
    return midi < 0 ? 0 : eng::synth::NoteFrequency(midi);
}

void Struck(Track& track, double at, double hz, std::initializer_list<Partial> partials, double volume,
            double length, double attack)
{
    const int rate = track.SampleRate();
    const std::size_t start = Room(track, at, length);
    const std::size_t n = static_cast<std::size_t>(std::ceil(length * rate));
    // At 44100 Hz the fade is 529 samples. It is capped at n so that n - fade below cannot wrap
    // round for a very short note.
    const std::size_t fade = std::min<std::size_t>(n, static_cast<std::size_t>(0.012 * rate));
    auto& out = track.Samples();
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        // A rest's 0 Hz ends here too, so it adds only silence. At 44100 Hz the limit is 22050, so
        // a marimba note above about 2397 Hz loses its 9.2 partial.
        if (f <= 0 || f >= rate / 2.0) continue;  // above the Nyquist limit it would only alias
        const double step = kTau * f / rate;
        // The decay as a factor per sample, which spares an exp in the inner loop: multiplied ring
        // * rate times it comes to 0.001.
        const double fall = std::exp(-kSixty / (p.ring * rate));
        double level = p.gain * volume;
        for (std::size_t i = 0; i < n; ++i) {
            double v = level * std::sin(step * static_cast<double>(i));
            const double t = double(i) / rate;
            if (t < attack) v *= t / attack;
            if (i >= n - fade) v *= double(n - i) / fade;
            out[start + i] += static_cast<float>(v);
            level *= fall;
        }
    }
}

void Harp(Track& track, double at, double hz, double volume)
{
    // Whole-number ratios fuse into one pitch, and the higher partials die sooner, so the tone
    // mellows as it rings. The length of 1.9 lies just past the longest ring of 1.8, so the cut
    // falls where the note is almost silent.
    Struck(track, at, hz, {{1, 1.0, 1.8}, {2, 0.4, 0.9}, {3, 0.18, 0.5}, {4, 0.08, 0.3}, {5, 0.04, 0.2}}, volume, 1.9,
           0.004);
}

void Marimba(Track& track, double at, double hz, double volume)
{
    // The ratios 3.93 and 9.2 are not whole numbers and fade within 0.14 seconds, so they colour
    // the knock and leave the fundamental to sound alone.
    Struck(track, at, hz, {{1, 1.0, 0.75}, {3.93, 0.22, 0.14}, {9.2, 0.05, 0.05}}, volume, 0.9, 0.0015);
}

void Kalimba(Track& track, double at, double hz, double volume)
{
    Struck(track, at, hz, {{1, 1.0, 1.2}, {2, 0.1, 0.5}, {5.6, 0.16, 0.12}}, volume, 1.4, 0.001);
}

void Bell(Track& track, double at, double hz, double volume)
{
    Struck(track, at, hz, {{1, 1.0, 1.3}, {2.76, 0.45, 0.6}, {5.4, 0.22, 0.3}, {8.93, 0.08, 0.15}}, volume, 1.5,
           0.001);
}

void Flute(Track& track, double at, double hz, double held, double volume)
{
    // The edge and the overtone below are copies of this tone, so a change to its envelope or
    // vibrato reaches them as well.
    const eng::synth::Tone body{.wave = eng::synth::Wave::Sine, .frequency = hz, .duration = held, .volume = volume,
                                .envelope = {0.06, 0.12, 0.85, 0.2}, .vibratoHz = 5.0, .vibratoCents = 9};
    track.Add(body, at);

    eng::synth::Tone edge = body;  // a little reed in the tone
    edge.wave = eng::synth::Wave::Triangle;
    edge.volume = volume * 0.3;
    edge.lowPass = 3200;
    track.Add(edge, at);

    eng::synth::Tone overtone = body;  // the breathy octave that makes it a flute
    overtone.frequency = hz * 2;
    overtone.volume = volume * 0.14;
    track.Add(overtone, at);

    // The seed comes from pitch and time: 440 Hz at 0.5 seconds gives 3580. Repeated notes thus
    // get different seeds, yet the same tune asks for the same ones on every run.
    const eng::synth::Tone breath{.wave = eng::synth::Wave::Noise, .frequency = 44100, .duration = held,
                                  .volume = volume * 0.05, .envelope = {0.03, 0.1, 0.35, 0.1}, .lowPass = 4000,
                                  .highPass = 1800, .seed = static_cast<std::uint32_t>(hz * 7 + at * 1000)};
    track.Add(breath, at);
}

void Bass(Track& track, double at, double hz, double held, double volume)
{
    const eng::synth::Tone body{.wave = eng::synth::Wave::Triangle, .frequency = hz, .duration = held,
                                .volume = volume, .envelope = {0.008, 0.25, 0.55, 0.12}, .lowPass = 700};
    track.Add(body, at);

    eng::synth::Tone round = body;
    round.wave = eng::synth::Wave::Sine;
    round.volume = volume * 0.7;
    round.lowPass = 0;
    track.Add(round, at);
}

void Pad(Track& track, double at, double hz, double held, double volume)
{
    // Two saws 7 cents either side of the note drift against each other: for 220 Hz they lie near
    // 220.9 and 219.1, beating about 1.8 times a second. Each has half the volume to keep the sum
    // in bounds.
    for (double cents : {-7.0, 7.0}) {
        eng::synth::Tone voice;
        voice.wave = eng::synth::Wave::Saw;
        voice.frequency = hz * std::pow(2.0, cents / 1200);
        voice.duration = held;
        voice.volume = volume * 0.5;
        voice.envelope = {0.6, 0.4, 0.8, 1.1};
        voice.lowPass = 800;
        track.Add(voice, at);
    }
}

void NoiseBurst(Track& track, double at, double length, double ring, double centre, double q, double volume,
                std::uint32_t seed, double attack)
{
    const int rate = track.SampleRate();
    const std::size_t n = static_cast<std::size_t>(std::ceil(length * rate));
    std::vector<float> burst(n);
    // Seed 0 sounds the same as seed 1.
    std::uint32_t state = seed ? seed : 1;
    const double fall = std::exp(-kSixty / (ring * rate));
    double level = 1;
    for (std::size_t i = 0; i < n; ++i) {
        // The unsigned product wraps at 32 bits by design. The upper 24 bits then map to -1 up to
        // just below 1.
        state = state * 1664525u + 1013904223u;
        double v = (state >> 8) / double(1 << 24) * 2 - 1;
        const double t = double(i) / rate;
        if (t < attack) v *= t / attack;
        burst[i] = static_cast<float>(v * level);
        level *= fall;
    }
    // The burst is filtered in its own buffer, so sounds already in the track stay untouched. The
    // end fade comes after the filter because the filter's ringing would otherwise be cut off
    // abruptly.
    Biquad::Make(Biquad::Kind::BandPass, centre, q, rate).Process(burst);
    const std::size_t fade = std::min<std::size_t>(n, static_cast<std::size_t>(0.01 * rate));
    const std::size_t start = Room(track, at, length);
    auto& out = track.Samples();
    for (std::size_t i = 0; i < n; ++i) {
        double v = burst[i] * volume;
        if (i >= n - fade) v *= double(n - i) / fade;
        out[start + i] += static_cast<float>(v);
    }
}

void Thump(Track& track, double at, double fromHz, double toHz, double length, double volume)
{
    const int rate = track.SampleRate();
    const std::size_t start = Room(track, at, length);
    const std::size_t n = static_cast<std::size_t>(std::ceil(length * rate));
    auto& out = track.Samples();
    // The phase is summed sample by sample because the pitch moves; sin(kTau * f * t) with a
    // changing f would sweep at the wrong rate.
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // The fall ends at 40% of the length and is even in pitch, not in hertz: from 120 to 40 Hz
        // the halfway point is about 69. Both frequencies must be above 0.
        const double u = std::min(1.0, t / (length * 0.4));
        const double f = fromHz * std::pow(toHz / fromHz, u);
        double v = std::sin(phase) * std::exp(-kSixty * t / length) * volume;
        if (t < 0.002) v *= t / 0.002;
        out[start + i] += static_cast<float>(v);
        phase += kTau * f / rate;
    }
}

eng::SoundClip Finish(Track& track, std::string name, double peak)
{
    float loudest = 0;
    for (float s : track.Samples()) loudest = std::max(loudest, std::fabs(s));
    // A silent track is left alone, as there is no peak to divide by. Quiet tracks are raised too:
    // a loudest sample of 0.5 with a peak of 0.9 gives a gain of 1.8.
    if (loudest > 0) track.Gain(peak / loudest);
    return track.ToClip(std::move(name));
}

void LoopCrossfade(Track& track, double seconds, double overlap)
{
    const int rate = track.SampleRate();
    const std::size_t n = static_cast<std::size_t>(std::lround(seconds * rate));
    const std::size_t x = static_cast<std::size_t>(std::lround(overlap * rate));
    auto& s = track.Samples();
    // With 4 seconds and an overlap of 1 at 44100 Hz, samples 176400 to 220499 are folded into 0
    // to 44099. The first sample becomes almost exactly s[n], which followed s[n - 1] before the
    // cut, so the loop runs on. The overlap should not exceed the length.
    if (s.size() < n + x) s.resize(n + x, 0.f);
    // Equal-power: the head rises on a sine while the tail past the end falls on a cosine.
    for (std::size_t i = 0; i < x; ++i) {
        const double u = (double(i) + 0.5) / x * std::numbers::pi / 2;
        s[i] = static_cast<float>(s[i] * std::sin(u) + s[n + i] * std::cos(u));
    }
    s.resize(n);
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
