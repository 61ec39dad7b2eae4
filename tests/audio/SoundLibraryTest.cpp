// Every sound the game synthesises: that an effect lands at once and dies away
// without a click, and that a piece heard again picks up at its next part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

TEST(SoundLibrary, EveryEffectIsShortLandsAtOnceAndEndsInSilence)
{
    const Case cases[] = {
        {sound::kTap, 0.08, 0.3},      {sound::kBreak, 0.3, 1.0},   {sound::kPickaxe, 0.2, 0.6},
        {sound::kAnvil, 1.2, 2.8},     {sound::kScroll, 0.6, 2.6},  {sound::kArtifact, 1.4, 2.8},
        {sound::kMessage, 0.25, 0.7}, {sound::kBump, 0.15, 0.5},    {sound::kRepair, 1.0, 2.6},
        {sound::kLevelUp, 1.0, 2.4},  {sound::kPrize, 1.0, 2.4},
    };
    ASSERT_EQ(std::size(cases), sound::EffectNames().size());
    for (const Case& c : cases) {
        const auto piece = sound::ScoreOf(c.name);
        ASSERT_TRUE(piece) << c.name;
        const eng::SoundClip clip = sound::WriteOnce(*piece);
        const Stats s = Measure(clip);
        EXPECT_EQ(clip.name, c.name);
        EXPECT_GE(s.seconds, c.minSeconds) << c.name;
        EXPECT_LE(s.seconds, c.maxSeconds) << c.name;
        EXPECT_GT(s.rms, 0.02) << c.name << " is too quiet to hear";
        EXPECT_GT(s.onset, 0.1) << c.name << " starts late";
        EXPECT_LT(s.tail, 0.02) << c.name << " is cut off with a click";
    }
}

TEST(SoundLibrary, APieceHeardAgainPicksUpAtThePartAfterTheOneItHadReached)
{
    const eng::SoundRef town = sound::Named(sound::kTownTheme);
    ASSERT_TRUE(town && town->open);
    EXPECT_EQ(town->name, sound::kTownTheme);
    EXPECT_NEAR(town->cycleSeconds, 156.52, 0.01);
    const auto piece = sound::ScoreOf(sound::kTownTheme);
    // The opening block of the piece played from bar `from`.
    auto opening = [&](int from) {
        std::vector<float> b(4096);
        sound::PlayPiece(piece, from)->AddTo(b.data(), b.size());
        return b;
    };
    auto heardFirst = [](eng::Voice& v) {
        std::vector<float> b(4096);
        v.AddTo(b.data(), b.size());
        return b;
    };
    // Wherever an earlier scene left it, it starts at the top of a part.
    auto first = town->open();
    const std::vector<float> start = heardFirst(*first);
    int from = -1;
    for (int section : piece->sections)
        if (opening(section) == start) from = section;
    ASSERT_GE(from, 0) << "it starts where a part begins";
    // Half way into its third bar it is left; heard again, it starts at the next part.
    std::vector<float> block(4096);
    const std::size_t into = static_cast<std::size_t>(2.5 * piece->barSeconds * 44100);
    for (std::size_t at = block.size(); at < into; at += block.size()) first->AddTo(block.data(), block.size());
    first.reset();
    const int next = sound::NextSection(*piece, from + 2);
    EXPECT_NE(next, from);
    auto again = town->open();
    EXPECT_EQ(heardFirst(*again), opening(next));
    EXPECT_EQ(sound::NextSection(*piece, piece->sections[1] + 2), piece->sections[2]);
    EXPECT_EQ(sound::NextSection(*piece, piece->bars - 1), 0) << "after the last part, from the top";
    EXPECT_EQ(sound::NextSection(*piece, -1), 0) << "never heard: from the top";

    EXPECT_EQ(sound::Named("no/such"), nullptr);
    EXPECT_EQ(sound::Named(sound::kTap)->cycleSeconds, 0) << "an effect plays once";
}
