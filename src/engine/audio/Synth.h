// The synthesiser every sound of the game is made with: oscillators (sine, square,
// triangle, saw, noise), an ADSR envelope, one-pole low- and high-pass filters,
// pitch slides, and a step sequencer for loops. Every sounding thing is a Voice
// that makes its samples a block at a time, so the same note can be heard as it is
// made (music and effects in the game) or mixed whole into a Track (the sound
// sheet, tests). Times are seconds, pitches hertz.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"

namespace eng::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain a level from 0 to 1.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.08;

    // The level at time t of a note held for `held` seconds (its release follows).
    double Level(double t, double held) const;
};

struct Tone {
    Wave wave = Wave::Sine;
    double frequency = 440;
    double frequencyEnd = 0;  // > 0: the pitch slides there over the held time
    double duration = 0.2;    // held seconds; the envelope's release comes after
    double volume = 0.5;
    double duty = 0.5;        // of a square wave
    Envelope envelope{};
    double lowPass = 0;       // cut-off in Hz; 0: none
    double highPass = 0;
    double vibratoHz = 0;     // pitch wobble
    double vibratoCents = 0;
    std::uint32_t seed = 1;   // of the noise

    // Held time plus release: how long the tone sounds.
    double Length() const { return duration + envelope.release; }
};

using eng::Voice;

// A tone as a voice: the samples Render gives, made a block at a time.
std::unique_ptr<Voice> ToneVoice(const Tone& tone, int sampleRate = 44100);

// Where voices are played: at a time in seconds from the score's start.
class Score {
public:
    virtual ~Score() = default;
    virtual int SampleRate() const = 0;
    virtual void Play(double at, std::unique_ptr<Voice> voice) = 0;
    // Plays a tone.
    void Add(const Tone& tone, double at = 0) { Play(at, ToneVoice(tone, SampleRate())); }
    // Where voices that ring in the room are played: through the score's echo when
    // it has one, otherwise the score itself.
    virtual Score& Room() { return *this; }
};

// A score written out whole: a buffer of float samples the voices are mixed into.
class Track : public Score {
public:
    explicit Track(int sampleRate = 44100) : rate_(sampleRate) {}

    int SampleRate() const override { return rate_; }
    // Mixes the voice in whole, starting `at` seconds from the beginning; the track
    // grows to hold it.
    void Play(double at, std::unique_ptr<Voice> voice) override;
    double Seconds() const { return double(samples_.size()) / rate_; }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

    // Mixes another track in at a gain.
    Track& Mix(const Track& other, double at = 0, double gain = 1);
    // Makes the track at least this long (silence after the end).
    Track& Extend(double seconds);
    // Cuts the track to this length, folding what sounds past it back onto the start,
    // so a loop's last notes ring on into its first beat without a click.
    Track& FoldTo(double seconds);
    Track& LowPass(double hz);
    Track& HighPass(double hz);
    // A repeating echo: delay seconds, each repeat `feedback` times as loud.
    Track& Echo(double delay, double feedback, int repeats = 3);
    Track& Gain(double g);
    // Fades the last `seconds` out (and the first `in` seconds in).
    Track& Fade(double in, double out);

    // 16-bit PCM; scaled down first when the peak would clip.
    SoundClip ToClip(std::string name) const;

private:
    int rate_;
    std::vector<float> samples_;
};

// The samples of one tone alone.
std::vector<float> Render(const Tone& tone, int sampleRate = 44100);

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midi);
// The MIDI number of a note name like "C4", "F#3", "Bb5"; -1 when it is not one.
int ParseNote(std::string_view name);

// A step sequencer for loops. Each line of a pattern is a sequence of steps separated
// by spaces: a note name starts a note, "-" holds the one before, "." rests, and "x"
// strikes the instrument's own pitch (drums). Every step lasts 60 / bpm /
// stepsPerBeat seconds.
struct Instrument {
    Tone tone;           // frequency is replaced by each note's (except for "x")
    double gate = 0.85;  // share of its steps a note is held
    double volume = 1;
};

struct SequenceLine {
    Instrument instrument;
    std::string steps;
};

struct Sequence {
    double bpm = 120;
    int stepsPerBeat = 4;
    std::vector<SequenceLine> lines;

    double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    // The longest line's steps times the step length.
    double LoopSeconds() const;
};

// One pass of the sequence, exactly LoopSeconds() long, its tails folded onto the start
// so it loops seamlessly.
Track RenderLoop(const Sequence& sequence, int sampleRate = 44100);

}  // namespace eng::synth
