// What the player hears, mixed the way the sound device takes it (MixBus::Render,
// which the device's callback calls): the loudest moments never clip, and changing
// scene, muting and pausing never click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "../support/Loudness.h"
#include "SoundWorld.h"
#include "audio/SettingsPanel.h"
#include "audio/SoundLibrary.h"
#include "engine/audio/MixBus.h"

namespace {

// The sound device, run offline: the bus the game plays into, and what came out.
class Device final : public eng::Audio {
public:
    void PlayMusic(eng::SoundRef music, float volume) override { bus.PlayMusic(music, volume); }
    void SetMusicVolume(float volume) override { bus.SetMusicVolume(volume); }
    void StopMusic() override { bus.StopMusic(); }
    void PlayEffect(eng::SoundRef effect, float volume) override { bus.PlayEffect(effect, volume); }
    bool Audible() const override { return true; }
    void SetPaused(bool paused) override { bus.SetPaused(paused); }
    void SetMuted(bool muted) override { bus.SetMuted(muted); }

    // The device takes its next blocks of 16-bit samples.
    void Take(double seconds)
    {
        const std::size_t n = static_cast<std::size_t>(std::lround(seconds * bus.SampleRate()));
        const std::size_t at = heard.size();
        heard.resize(at + n);
        for (std::size_t done = 0; done < n; done += 1024)
            bus.Render(heard.data() + at + done, std::min<std::size_t>(1024, n - done));
    }
    double Now() const { return static_cast<double>(heard.size()) / bus.SampleRate(); }

    eng::MixBus bus;
    std::vector<std::int16_t> heard;
};

// The largest step from one sample to the next within [from, to) seconds.
int LargestStep(const std::vector<std::int16_t>& s, double from, double to)
{
    int most = 0;
    const std::size_t a = static_cast<std::size_t>(from * 44100), b = std::min(s.size(), std::size_t(to * 44100));
    for (std::size_t i = std::max<std::size_t>(a, 1); i < b; ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
    return most;
}

// The loudness of [from, to) seconds as the mean square's root, 0 to 32768.
double Level(const std::vector<std::int16_t>& s, double from, double to)
{
    const std::size_t a = static_cast<std::size_t>(from * 44100), b = std::min(s.size(), std::size_t(to * 44100));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

void Report(const char* what, const testing_loudness::Reading& r)
{
    std::printf("%s: %d clipped samples, true peak %.1f dBTP, %.1f LUFS\n", what, r.clipped, r.truePeak, r.integrated);
}

TEST(Mix, TheLoudestEffectsAtOnceOverTheMusicAtFullVolumeNeverClip)
{
    Device d;
    d.bus.PlayMusic(sound::Named(sound::kMineTheme), 1);
    d.Take(1.0);
    // Every reward and every hit at once, twice over, at full volume.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& e : sound::EffectNames()) d.bus.PlayEffect(sound::Named(e), 1);
        d.Take(0.05);
    }
    d.Take(3.0);
    const auto r = testing_loudness::Measure(testing_loudness::Floats(d.heard));
    Report("the loudest moment", r);
    EXPECT_EQ(r.clipped, 0);
    EXPECT_LE(r.truePeak, -1.0);

    // Digging at the first-start volumes: a strike four times a second, a block
    // breaking every second, over the mine's music.
    Device dig;
    dig.bus.PlayMusic(sound::Named(sound::kMineTheme), 0.5f);
    for (int i = 0; i < 40; ++i) {
        dig.bus.PlayEffect(sound::Named(i % 4 == 3 ? sound::kBreak : sound::kPickaxe), 1);
        dig.Take(0.25);
    }
    const auto digging = testing_loudness::Measure(testing_loudness::Floats(dig.heard));
    Report("digging", digging);
    EXPECT_EQ(digging.clipped, 0);
    EXPECT_LE(digging.truePeak, -1.0);
}

TEST(Mix, ASceneChangeAMuteAndAPauseStepNoFurtherThanTheMusicItself)
{
    Device d;
    SoundWorld w;
    w.build = [](eng::Scene& s) { AddSoundAndSettings(s); };
    w.prefs.SetFloat("SE", 1);
    w.prefs.SetFloat("BGM", 1);
    w.platform.audible = &d;
    // The device keeps pace with the game, a frame's samples each frame.
    auto play = [&](double seconds) {
        for (double t = 0; t < seconds; t += SoundWorld::kFrame) {
            w.Run(SoundWorld::kFrame);
            d.Take(SoundWorld::kFrame);
        }
    };
    w.Open(1);
    play(3.0);
    const double change = d.Now();
    w.Open(2);
    play(3.0);
    const double mute = d.Now();
    d.SetMuted(true);
    play(0.5);
    const double unmute = d.Now();
    d.SetMuted(false);
    play(0.5);
    const double pause = d.Now();
    d.SetPaused(true);
    play(0.5);
    const double resume = d.Now();
    d.SetPaused(false);
    play(1.0);

    // The music's own steps: the town's and the mine's, heard steadily.
    const int own = std::max(LargestStep(d.heard, 0.5, change), LargestStep(d.heard, change + 1.5, mute));
    ASSERT_GT(own, 100) << "music was heard";
    struct Moment {
        const char* what;
        double at;
    } moments[] = {{"the scene change", change}, {"mute", mute}, {"unmute", unmute}, {"pause", pause},
                   {"resume", resume}};
    for (const Moment& m : moments)
        EXPECT_LE(LargestStep(d.heard, m.at, m.at + 0.1), own) << m.what << " clicks";
    // And each goes on a ramp, not at a stroke: a few milliseconds in (past the
    // limiter's look-ahead) most of the level is still there, or already back.
    const double kIn = 0.003, kSpan = 0.005;
    for (double at : {mute, pause})
        EXPECT_GT(Level(d.heard, at + kIn, at + kIn + kSpan), 0.2 * Level(d.heard, at - 0.05, at)) << at;
    for (double at : {unmute, resume})
        EXPECT_LT(Level(d.heard, at + kIn, at + kIn + kSpan), 0.5 * Level(d.heard, at + 0.1, at + 0.2)) << at;
    EXPECT_GT(Level(d.heard, change + kIn, change + 0.05), 0.5 * Level(d.heard, change - 0.05, change))
        << "the town's tune fades under the mine's, it does not stop";
    EXPECT_LT(LargestStep(d.heard, mute + 0.1, unmute), 2) << "muted is silent";
    EXPECT_LT(LargestStep(d.heard, pause + 0.1, resume), 2) << "paused is silent";
}

}  // namespace
