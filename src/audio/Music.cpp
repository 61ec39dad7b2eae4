// The three pieces of music: the town's tune, the mine's working song and the sea
// of the title. The tunes run for minutes before they repeat, in parts the way a
// song has them (the tune, its answer, a bridge, the tune again, varied); the
// notes are written out one line of a score per instrument and played bar by bar.
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio/SoundLibrary.h"
#include "audio/Voices.h"

namespace sound {

constexpr int kRate = 44100;

namespace {

// A chord of a tune: the bass's root and fifth, and four tones for the accompaniment.
struct Chord {
    const char* root;
    const char* fifth;
    std::array<const char*, 4> tones;
};

// --- The town: an easy pastoral tune in F major -------------------------------

constexpr double kTownBpm = 92;
constexpr int kStepsPerBar = 16;  // sixteenth notes

const Chord kF{"F2", "C3", {"F3", "A3", "C4", "F4"}};
const Chord kAm{"A2", "E2", {"E3", "A3", "C4", "E4"}};
const Chord kBb{"Bb1", "F2", {"F3", "Bb3", "D4", "F4"}};
const Chord kC{"C2", "G2", {"E3", "G3", "C4", "E4"}};
const Chord kDm{"D2", "A2", {"F3", "A3", "D4", "F4"}};
const Chord kGm{"G2", "D2", {"G3", "Bb3", "D4", "G4"}};

const std::array<const Chord*, 16> kTownChords{
    &kF, &kAm, &kBb, &kC, &kF, &kAm, &kBb, &kC,    // the tune
    &kDm, &kAm, &kBb, &kF, &kGm, &kC, &kF, &kF,  // the answer, home again
};

const Line kTownMelody{
    // the tune
    {"A4", 4}, {"C5", 2}, {"D5", 2}, {"C5", 4}, {"A4", 4},
    {"G4", 4}, {"A4", 2}, {"G4", 2}, {"E4", 8},
    {"F4", 4}, {"G4", 4}, {"A4", 4}, {"Bb4", 4},
    {"C5", 12}, {".", 4},
    {"A4", 4}, {"C5", 2}, {"D5", 2}, {"F5", 4}, {"E5", 2}, {"D5", 2},
    {"C5", 4}, {"E5", 4}, {"A4", 8},
    {"D5", 4}, {"C5", 2}, {"Bb4", 2}, {"A4", 4}, {"G4", 4},
    {"G4", 12}, {".", 4},
    // the answer
    {"F5", 4}, {"E5", 2}, {"D5", 2}, {"A4", 8},
    {"E5", 4}, {"D5", 2}, {"C5", 2}, {"A4", 8},
    {"D5", 4}, {"F5", 4}, {"D5", 4}, {"Bb4", 4},
    {"C5", 8}, {"A4", 4}, {"C5", 4},
    {"Bb4", 4}, {"D5", 4}, {"G5", 6}, {"F5", 2},
    {"E5", 4}, {"D5", 2}, {"C5", 2}, {"Bb4", 4}, {"G4", 4},
    {"A4", 4}, {"G4", 2}, {"A4", 2}, {"C5", 8},
    {"F4", 12}, {".", 4},
};

// The harp walks up and down the chord in eighths.
constexpr std::array<int, 8> kHarpWalk{0, 1, 2, 3, 2, 1, 3, 2};

// --- The mine: a working song in D dorian, picks on the off-beats ------------

constexpr double kMineBpm = 112;

const Chord kMDm{"D2", "A2", {"D4", "F4", "A4", "D3"}};
const Chord kMC{"C2", "G2", {"C4", "E4", "G4", "C3"}};
const Chord kMG{"G1", "D2", {"B3", "D4", "G4", "G2"}};
const Chord kMF{"F2", "C3", {"C4", "F4", "A4", "F3"}};
const Chord kMA{"A1", "E2", {"C#4", "E4", "A4", "A2"}};

const std::array<const Chord*, 8> kMineChords{&kMDm, &kMC, &kMG, &kMDm, &kMDm, &kMF, &kMG, &kMA};

const Line kMineMelody{
    {"D5", 2}, {"F5", 2}, {"A5", 4}, {"G5", 2}, {"F5", 2}, {"E5", 4},
    {"E5", 2}, {"G5", 2}, {"C5", 4}, {"E5", 4}, {"D5", 4},
    {"D5", 2}, {"B4", 2}, {"D5", 4}, {"G5", 4}, {"F5", 2}, {"E5", 2},
    {"D5", 8}, {".", 4}, {"A4", 4},
    {"D5", 2}, {"F5", 2}, {"A5", 4}, {"C6", 4}, {"A5", 4},
    {"C6", 2}, {"A5", 2}, {"F5", 4}, {"A5", 4}, {"G5", 4},
    {"B5", 4}, {"G5", 2}, {"D5", 2}, {"G5", 4}, {"F5", 2}, {"G5", 2},
    {"E5", 4}, {"C#5", 4}, {"A4", 4}, {".", 4},
};

// A pick on rock, as a beat: a short metallic tink.
void Tink(Score& track, double at, double hz, double volume)
{
    Struck(track, at, hz, {{1, 1.0, 0.1}, {2.71, 0.55, 0.07}, {4.3, 0.3, 0.04}}, volume, 0.16, 0.0008);
    NoiseBurst(track, at, 0.05, 0.02, 5200, 0.9, volume * 0.6, static_cast<std::uint32_t>(at * 977 + 3));
}

// A soft lead for the second verse of the mine: a square wave, filtered warm.
void Lead(Score& track, double at, double hz, double held, double volume)
{
    const eng::synth::Tone t{.wave = eng::synth::Wave::Square, .frequency = hz, .duration = held, .volume = volume,
                             .duty = 0.3, .envelope = {0.01, 0.12, 0.55, 0.1}, .lowPass = 1500, .vibratoHz = 5.5,
                             .vibratoCents = 6};
    track.Add(t, at);
}

// --- The sea --------------------------------------------------------------------

constexpr double kSeaBar = 6.0;  // one wave each
constexpr int kSeaBars = 10;
constexpr double kSeaOverlap = 1.5;

// One wave: how long after its bar begins it starts to rise, how long it rises and
// falls, and how big it is. Ten unalike waves make a minute before the shore repeats.
struct Swell {
    double start, rise, fall, size;
};
constexpr std::array<Swell, kSeaBars> kWaves{{
    {0.0, 2.6, 3.8, 1.0},
    {0.2, 2.2, 3.4, 0.75},
    {0.6, 2.9, 4.4, 1.1},
    {0.3, 2.4, 3.7, 0.85},
    {0.1, 1.9, 3.0, 0.6},
    {0.5, 2.7, 4.2, 1.05},
    {0.0, 2.3, 3.5, 0.8},
    {0.4, 3.1, 4.6, 1.15},
    {0.2, 2.0, 3.2, 0.7},
    {0.3, 2.5, 3.9, 0.9},
}};

double Smooth(double u) { return u * u * (3 - 2 * u); }

// The water of one bar: a bed of low noise whose filter opens as the wave rises,
// and the foam that breaks just after the crest and drains away. Its bed fades in
// and out over the next bar's on an equal-power curve, so the shore never seams.
class WaveVoice final : public eng::Voice {
public:
    WaveVoice(const Swell& w, std::uint32_t seed)
        : wave_(w), n_(static_cast<std::size_t>((kSeaBar + kSeaOverlap) * kRate)), state_(seed),
          foamHigh_(Biquad::Make(Biquad::Kind::HighPass, 1400, 0.7, kRate))
    {
    }

    bool AddTo(float* out, std::size_t n) override
    {
        constexpr double kTau = 2 * std::numbers::pi;
        const std::size_t end = std::min(n_, i_ + n);
        for (; i_ < end; ++i_) {
            const double t = double(i_) / kRate;
            const double swell = Level(t), crash = std::pow(std::max(0.0, Level(t - 0.7) - 0.35), 1.5);
            double bed = 1;
            if (t < kSeaOverlap) bed = std::sin(t / kSeaOverlap * std::numbers::pi / 2);
            else if (t > kSeaBar) bed = std::cos((t - kSeaBar) / kSeaOverlap * std::numbers::pi / 2);

            const double a = 1 - std::exp(-kTau * (180 + 1100 * swell) / kRate);
            low1_ += a * (Noise() - low1_);
            low2_ += a * (low1_ - low2_);
            const double body = low2_ * (0.35 * bed + 0.9 * swell) * 2.2;

            const double b = 1 - std::exp(-kTau * (2500 + 3500 * crash) / kRate);
            foamLow_ += b * (foamHigh_.Run(static_cast<float>(Noise())) - foamLow_);
            const double foam = foamLow_ * (0.04 * bed + 0.55 * crash);
            *out++ += static_cast<float>(body + foam);
        }
        return i_ < n_;
    }

private:
    double Level(double t) const
    {
        const double u = t - wave_.start;
        if (u < 0 || u > wave_.rise + wave_.fall) return 0;
        return wave_.size * (u < wave_.rise ? Smooth(u / wave_.rise) : 1 - Smooth((u - wave_.rise) / wave_.fall));
    }
    double Noise()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1 << 24) * 2 - 1;
    }

    Swell wave_;
    std::size_t n_, i_ = 0;
    std::uint32_t state_;
    double low1_ = 0, low2_ = 0, foamLow_ = 0;
    Biquad foamHigh_;
};

// Notes that start in one bar of a line, played with times from that bar's start.
template <class Play>
void PlayBar(const Line& line, int bar, double step, Play&& play)
{
    const int from = bar * kStepsPerBar, to = from + kStepsPerBar;
    int at = 0;
    for (const Note& n : line) {
        const double hz = Hz(n.name);
        if (hz > 0 && at >= from && at < to) play((at - from) * step, hz, n.steps * step);
        at += n.steps;
        if (at >= to) break;
    }
}

// --- The town's other parts ----------------------------------------------------

// The answer, in D minor: the flute sings it over a marimba walking the chords.
const std::array<const Chord*, 16> kTownAnswerChords{
    &kDm, &kBb, &kF, &kC, &kDm, &kBb, &kGm, &kAm,
    &kBb, &kC, &kAm, &kDm, &kGm, &kC, &kF, &kF,
};
const Line kTownAnswer{
    {"D5", 4}, {"F5", 4}, {"A5", 6}, {"G5", 2},
    {"F5", 4}, {"D5", 4}, {"Bb4", 8},
    {"C5", 4}, {"F5", 4}, {"A5", 4}, {"G5", 4},
    {"E5", 12}, {".", 4},
    {"D5", 4}, {"E5", 2}, {"F5", 2}, {"A5", 4}, {"D6", 4},
    {"C6", 4}, {"Bb5", 4}, {"A5", 4}, {"F5", 4},
    {"G5", 4}, {"F5", 2}, {"E5", 2}, {"D5", 4}, {"Bb4", 4},
    {"C#5", 8}, {"E5", 4}, {"A4", 4},
    {"D5", 4}, {"F5", 4}, {"Bb5", 8},
    {"A5", 4}, {"G5", 4}, {"E5", 8},
    {"C5", 4}, {"E5", 4}, {"A5", 4}, {"G5", 4},
    {"F5", 12}, {".", 4},
    {"Bb5", 4}, {"A5", 2}, {"G5", 2}, {"D5", 8},
    {"E5", 4}, {"G5", 4}, {"C6", 4}, {"Bb5", 4},
    {"A5", 8}, {"G5", 4}, {"F5", 4},
    {"F5", 12}, {".", 4},
};

// The bridge: no walk, only the pad and slow bells.
const std::array<const Chord*, 8> kTownBridgeChords{&kBb, &kF, &kGm, &kDm, &kBb, &kC, &kDm, &kC};
const Line kTownBridge{
    {"D6", 8}, {"F6", 8}, {"C6", 16}, {"Bb5", 8}, {"D6", 8}, {"A5", 16},
    {"F5", 8}, {"Bb5", 8}, {"G5", 8}, {"E5", 8}, {"F5", 16}, {"E5", 8}, {"G5", 8},
};
const std::array<const Chord*, 4> kTownCodaChords{&kBb, &kC, &kF, &kF};

// The town's parts, in bars.
constexpr int kTownA = 0, kTownB = 16, kTownBridgeBar = 32, kTownA2 = 40, kTownCoda = 56, kTownBars = 60;

void TownBar(int bar, Score& s)
{
    const double step = 60.0 / kTownBpm / 4;
    const Chord* chord = nullptr;
    if (bar < kTownB) chord = kTownChords[static_cast<std::size_t>(bar - kTownA)];
    else if (bar < kTownBridgeBar) chord = kTownAnswerChords[static_cast<std::size_t>(bar - kTownB)];
    else if (bar < kTownA2) chord = kTownBridgeChords[static_cast<std::size_t>(bar - kTownBridgeBar)];
    else if (bar < kTownCoda) chord = kTownChords[static_cast<std::size_t>(bar - kTownA2)];
    else chord = kTownCodaChords[static_cast<std::size_t>(bar - kTownCoda)];
    const Chord& c = *chord;
    const bool bridge = bar >= kTownBridgeBar && bar < kTownA2;
    const bool answer = bar >= kTownB && bar < kTownBridgeBar;
    const bool again = bar >= kTownA2 && bar < kTownCoda;

    Bass(s, 0, Hz(c.root), (bridge ? 15 : 7) * step, 0.17);
    if (!bridge) Bass(s, 8 * step, Hz(c.fifth), 7 * step, 0.14);
    if (answer) {
        // The marimba answers the harp, on the off-beats.
        for (int i = 0; i < 8; ++i) Marimba(s, (i * 2 + 1) * step, Hz(c.tones[kHarpWalk[(i + 3) % 8]]), 0.12);
    } else if (bridge) {
        for (int i = 0; i < 4; ++i) Harp(s, i * 4 * step, Hz(c.tones[static_cast<std::size_t>(i)]), 0.11);
    } else {
        for (int i = 0; i < 8; ++i) Harp(s, i * 2 * step, Hz(c.tones[kHarpWalk[i]]), i == 0 ? 0.17 : 0.13);
    }
    for (std::size_t i = 1; i < 4; ++i) Pad(s, 0, Hz(c.tones[i]) * 2, 14 * step, bridge ? 0.04 : 0.028);
    // A soft shaker on the off-beats keeps the walk moving; it swells in, never ticks.
    if (!bridge)
        for (int i = 0; i < 4; ++i)
            NoiseBurst(s, (i * 4 + 2) * step, 0.1, 0.05, 7500, 0.8, 0.045, static_cast<std::uint32_t>(bar * 31 + i + 1),
                       0.012);

    auto flute = [&](double v) {
        // The flute with a little room around it.
        return [&s, v](double at, double hz, double held) { Flute(s.Room(), at, hz, held * 0.92, v); };
    };
    if (bar < kTownB) PlayBar(kTownMelody, bar - kTownA, step, flute(0.24));
    else if (answer) PlayBar(kTownAnswer, bar - kTownB, step, flute(0.22));
    else if (bridge)
        PlayBar(kTownBridge, bar - kTownBridgeBar, step, [&](double at, double hz, double) { Bell(s, at, hz, 0.07); });
    else if (again) {
        // The tune again, the flute joined by the kalimba an octave under.
        PlayBar(kTownMelody, bar - kTownA2, step, flute(0.22));
        PlayBar(kTownMelody, bar - kTownA2, step, [&](double at, double hz, double) { Kalimba(s, at, hz / 2, 0.09); });
    } else if (bar == kTownCoda + 2) {
        Flute(s, 0, Hz("A4"), 14 * step, 0.2);
    }
}

// --- The mine's other parts ----------------------------------------------------

const std::array<const Chord*, 8> kMineAnswerChords{&kMF, &kMC, &kMG, &kMDm, &kMF, &kMC, &kMG, &kMA};
const Line kMineAnswer{
    {"A5", 4}, {"G5", 2}, {"F5", 2}, {"C5", 4}, {"F5", 4},
    {"E5", 4}, {"G5", 4}, {"C6", 6}, {"B5", 2},
    {"B5", 2}, {"A5", 2}, {"G5", 4}, {"D5", 4}, {"B4", 4},
    {"D5", 4}, {"F5", 4}, {"A5", 8},
    {"C6", 4}, {"A5", 2}, {"F5", 2}, {"A5", 4}, {"C6", 4},
    {"E6", 4}, {"D6", 2}, {"C6", 2}, {"G5", 8},
    {"B5", 4}, {"D6", 4}, {"B5", 4}, {"G5", 4},
    {"A5", 4}, {"E5", 4}, {"C#5", 8},
};
const std::array<const Chord*, 4> kMineBridgeChords{&kMG, &kMDm, &kMG, &kMA};

// The mine's parts, in bars.
constexpr int kMineIntro = 0, kMineA1 = 4, kMineA2 = 12, kMineB = 20, kMineBridgeBar = 36, kMineA3 = 44,
              kMineB2 = 52, kMineOutro = 60, kMineBars = 64;

void MineBar(int bar, Score& s)
{
    const double step = 60.0 / kMineBpm / 4;
    const bool answer = (bar >= kMineB && bar < kMineBridgeBar) || (bar >= kMineB2 && bar < kMineOutro);
    const bool bridge = bar >= kMineBridgeBar && bar < kMineA3;
    const Chord& c = answer   ? *kMineAnswerChords[static_cast<std::size_t>(bar % 8)]
                     : bridge ? *kMineBridgeChords[static_cast<std::size_t>(bar % 4)]
                              : *kMineChords[static_cast<std::size_t>(bar % 8)];
    const double root = Hz(c.root), fifth = Hz(c.fifth), octave = root * 2;
    if (bridge) {
        // The work stops for breath: the bass holds, the picks ring far off.
        Bass(s, 0, root, 14 * step, 0.2);
        Tink(s, 6 * step, 1900, 0.12);
        Tink(s, 9 * step, 1900, 0.06);
        Tink(s, 14 * step, 1720, 0.1);
        Thump(s, 0, 120, 46, 0.3, 0.22);
        for (int i = 0; i < 3; ++i) Marimba(s, i * 5 * step, Hz(c.tones[static_cast<std::size_t>(i)]), 0.1);
    } else {
        // The bass hammers a riff: root, root, octave, fifth, twice a bar.
        for (int half = 0; half < 2; ++half) {
            const double h = half * 8 * step;
            Bass(s, h, root, 2.5 * step, 0.19);
            Bass(s, h + 3 * step, root, 0.8 * step, 0.12);
            Bass(s, h + 4 * step, octave, 1.6 * step, 0.15);
            Bass(s, h + 6 * step, fifth, 1.6 * step, 0.13);
        }
        // The work: a thump on one and three, a clack on two and four, picks on the off-beats.
        Thump(s, 0, 120, 46, 0.3, 0.32);
        Thump(s, 8 * step, 120, 46, 0.3, 0.28);
        if (bar % 2 == 1) Thump(s, 11 * step, 110, 46, 0.22, 0.16);
        for (int beat : {4, 12}) {
            NoiseBurst(s, beat * step, 0.14, 0.09, 1300, 1.4, 0.45, static_cast<std::uint32_t>(bar * 17 + beat));
            Thump(s, beat * step, 320, 190, 0.07, 0.18);
        }
        Tink(s, 6 * step, 1900, 0.22);
        Tink(s, 14 * step, 1720, 0.19);
        for (int hat : {2, 10})
            NoiseBurst(s, hat * step, 0.05, 0.03, 8500, 0.9, 0.12, static_cast<std::uint32_t>(bar * 7 + hat), 0.004);
        for (int i = 0; i < 3; ++i) Marimba(s, i == 0 ? 0 : 10 * step, Hz(c.tones[static_cast<std::size_t>(i)]), 0.07);
    }
    Pad(s, 0, Hz(c.tones[3]), 15 * step, 0.03);
    Pad(s, 0, Hz(c.tones[1]), 15 * step, 0.022);

    auto marimba = [&](double at, double hz, double) {
        Marimba(s, at, hz, 0.36);
        Marimba(s, at, hz * 2, 0.08);
    };
    auto lead = [&](double at, double hz, double held) {
        Lead(s, at, hz / 2, held * 0.85, 0.1);
        Kalimba(s, at, hz, 0.1);
    };
    if (bar >= kMineA1 && bar < kMineA2) PlayBar(kMineMelody, bar - kMineA1, step, marimba);
    else if (bar >= kMineA2 && bar < kMineB) PlayBar(kMineMelody, bar - kMineA2, step, lead);
    else if (bar >= kMineB && bar < kMineB + 8) PlayBar(kMineAnswer, bar - kMineB, step, marimba);
    else if (bar >= kMineB + 8 && bar < kMineBridgeBar) PlayBar(kMineAnswer, bar - kMineB - 8, step, lead);
    else if (bar >= kMineA3 && bar < kMineB2) {
        PlayBar(kMineMelody, bar - kMineA3, step, marimba);
        PlayBar(kMineMelody, bar - kMineA3, step, lead);
    } else if (bar >= kMineB2 && bar < kMineOutro) PlayBar(kMineAnswer, bar - kMineB2, step, lead);
}

// The sea's bar: its wave, and every other bar a slow, far chord so the shore has a mood.
void SeaBar(int bar, Score& s)
{
    const Swell& wave = kWaves[static_cast<std::size_t>(bar)];
    s.Play(wave.start, std::make_unique<WaveVoice>(wave, 0x5eaf00du + static_cast<std::uint32_t>(bar) * 7919u));
    static const std::array<std::array<const char*, 3>, 5> chords{
        {{"F3", "A3", "E4"}, {"D3", "A3", "C4"}, {"Bb2", "F3", "D4"}, {"C3", "G3", "E4"}, {"D3", "F3", "A3"}}};
    if (bar % 2 == 0)
        for (const char* note : chords[static_cast<std::size_t>(bar / 2)]) Pad(s, 0, Hz(note), 2 * kSeaBar - 1.2, 0.03);
}

}  // namespace

// How loud each piece is made, so that all of them sound at one loudness.
constexpr double kTownGain = 1.16, kMineGain = 1.73, kSeaGain = 0.755;

Piece TownPiece()
{
    return {.name = kTownTheme, .barSeconds = 60.0 / kTownBpm * 4, .bars = kTownBars, .gain = kTownGain,
            .lowPass = 9000, .echoDelay = 3 * 60.0 / kTownBpm / 4, .echoFeedback = 0.22,
            .sections = {kTownA, kTownB, kTownBridgeBar, kTownA2, kTownCoda}, .bar = TownBar};
}

Piece MinePiece()
{
    return {.name = kMineTheme, .barSeconds = 60.0 / kMineBpm * 4, .bars = kMineBars, .gain = kMineGain,
            .lowPass = 10000, .sections = {kMineIntro, kMineA1, kMineB, kMineBridgeBar, kMineA3, kMineB2},
            .bar = MineBar};
}

Piece SeaPiece()
{
    return {.name = kSea, .barSeconds = kSeaBar, .bars = kSeaBars, .gain = kSeaGain, .sections = {0, 4, 8},
            .bar = SeaBar};
}

}  // namespace sound
