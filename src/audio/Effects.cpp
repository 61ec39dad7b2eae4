// The sound effects. Each is short, starts at once (no silence before the hit, so
// it lands on the tap) and ends in silence.
#include <array>
#include <cmath>
#include <cstdint>

#include "audio/SoundLibrary.h"
#include "audio/Voices.h"

namespace sound {

constexpr double kGainTap = 2.04, kGainBreak = 2.09, kGainPickaxe = 1.76, kGainAnvil = 1.29, kGainScroll = 2.69,
                 kGainArtifact = 2.37, kGainMessage = 1.08, kGainBump = 1.43, kGainRepair = 2.48,
                 kGainLevelUp = 2.48, kGainPrize = 2.16;

namespace {

// A brass voice for the fanfare: a saw and a square, filtered, with a late vibrato.
void Brass(Score& track, double at, double hz, double held, double volume)
{
    const eng::synth::Tone saw{.wave = eng::synth::Wave::Saw, .frequency = hz, .duration = held, .volume = volume,
                               .envelope = {0.025, 0.12, 0.7, 0.18}, .lowPass = 2400,
                               .vibratoHz = held > 0.3 ? 5.5 : 0, .vibratoCents = 7};
    track.Add(saw, at);

    eng::synth::Tone square = saw;
    square.wave = eng::synth::Wave::Square;
    square.volume = volume * 0.35;
    square.lowPass = 1600;
    track.Add(square, at);
}

// A ringing anvil: strongly inharmonic partials, the long ones low.
void AnvilStrike(Score& track, double at, double volume, double ringScale)
{
    Struck(track, at, 1046,
           {{1, 1.0, 1.1 * ringScale},
            {1.47, 0.45, 0.8 * ringScale},
            {2.03, 0.6, 0.7 * ringScale},
            {2.91, 0.32, 0.45 * ringScale},
            {4.13, 0.18, 0.3 * ringScale}},
           volume, 1.8 * ringScale, 0.0006);
    NoiseBurst(track, at, 0.06, 0.025, 3800, 0.7, volume * 1.4, static_cast<std::uint32_t>(at * 1000 + 11));
    Thump(track, at, 240, 110, 0.09, volume * 0.8);
}

void Tap(Score& t)
{
    // A light wooden tock, pitched bright enough to read as a button.
    Struck(t, 0, 1180, {{1, 1.0, 0.07}, {2.02, 0.22, 0.04}, {3.93, 0.12, 0.025}}, 0.6, 0.12, 0.0008);
    NoiseBurst(t, 0, 0.03, 0.012, 3200, 1.0, 0.25, 101);
}

void Break(Score& t)
{
    // The block gives way: a low thud, a crack, then the crumble and falling grit.
    Thump(t, 0, 170, 60, 0.28, 0.4);
    NoiseBurst(t, 0, 0.12, 0.05, 2600, 1.6, 0.8, 201);
    NoiseBurst(t, 0.005, 0.45, 0.3, 850, 0.7, 1.2, 202);
    std::uint32_t state = 203;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 12; ++i) {
        const double at = 0.04 + i * 0.035 + next() * 0.02;
        const double fading = 1.0 - i / 14.0;
        NoiseBurst(t, at, 0.05, 0.025, 1500 + next() * 2800, 2.0, 0.35 * fading, 210 + i);
    }
}

void Pickaxe(Score& t)
{
    // Iron on stone that holds: a bright ring over a short, dull knock.
    Struck(t, 0, 1760, {{1, 1.0, 0.26}, {2.76, 0.5, 0.15}, {5.1, 0.28, 0.08}, {7.9, 0.1, 0.05}}, 0.35, 0.4,
           0.0005);
    NoiseBurst(t, 0, 0.05, 0.02, 3600, 0.8, 0.6, 301);
    Thump(t, 0, 230, 90, 0.14, 0.3);
    NoiseBurst(t, 0.012, 0.14, 0.08, 1200, 1.0, 0.25, 302);
}

void Anvil(Score& t)
{
    // Two light taps and the finishing blow, then the new tool gleams.
    AnvilStrike(t, 0.00, 0.18, 0.5);
    AnvilStrike(t, 0.30, 0.2, 0.5);
    AnvilStrike(t, 0.62, 0.4, 1.0);
    const std::array<const char*, 4> gleam{"C6", "E6", "G6", "C7"};
    for (std::size_t i = 0; i < gleam.size(); ++i) Bell(t, 0.95 + i * 0.07, Hz(gleam[i]), 0.05);
}

void Scroll(Score& t)
{
    // The paper unrolls in a few quick rustles ...
    for (int i = 0; i < 6; ++i)
        NoiseBurst(t, i * 0.055, 0.12, 0.08, 2400 + i * 450, 1.3, 0.3 - i * 0.02, 401 + i, 0.01);
    // ... and its writing wakes with a rising shimmer.
    const std::array<const char*, 5> rise{"D6", "F#6", "A6", "D7", "F#7"};
    for (std::size_t i = 0; i < rise.size(); ++i)
        for (int echo = 0; echo <= 3; ++echo)
            Bell(t, 0.3 + i * 0.06 + echo * 0.11, Hz(rise[i]), 0.09 * std::pow(0.35, echo));
}

void Artifact(Score& t)
{
    // A glint as the find comes to light, then a short fanfare: a quick rise, a held
    // call, the answer on the home chord.
    Bell(t, 0, Hz("G6"), 0.12);
    const double q = 0.09;
    const std::array<std::pair<const char*, double>, 3> rise{{{"G4", q}, {"C5", q}, {"E5", q}}};
    double at = 0;
    for (auto [note, len] : rise) {
        Brass(t, at, Hz(note), len * 0.85, 0.22);
        at += len;
    }
    Brass(t, at, Hz("G5"), 0.32, 0.24);
    Brass(t, at, Hz("E5"), 0.32, 0.14);
    at += 0.36;
    Brass(t, at, Hz("E5"), 0.1, 0.2);
    Brass(t, at, Hz("C5"), 0.1, 0.12);
    at += 0.12;
    for (const char* note : {"C6", "G5", "E5", "C5"}) Brass(t, at, Hz(note), 0.85, note[0] == 'C' ? 0.2 : 0.14);
    Bass(t, at, Hz("C3"), 0.85, 0.15);
    Thump(t, at, 110, 65, 0.5, 0.18);
    // The find glitters.
    const std::array<const char*, 6> glitter{"E7", "G7", "C8", "G7", "E7", "C7"};
    for (std::size_t i = 0; i < glitter.size(); ++i) Bell(t, at + 0.08 + i * 0.09, Hz(glitter[i]), 0.035);
}

void Message(Score& t)
{
    // Two soft chimes a fifth apart: something to read.
    Struck(t, 0, Hz("E6"), {{1, 1.0, 0.4}, {2, 0.12, 0.2}, {3, 0.05, 0.1}}, 0.35, 0.45, 0.002);
    Struck(t, 0.075, Hz("B6"), {{1, 1.0, 0.45}, {2, 0.1, 0.2}}, 0.3, 0.45, 0.002);
}

void Bump(Score& t)
{
    // A bumper kicks the ball back: a springy pop with a bright ping.
    Thump(t, 0, 520, 170, 0.2, 0.6);
    Struck(t, 0, 1400, {{1, 1.0, 0.14}, {2.4, 0.4, 0.07}}, 0.3, 0.22, 0.0005);
    eng::synth::Tone boing;
    boing.wave = eng::synth::Wave::Square;
    boing.duty = 0.25;
    boing.frequency = 330;
    boing.frequencyEnd = 700;
    boing.duration = 0.07;
    boing.volume = 0.14;
    boing.envelope = {0.001, 0.04, 0.4, 0.05};
    boing.lowPass = 2200;
    t.Add(boing, 0);
}

void Repair(Score& t)
{
    // A few quick taps on the anvil as the edge is set right, then a small, bright
    // ring: the tool is whole again (lighter than a forging).
    AnvilStrike(t, 0.00, 0.12, 0.35);
    AnvilStrike(t, 0.14, 0.12, 0.35);
    AnvilStrike(t, 0.28, 0.2, 0.5);
    for (std::size_t i = 0; i < 3; ++i) Bell(t, 0.5 + i * 0.07, Hz(std::array{"G6", "B6", "D7"}[i]), 0.045);
}

void LevelUp(Score& t)
{
    // The climb: a quick run up the bells and the home chord held under it.
    const std::array<const char*, 5> run{"C6", "E6", "G6", "C7", "E7"};
    for (std::size_t i = 0; i < run.size(); ++i) Bell(t, i * 0.06, Hz(run[i]), 0.08);
    for (const char* note : {"C5", "E5", "G5"}) Brass(t, 0.3, Hz(note), 0.45, 0.1);
    Bass(t, 0.3, Hz("C3"), 0.45, 0.12);
}

void Prize(Score& t)
{
    // Coins poured out, and a two-note chime: something received.
    std::uint32_t state = 701;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 9; ++i)
        Struck(t, i * 0.045 + (i > 0 ? next() * 0.02 : 0), 2400 + next() * 1800, {{1, 1.0, 0.12}, {2.7, 0.4, 0.06}},
               0.16, 0.2, 0.0008);
    Bell(t, 0.18, Hz("E6"), 0.11);
    Bell(t, 0.34, Hz("A6"), 0.12);
}

// An effect's score: played once, at its gain.
Piece Effect(const std::string& name, double gain, void (*play)(Score&), double lowPass = 0)
{
    return {.name = name, .gain = gain, .lowPass = lowPass, .once = true, .sections = {},
            .bar = [play](int, Score& s) { play(s); }};
}

}  // namespace

// How loud each effect is made: the routine sounds under the rewards, the strike
// and the break clear over the mine's music.
Piece TapPiece() { return Effect(kTap, kGainTap, Tap); }
Piece BreakPiece() { return Effect(kBreak, kGainBreak, Break); }
Piece PickaxePiece() { return Effect(kPickaxe, kGainPickaxe, Pickaxe); }
Piece AnvilPiece() { return Effect(kAnvil, kGainAnvil, Anvil); }
Piece ScrollPiece() { return Effect(kScroll, kGainScroll, Scroll); }
Piece ArtifactPiece() { return Effect(kArtifact, kGainArtifact, Artifact); }
Piece MessagePiece() { return Effect(kMessage, kGainMessage, Message, 7000); }
Piece BumpPiece() { return Effect(kBump, kGainBump, Bump); }
Piece RepairPiece() { return Effect(kRepair, kGainRepair, Repair); }
Piece LevelUpPiece() { return Effect(kLevelUp, kGainLevelUp, LevelUp); }
Piece PrizePiece() { return Effect(kPrize, kGainPrize, Prize); }

}  // namespace sound
