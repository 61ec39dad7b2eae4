/*
 * Tests the sound synthesizer by measuring the samples it produces rather than comparing them with
 * stored audio. Tones are rendered directly or mixed through a Track into 16-bit clips, and
 * sequences are rendered into loops; loudness, peaks, sample counts and sample-to-sample changes
 * are then compared with bounds. Envelope levels and note names are checked against exact values.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace eng::synth;

// Root mean square over the half-open range from..to. The end is clamped to the sample count, so
// the default means "to the end", and an empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    to = std::min(to, s.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0;
}

TEST(Synth, EveryWaveMakesAClipOfTheToneLengthThatIsNotSilent)
{
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
        Tone t;
        t.wave = w;
        t.frequency = 330;
        t.duration = 0.25;
        t.envelope.release = 0.05;
        Track track;
        track.Add(t);
        const eng::SoundClip clip = track.ToClip("beep");
        EXPECT_EQ(clip.name, "beep");
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 1);
        // The release follows the held time: 0.25 + 0.05 = 0.30 s, give or take one sample.
        EXPECT_NEAR(clip.Seconds(), 0.30, 1.0 / 44100 + 1e-9) << int(w);
        int loud = 0;
        for (auto s : clip.samples) loud += std::abs(s) > 3000;
        EXPECT_GT(loud, 1000) << "wave " << int(w) << " is audible";
        EXPECT_LT(std::abs(clip.samples.back()), 50) << "the release ends in silence, without a click";
    }
}

TEST(Synth, EnvelopeRisesHoldsAndReleases)
{
    // Attack, decay, sustain level and release. Level takes the time since the start and how long
    // the note is held.
    Envelope e{0.1, 0.1, 0.5, 0.2};
    EXPECT_DOUBLE_EQ(e.Level(0, 1), 0);
    EXPECT_NEAR(e.Level(0.05, 1), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(e.Level(0.1, 1), 1);
    EXPECT_NEAR(e.Level(0.5, 1), 0.5, 1e-9);    // sustain
    // Held for 1 s, then 0.1 of the 0.2 s release has passed: 0.5 * (1 - 0.1 / 0.2) = 0.25.
    EXPECT_NEAR(e.Level(1.1, 1), 0.25, 1e-9);   // half way through the release
    EXPECT_NEAR(e.Level(1.3, 1), 0, 1e-9);
    // A note let go during its attack releases from where it got to.
    EXPECT_NEAR(e.Level(0.05, 0.05), 0.5, 1e-9);
}

TEST(Synth, LowPassTakesTheHissOutAndHighPassTheRumble)
{
    Tone noise;
    noise.wave = Wave::Noise;
    noise.frequency = 0;  // white
    noise.duration = 0.5;
    const std::vector<float> raw = Render(noise);
    Tone dull = noise;
    dull.lowPass = 300;
    // Sample-to-sample change measures the high frequencies.
    auto roughness = [](const std::vector<float>& s) {
        double d = 0;
        for (std::size_t i = 1; i < s.size(); ++i) d += std::fabs(s[i] - s[i - 1]);
        // Averaged over the length, so results of different durations stay comparable.
        return d / s.size();
    };
    EXPECT_LT(roughness(Render(dull)), roughness(raw) * 0.2);

    Tone hum;
    hum.wave = Wave::Sine;
    hum.frequency = 40;
    hum.duration = 0.5;
    Tone thin = hum;
    thin.highPass = 2000;
    EXPECT_LT(Rms(Render(thin)), Rms(Render(hum)) * 0.1);
}

TEST(Synth, ClipsAreScaledDownRatherThanClipped)
{
    Track t;
    Tone loud;
    loud.volume = 1;
    loud.duration = 0.1;
    // Identical tones starting together add up in phase, so the mix must be reduced to fit 16
    // bits.
    for (int i = 0; i < 4; ++i) t.Add(loud, 0);  // four times full scale
    const eng::SoundClip clip = t.ToClip("loud");
    int peak = 0;
    for (auto s : clip.samples) peak = std::max(peak, std::abs(int(s)));
    // The lower bound catches a mix that is scaled down further than needed.
    EXPECT_GT(peak, 30000);
    EXPECT_LE(peak, 32767);
    // A flat top would mean clipping: neighbouring peak samples would be equal.
    int atPeak = 0;
    for (auto s : clip.samples) atPeak += std::abs(int(s)) >= peak - 1;
    EXPECT_LT(atPeak, 40);
}

TEST(Synth, NoteNames)
{
    EXPECT_EQ(ParseNote("A4"), 69);
    EXPECT_EQ(ParseNote("C4"), 60);
    EXPECT_EQ(ParseNote("C#4"), 61);
    // B3 is 59 and the flat takes one off. Names that cannot be read give -1.
    EXPECT_EQ(ParseNote("Bb3"), 58);
    EXPECT_EQ(ParseNote("x"), -1);
    EXPECT_EQ(ParseNote("H4"), -1);
    EXPECT_NEAR(NoteFrequency(69), 440, 1e-9);
    // Twelve semitones above A4 doubles the frequency.
    EXPECT_NEAR(NoteFrequency(81), 880, 1e-9);
}

TEST(Synth, ALoopIsExactlyItsStepsLongAndItsTailWrapsToTheStart)
{
    Sequence seq;
    seq.bpm = 120;
    seq.stepsPerBeat = 2;  // a step is 0.25 s
    Instrument lead;
    lead.tone.wave = Wave::Triangle;
    lead.tone.envelope.release = 0.3;
    seq.lines.push_back({lead, "C4 - E4 . G4 . . C5"});  // the last note rings past the end
    Instrument drum;
    drum.tone.wave = Wave::Noise;
    drum.tone.frequency = 4000;
    drum.tone.duration = 0.05;
    seq.lines.push_back({drum, "x . x . x . x ."});
    // 60 / 120 / 2 = 0.25 s per step, times eight steps; at 44100 samples a second that is 88200.
    EXPECT_DOUBLE_EQ(seq.LoopSeconds(), 2.0);
    const Track loop = RenderLoop(seq);
    EXPECT_EQ(loop.Samples().size(), 88200u);
    // A last note's release sounds again at the very start of the loop.
    Sequence lastOnly = seq;
    // The note starts on the eighth step, at 1.75 s, and is let go at about 2.0 s. Its 0.3 s
    // release therefore wraps onto the first 0.3 s, well before the silent stretch measured from
    // 0.5 to 1.0 s.
    lastOnly.lines = {{lead, ". . . . . . . C5"}};
    const Track tail = RenderLoop(lastOnly);
    EXPECT_GT(Rms(tail.Samples(), 0, 4410), 0.01) << "the release folded onto the loop's first 0.1 s";
    EXPECT_LT(Rms(tail.Samples(), 22050, 44100), 1e-6) << "the middle of the loop is silent";
}

}  // namespace
