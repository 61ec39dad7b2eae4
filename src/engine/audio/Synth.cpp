#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace eng::synth {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Band-limiting correction at a waveform's jumps, so high notes do not alias harshly.
double PolyBlep(double t, double dt)
{
    if (dt <= 0) return 0;
    // Within one step after the jump the correction climbs from -1 to 0, and within one step
    // before it from 0 to 1. With dt = 0.1, t = 0.05 gives -0.25 and t = 0.95 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Noise {
    std::uint32_t state;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state become a value from -1 up to, but not including, 1. The
        // state wraps at 32 bits, so a seed always gives the same noise.
        return (state >> 8) / double(1 << 24) * 2 - 1;
    }
};

void OnePoleLow(std::vector<float>& s, double hz, int rate)
{
    // The share of the gap to the input that is closed per sample. It depends on the rate, so that
    // hz means the same at any sample rate.
    const double a = 1 - std::exp(-kTau * hz / rate);
    double y = 0;
    for (float& x : s) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

void OnePoleHigh(std::vector<float>& s, double hz, int rate)
{
    const double a = 1 - std::exp(-kTau * hz / rate);
    double low = 0;
    for (float& x : s) {
        low += a * (x - low);
        // What the low-pass follows is taken away, which leaves the high part.
        x = static_cast<float>(x - low);
    }
}

}  // namespace

double Envelope::Level(double t, double held) const
{
    auto rising = [&](double u) {
        if (u < 0) return 0.0;
        // With an attack or decay of 0 its test cannot succeed, so neither division is by zero.
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < held) return rising(t);
    // Release starts from the level reached, not from sustain. With an attack of 0.1 and a note
    // held for 0.05, it starts at 0.5; with a release of 0.2, the level at t = 0.15 is 0.25.
    const double from = rising(held);
    if (release <= 0) return 0;
    return std::max(0.0, from * (1 - (t - held) / release));
}

namespace {

// One tone made as it plays: the oscillator, its envelope and its filters, each
// carrying its state from one block to the next.
class ToneOf final : public Voice {
public:
    ToneOf(const Tone& tone, int rate)
        : tone_(tone), rate_(rate), n_(static_cast<std::size_t>(std::ceil(std::max(0.0, tone.Length()) * rate))),
          noise_{tone.seed ? tone.seed : 1}, lowA_(tone.lowPass > 0 ? 1 - std::exp(-kTau * tone.lowPass / rate) : 0),
          highA_(tone.highPass > 0 ? 1 - std::exp(-kTau * tone.highPass / rate) : 0)
    {
        held_ = noise_.Next();
    }

    bool AddTo(float* out, std::size_t n) override
    {
        const Tone& tone = tone_;
        const std::size_t end = std::min(n_, i_ + n);
        for (; i_ < end; ++i_) {
            const double t = double(i_) / rate_;
            // A slide and a vibrato move slowly: their pitch is worked out every 16th sample.
            if ((i_ & 15) == 0) {
                f_ = tone.frequency;
                if (tone.frequencyEnd > 0 && tone.frequency > 0 && tone.duration > 0)
                    f_ = tone.frequency * std::pow(tone.frequencyEnd / tone.frequency, std::min(t / tone.duration, 1.0));
                if (tone.vibratoHz > 0)
                    f_ *= std::pow(2.0, tone.vibratoCents / 1200 * std::sin(kTau * tone.vibratoHz * t));
            }
            const double f = f_;
            const double dt = f / rate_;
            double v = 0;
            switch (tone.wave) {
            case Wave::Sine: v = std::sin(kTau * phase_); break;
            case Wave::Square: {
                const double duty = std::clamp(tone.duty, 0.01, 0.99);
                v = (phase_ < duty ? 1 : -1) + PolyBlep(phase_, dt) - PolyBlep(std::fmod(phase_ + 1 - duty, 1.0), dt);
                v -= 2 * duty - 1;  // a square of any duty centred on zero: no offset to thump on
                break;
            }
            case Wave::Triangle: v = 1 - 4 * std::fabs(phase_ - 0.5); break;
            case Wave::Saw: v = 2 * phase_ - 1 - PolyBlep(phase_, dt); break;
            case Wave::Noise:
                // Noise changes value `frequency` times a second: low is a rumble, high a hiss.
                if (f <= 0 || phase_ + dt >= 1) held_ = noise_.Next();
                v = held_;
                break;
            }
            double y = static_cast<float>(v * tone.volume * tone.envelope.Level(t, tone.duration));
            if (lowA_ > 0) y = low_ += lowA_ * (y - low_);
            if (highA_ > 0) {
                high_ += highA_ * (y - high_);
                y -= high_;
            }
            *out++ += static_cast<float>(y);
            phase_ += dt;
            phase_ -= std::floor(phase_);
        }
        return i_ < n_;
    }

private:
    Tone tone_;
    int rate_;
    std::size_t n_;
    std::size_t i_ = 0;
    Noise noise_;
    double lowA_, highA_;
    double phase_ = 0, held_ = 0, low_ = 0, high_ = 0, f_ = 0;
};

}  // namespace

std::unique_ptr<Voice> ToneVoice(const Tone& tone, int rate) { return std::make_unique<ToneOf>(tone, rate); }

std::vector<float> Render(const Tone& tone, int rate)
{
    Track track(rate);
    track.Add(tone);
    const std::size_t n = static_cast<std::size_t>(std::ceil(std::max(0.0, tone.Length()) * rate));
    track.Samples().resize(n, 0.f);
    return std::move(track.Samples());
}

void Track::Play(double at, std::unique_ptr<Voice> voice)
{
    if (!voice) return;
    std::size_t pos = static_cast<std::size_t>(std::lround(std::max(0.0, at) * rate_));
    const std::size_t before = std::max(samples_.size(), pos);
    constexpr std::size_t kBlock = 4096;
    for (bool more = true; more; pos += kBlock) {
        if (samples_.size() < pos + kBlock) samples_.resize(pos + kBlock, 0.f);
        more = voice->AddTo(samples_.data() + pos, kBlock);
    }
    // The last block's silence past the voice's end is no part of the track.
    std::size_t end = samples_.size();
    while (end > before && samples_[end - 1] == 0.f) --end;
    samples_.resize(end);
}

Track& Track::Mix(const Track& other, double at, double gain)
{
    const std::size_t start = static_cast<std::size_t>(std::lround(std::max(0.0, at) * rate_));
    const auto& s = other.samples_;
    if (samples_.size() < start + s.size()) samples_.resize(start + s.size(), 0);
    for (std::size_t i = 0; i < s.size(); ++i) samples_[start + i] += static_cast<float>(s[i] * gain);
    return *this;
}

Track& Track::Extend(double seconds)
{
    const std::size_t n = static_cast<std::size_t>(std::lround(seconds * rate_));
    if (samples_.size() < n) samples_.resize(n, 0);
    return *this;
}

Track& Track::FoldTo(double seconds)
{
    const std::size_t n = static_cast<std::size_t>(std::lround(seconds * rate_));
    // Also keeps the remainder below from dividing by zero.
    if (n == 0) {
        samples_.clear();
        return *this;
    }
    Extend(seconds);
    // With n = 100, sample 250 is added to sample 50. A tail longer than the loop thus wraps round
    // more than once.
    for (std::size_t i = n; i < samples_.size(); ++i) samples_[i % n] += samples_[i];
    samples_.resize(n);
    return *this;
}

Track& Track::LowPass(double hz)
{
    if (hz > 0) OnePoleLow(samples_, hz, rate_);
    return *this;
}

Track& Track::HighPass(double hz)
{
    if (hz > 0) OnePoleHigh(samples_, hz, rate_);
    return *this;
}

Track& Track::Echo(double delay, double feedback, int repeats)
{
    const std::size_t d = static_cast<std::size_t>(std::lround(delay * rate_));
    if (d == 0 || repeats <= 0) return *this;
    // Repeats are taken from a copy of the dry sound, so they do not echo one another. With a
    // feedback of 0.5 they come at 0.5, 0.25 and so on, and the track grows by d samples for each.
    const std::vector<float> dry = samples_;
    samples_.resize(dry.size() + d * repeats, 0);
    double g = 1;
    for (int k = 1; k <= repeats; ++k) {
        g *= feedback;
        for (std::size_t i = 0; i < dry.size(); ++i) samples_[i + d * k] += static_cast<float>(dry[i] * g);
    }
    return *this;
}

Track& Track::Gain(double g)
{
    for (float& s : samples_) s = static_cast<float>(s * g);
    return *this;
}

Track& Track::Fade(double in, double out)
{
    const std::size_t n = samples_.size();
    const std::size_t ni = std::min(n, static_cast<std::size_t>(in * rate_));
    const std::size_t no = std::min(n, static_cast<std::size_t>(out * rate_));
    // A fade of 0 skips its loop, and with it the division. If the two fades overlap, their
    // factors multiply.
    for (std::size_t i = 0; i < ni; ++i) samples_[i] *= static_cast<float>(double(i) / ni);
    for (std::size_t i = 0; i < no; ++i) samples_[n - 1 - i] *= static_cast<float>(double(i) / no);
    return *this;
}

SoundClip Track::ToClip(std::string name) const
{
    SoundClip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate_;
    clip.channels = 1;
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    // Only a track that is too loud is scaled, as a whole, so its balance is kept: a peak of 1.96
    // gives g = 0.5. Quieter tracks keep their level.
    const double g = peak > 0.98f ? 0.98 / peak : 1.0;
    clip.samples.resize(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples_[i] * g, -1.0, 1.0) * 32767));
    return clip;
}

// Note 69 is 440 Hz, and 12 notes up doubles it, so 81 is 880 Hz.
double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Reads a letter in either case, an optional # or b, and an octave that may be negative; -1 means
// it is no note. "C4" gives 60, "A4" 69, and "Bb3" (3 + 1) * 12 + 11 - 1 = 58.
int ParseNote(std::string_view name)
{
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1;
    const char letter = static_cast<char>(name[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) return -1;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    return (octave + 1) * 12 + semitone;
}

namespace {
std::vector<std::string> Tokens(const std::string& steps)
{
    std::vector<std::string> out;
    std::istringstream in(steps);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}
}  // namespace

double Sequence::LoopSeconds() const
{
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, Tokens(l.steps).size());
    // The longest line sets the loop's length; shorter lines are not repeated but end in silence.
    return longest * StepSeconds();
}

Track RenderLoop(const Sequence& seq, int rate)
{
    Track track(rate);
    const double step = seq.StepSeconds();
    for (const SequenceLine& line : seq.lines) {
        const auto tokens = Tokens(line.steps);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            if (t == "-" || t == ".") continue;
            // Counts the "-" steps that lengthen this note. The outer loop passes over them later,
            // and a "-" with no note before it is silent.
            std::size_t holds = 0;
            while (i + 1 + holds < tokens.size() && tokens[i + 1 + holds] == "-") ++holds;
            Tone tone = line.instrument.tone;
            // An "x" plays the instrument at its own pitch, as suits a drum.
            if (t != "x") {
                const int midi = ParseNote(t);
                if (midi < 0) continue;  // not a note: a silent step
                const double f = NoteFrequency(midi);
                // The glide keeps its interval: an instrument going from 200 to 100, played at
                // 400, ends at 200. This must come before the frequency itself is replaced.
                if (tone.frequencyEnd > 0 && tone.frequency > 0) tone.frequencyEnd *= f / tone.frequency;
                tone.frequency = f;
            }
            // For "C4 - -" with steps of 0.125 s and a gate of 0.8, the note is held for 3 * 0.125
            // * 0.8 = 0.3 s.
            tone.duration = (1 + holds) * step * line.instrument.gate;
            tone.volume *= line.instrument.volume;
            // Varies the noise from step to step, yet the same sequence still renders the same way
            // each time.
            tone.seed += static_cast<std::uint32_t>(i);
            track.Add(tone, i * step);
        }
    }
    track.FoldTo(seq.LoopSeconds());
    return track;
}

}  // namespace eng::synth
