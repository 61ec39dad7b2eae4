// Voices: the instruments our music and effects are played on, built over the
// engine's synthesiser. Struck and plucked sounds (harp, marimba, bells, the anvil,
// the pick on rock) are additive: a few sine partials, each dying away on its own
// exponential curve, which is what makes them ring rather than beep. Breath and
// bow sounds (flute, pad) use the synthesiser's tones with slow envelopes.
//
// Every voice is played on a Score at a time in seconds (a Track to have it whole,
// the music's player to hear it as it is made); pitches are note names ("A4",
// "F#3") or hertz.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace sound {

using eng::synth::Score;
using eng::synth::Track;

// The frequency of a note name; 0 for a rest or a name that is no note.
double Hz(std::string_view note);

// One sine partial of a struck sound: its frequency as a multiple of the note's, its
// level, and the seconds it takes to fall to about a thousandth (-60 dB).
struct Partial {
    double ratio;
    double gain;
    double ring;
};

// Mixes a struck or plucked note: the partials start together after a soft attack
// and each dies away on its own; the note is cut (with a short fade) after `length`.
void Struck(Score& score, double at, double hz, std::initializer_list<Partial> partials, double volume,
            double length, double attack = 0.002);

// Instruments of the tunes.
void Harp(Score& score, double at, double hz, double volume);     // a soft plucked string
void Marimba(Score& score, double at, double hz, double volume);  // a wooden bar
void Kalimba(Score& score, double at, double hz, double volume);  // a bright plucked tine
void Flute(Score& score, double at, double hz, double held, double volume);
void Bass(Score& score, double at, double hz, double held, double volume);
void Pad(Score& score, double at, double hz, double held, double volume);
// A small bell, used for sparkles.
void Bell(Score& score, double at, double hz, double volume);

// A burst of filtered noise with an exponential decay (`ring` seconds to -60 dB),
// through a resonant band-pass at `centre` hertz with the given width (Q).
void NoiseBurst(Score& score, double at, double length, double ring, double centre, double q, double volume,
                std::uint32_t seed, double attack = 0.001);

// A drum thump: a sine falling from `fromHz` to `toHz`.
void Thump(Score& score, double at, double fromHz, double toHz, double length, double volume);

// A resonant two-pole filter (the usual biquad), run over samples in place.
struct Biquad {
    enum class Kind { LowPass, HighPass, BandPass };
    static Biquad Make(Kind kind, double hz, double q, int sampleRate);
    float Run(float x);
    void Process(std::vector<float>& samples);

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};


// A note of a melody or a bass line: its name ("." or "-" for a rest) and its length
// in steps of the tune's grid.
struct Note {
    const char* name;
    int steps;
};
using Line = std::vector<Note>;

// Plays a line through a voice from step `startStep`; `play` gets the time, the
// frequency and the held length of each note. Returns the step after the last note.
template <class Play>
int PlayLine(const Line& line, double stepSeconds, int startStep, Play&& play)
{
    int step = startStep;
    for (const Note& n : line) {
        const double hz = Hz(n.name);
        if (hz > 0) play(step * stepSeconds, hz, n.steps * stepSeconds);
        step += n.steps;
    }
    return step;
}

}  // namespace sound
