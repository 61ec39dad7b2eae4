// The three pieces of music: the town's tune, the mine's working song and the sea
// of the title. Each is one seamless loop; the notes of the tunes are written out
// bar by bar, one line of a score per instrument.
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "audio/SoundLibrary.h"
#include "audio/Voices.h"

namespace sound {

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
void Tink(Track& track, double at, double hz, double volume)
{
    Struck(track, at, hz, {{1, 1.0, 0.1}, {2.71, 0.55, 0.07}, {4.3, 0.3, 0.04}}, volume, 0.16, 0.0008);
    NoiseBurst(track, at, 0.05, 0.02, 5200, 0.9, volume * 0.6, static_cast<std::uint32_t>(at * 977 + 3));
}

// A soft lead for the second verse of the mine: a square wave, filtered warm.
void Lead(Track& track, double at, double hz, double held, double volume)
{
    const eng::synth::Tone t{.wave = eng::synth::Wave::Square, .frequency = hz, .duration = held, .volume = volume,
                             .duty = 0.3, .envelope = {0.01, 0.12, 0.55, 0.1}, .lowPass = 1500, .vibratoHz = 5.5,
                             .vibratoCents = 6};
    track.Add(t, at);
}

// --- The sea --------------------------------------------------------------------

// One wave: when it starts to rise, how long it rises and falls, and how big it is.
struct Wave {
    double start, rise, fall, size;
};
constexpr double kSeaLoop = 24.0;
constexpr std::array<Wave, 4> kWaves{{
    {0.0, 2.6, 3.8, 1.0},
    {6.2, 2.2, 3.4, 0.75},
    {11.8, 2.9, 4.4, 1.1},
    {18.3, 2.4, 3.7, 0.85},
}};

double Smooth(double u) { return u * u * (3 - 2 * u); }

// How high the water stands at time t of the loop (the waves overlap, and the last
// one runs on into the next pass).
double Swell(double t)
{
    double level = 0;
    for (const Wave& w : kWaves)
        for (double shift : {-kSeaLoop, 0.0, kSeaLoop}) {
            const double u = t - w.start - shift;
            if (u < 0 || u > w.rise + w.fall) continue;
            level += w.size * (u < w.rise ? Smooth(u / w.rise) : 1 - Smooth((u - w.rise) / w.fall));
        }
    return level;
}

}  // namespace

eng::SoundClip MakeTownTheme()
{
    const double step = 60.0 / kTownBpm / 4;
    const double loop = kTownChords.size() * kStepsPerBar * step;
    Track track;

    for (std::size_t bar = 0; bar < kTownChords.size(); ++bar) {
        const Chord& c = *kTownChords[bar];
        const double at = bar * kStepsPerBar * step;
        Bass(track, at, Hz(c.root), 7 * step, 0.17);
        Bass(track, at + 8 * step, Hz(c.fifth), 7 * step, 0.14);
        for (int i = 0; i < 8; ++i) Harp(track, at + i * 2 * step, Hz(c.tones[kHarpWalk[i]]), i == 0 ? 0.17 : 0.13);
        for (int i = 1; i < 4; ++i) Pad(track, at, Hz(c.tones[i]) * 2, 14 * step, 0.028);
        // A soft shaker on the off-beats keeps the walk moving.
        for (int i = 0; i < 4; ++i)
            NoiseBurst(track, at + (i * 4 + 2) * step, 0.08, 0.05, 7500, 0.8, 0.05,
                       static_cast<std::uint32_t>(bar * 31 + i + 1));
    }

    Track melody;
    PlayLine(kTownMelody, step, 0, [&](double at, double hz, double held) { Flute(melody, at, hz, held * 0.92, 0.24); });
    melody.Echo(3 * step, 0.22, 3);  // a little room around the flute
    track.Mix(melody);

    track.FoldTo(loop);
    track.LowPass(9000);
    return Finish(track, kTownTheme, 0.7);
}

eng::SoundClip MakeMineTheme()
{
    const double step = 60.0 / kMineBpm / 4;
    const int bars = 16;  // the song twice: marimba first, then the lead
    const double loop = bars * kStepsPerBar * step;
    Track track;

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = *kMineChords[bar % kMineChords.size()];
        const double at = bar * kStepsPerBar * step;
        const double root = Hz(c.root), fifth = Hz(c.fifth), octave = root * 2;
        // The bass hammers a riff: root, root, octave, fifth, twice a bar.
        for (int half = 0; half < 2; ++half) {
            const double h = at + half * 8 * step;
            Bass(track, h, root, 2.5 * step, 0.19);
            Bass(track, h + 3 * step, root, 0.8 * step, 0.12);
            Bass(track, h + 4 * step, octave, 1.6 * step, 0.15);
            Bass(track, h + 6 * step, fifth, 1.6 * step, 0.13);
        }
        // The work: a thump on one and three, a clack on two and four, picks on the off-beats.
        Thump(track, at, 120, 46, 0.3, 0.32);
        Thump(track, at + 8 * step, 120, 46, 0.3, 0.28);
        if (bar % 2 == 1) Thump(track, at + 11 * step, 110, 46, 0.22, 0.16);
        for (int beat : {4, 12}) {
            NoiseBurst(track, at + beat * step, 0.14, 0.09, 1300, 1.4, 0.45,
                       static_cast<std::uint32_t>(bar * 17 + beat));
            Thump(track, at + beat * step, 320, 190, 0.07, 0.18);
        }
        Tink(track, at + 6 * step, 1900, 0.22);
        Tink(track, at + 14 * step, 1720, 0.19);
        for (int hat : {2, 10})
            NoiseBurst(track, at + hat * step, 0.05, 0.03, 8500, 0.9, 0.12, static_cast<std::uint32_t>(bar * 7 + hat));
        // The chord, struck on the marimba on one and held low by the pad.
        for (int i = 0; i < 3; ++i) Marimba(track, at + (i == 0 ? 0 : 10 * step), Hz(c.tones[i]), 0.07);
        Pad(track, at, Hz(c.tones[3]), 15 * step, 0.03);
        Pad(track, at, Hz(c.tones[1]), 15 * step, 0.022);
    }

    const int second = static_cast<int>(kMineChords.size()) * kStepsPerBar;
    PlayLine(kMineMelody, step, 0, [&](double at, double hz, double) {
        Marimba(track, at, hz, 0.36);
        Marimba(track, at, hz * 2, 0.08);
    });
    PlayLine(kMineMelody, step, second, [&](double at, double hz, double held) {
        Lead(track, at, hz / 2, held * 0.85, 0.1);
        Kalimba(track, at, hz, 0.1);
    });

    track.FoldTo(loop);
    track.LowPass(10000);
    return Finish(track, kMineTheme, 0.85);
}

eng::SoundClip MakeSea()
{
    constexpr double kOverlap = 2.0;
    const int rate = 44100;
    const std::size_t n = static_cast<std::size_t>((kSeaLoop + kOverlap) * rate);
    constexpr double kTau = 2 * std::numbers::pi;

    Track track(rate);
    track.Samples().assign(n, 0.f);
    auto& out = track.Samples();

    std::uint32_t state = 0x5eaf00du;
    auto noise = [&] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24) * 2 - 1;
    };
    // The body of the water: brown-ish noise whose filter opens as a wave rises.
    double low1 = 0, low2 = 0;
    // The foam: hiss that breaks just after the crest and drains away.
    Biquad foamHigh = Biquad::Make(Biquad::Kind::HighPass, 1400, 0.7, rate);
    double foamLow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double loopT = std::fmod(t, kSeaLoop);
        const double swell = Swell(loopT);
        const double crash = std::pow(std::max(0.0, Swell(std::fmod(t + kSeaLoop - 0.7, kSeaLoop)) - 0.35), 1.5);

        const double cut = 180 + 1100 * swell;
        const double a = 1 - std::exp(-kTau * cut / rate);
        const double x = noise();
        low1 += a * (x - low1);
        low2 += a * (low1 - low2);
        const double body = low2 * (0.35 + 0.9 * swell) * 2.2;

        const double foamCut = 2500 + 3500 * crash;
        const double b = 1 - std::exp(-kTau * foamCut / rate);
        foamLow += b * (foamHigh.Run(static_cast<float>(noise())) - foamLow);
        const double foam = foamLow * (0.04 + 0.55 * crash);

        out[i] = static_cast<float>(body + foam);
    }
    LoopCrossfade(track, kSeaLoop, kOverlap);

    // Far off, a slow, quiet chord, so the shore has a mood.
    Track chord(rate);
    const std::array<std::array<const char*, 3>, 2> chords{{{"F3", "A3", "E4"}, {"D3", "A3", "C4"}}};
    for (std::size_t k = 0; k < chords.size(); ++k)
        for (const char* note : chords[k]) Pad(chord, k * kSeaLoop / 2, Hz(note), kSeaLoop / 2 - 1.0, 0.03);
    chord.FoldTo(kSeaLoop);
    track.Mix(chord);

    return Finish(track, kSea, 0.85);
}

}  // namespace sound
