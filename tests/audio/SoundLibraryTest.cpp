// Every sound the game synthesises: its length, that it is heard, that an effect
// lands at once and dies away without a click, and that a loop joins without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/SoundLibrary.h"

namespace {

struct Stats {
    double seconds;
    double rms;     // 0 to 1
    double peak;    // 0 to 1
    double onset;   // loudest sample in the first 15 ms
    double tail;    // loudest sample in the last 5 ms
    double seam;    // the jump from the last sample back to the first
    double stride;  // the 99th percentile of sample-to-sample jumps
};

Stats Measure(const eng::SoundClip& clip)
{
    Stats s{};
    const auto& x = clip.samples;
    s.seconds = clip.Seconds();
    if (x.empty()) return s;
    const double full = 32767.0;
    double sum = 0;
    for (auto v : x) {
        sum += double(v) * v;
        s.peak = std::max(s.peak, std::abs(v) / full);
    }
    s.rms = std::sqrt(sum / x.size()) / full;
    const std::size_t head = std::min<std::size_t>(x.size(), clip.sampleRate * 15 / 1000);
    for (std::size_t i = 0; i < head; ++i) s.onset = std::max(s.onset, std::abs(x[i]) / full);
    const std::size_t tail = std::min<std::size_t>(x.size(), clip.sampleRate * 5 / 1000);
    for (std::size_t i = x.size() - tail; i < x.size(); ++i) s.tail = std::max(s.tail, std::abs(x[i]) / full);
    s.seam = std::abs(double(x.back()) - x.front()) / full;
    std::vector<double> jumps;
    jumps.reserve(x.size());
    for (std::size_t i = 1; i < x.size(); ++i) jumps.push_back(std::abs(double(x[i]) - x[i - 1]) / full);
    std::nth_element(jumps.begin(), jumps.begin() + jumps.size() * 99 / 100, jumps.end());
    s.stride = jumps[jumps.size() * 99 / 100];
    return s;
}

struct Case {
    const std::string& name;
    double minSeconds, maxSeconds;
};

}  // namespace

TEST(SoundLibrary, EveryMusicIsASeamlessAudibleLoopOfItsLength)
{
    const Case cases[] = {
        {sound::kTownTheme, 41.73, 41.75},  // 16 bars at 92 beats a minute
        {sound::kMineTheme, 34.28, 34.29},  // 16 bars at 112
        {sound::kSea, 23.99, 24.01},
    };
    for (const Case& c : cases) {
        const eng::ClipRef clip = sound::Library().Get(c.name);
        ASSERT_TRUE(clip) << c.name;
        const Stats s = Measure(*clip);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_GE(s.seconds, c.minSeconds) << c.name;
        EXPECT_LE(s.seconds, c.maxSeconds) << c.name;
        EXPECT_GT(s.rms, 0.05) << c.name << " is too quiet to hear";
        EXPECT_LE(s.peak, 0.99) << c.name;
        // Looping back to the start must not step further than the music itself does.
        EXPECT_LE(s.seam, 2 * s.stride + 0.002) << c.name << " clicks where it loops";
    }
}

TEST(SoundLibrary, EveryEffectIsShortLandsAtOnceAndEndsInSilence)
{
    const Case cases[] = {
        {sound::kTap, 0.08, 0.3},      {sound::kBreak, 0.3, 1.0},   {sound::kPickaxe, 0.2, 0.6},
        {sound::kAnvil, 1.2, 2.8},     {sound::kScroll, 0.6, 2.6},  {sound::kArtifact, 1.4, 2.8},
        {sound::kMessage, 0.25, 0.7}, {sound::kBump, 0.15, 0.5},
    };
    ASSERT_EQ(std::size(cases), sound::EffectNames().size());
    for (const Case& c : cases) {
        const eng::ClipRef clip = sound::Library().Get(c.name);
        ASSERT_TRUE(clip) << c.name;
        const Stats s = Measure(*clip);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_GE(s.seconds, c.minSeconds) << c.name;
        EXPECT_LE(s.seconds, c.maxSeconds) << c.name;
        EXPECT_GT(s.rms, 0.02) << c.name << " is too quiet to hear";
        EXPECT_GT(s.onset, 0.1) << c.name << " starts late";
        EXPECT_LT(s.tail, 0.02) << c.name << " is cut off with a click";
    }
}

TEST(SoundLibrary, ASilentSourceGetsNamedEmptyClipsWithoutSynthesising)
{
    eng::SilentAudio silent;
    for (const std::string& name : {sound::kTownTheme, sound::kArtifact}) {
        EXPECT_TRUE(sound::ClipReady(name, silent));
        const eng::ClipRef clip = sound::ClipFor(name, silent);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_TRUE(clip->samples.empty());
    }
}
