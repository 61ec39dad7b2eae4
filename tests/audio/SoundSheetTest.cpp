// The sound sheet: every sound of the game as a WAV file another program can play
// and measure, read back here the way such a program would (a proper 16-bit PCM
// header) and measured with a broadcast loudness meter: each of its length, at its
// loudness, clear of clipping, centred, and each piece joining where it repeats.
#include "audio/SoundSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../support/Loudness.h"
#include "audio/Setting.h"
#include "audio/SoundLibrary.h"
#include "engine/audio/MixBus.h"

namespace {

// A fresh folder of this test's own.
std::filesystem::path FreshFolder()
{
    // mkdtemp overwrites the six X's in place and creates the folder, so the pattern has to be a
    // writable string. Each run gets a different name.
    std::string pattern = (std::filesystem::temp_directory_path() / "delverdom-sound-sheet-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The samples and format fields count only when ok is true; a file refused halfway can leave the
// format filled in.
struct Wav {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads a little-endian number of up to four bytes, starting from the highest byte. The bytes 44
// AC (hex) give AC first, then AC44, which is 44100. It does no bounds check, so the caller must
// know that all the bytes exist.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Accepts just the plain layout: a 44-byte header with the samples right behind it. A file with
// further chunks is refused, and so is a missing file, which reads as zero bytes.
Wav Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    Wav w;
    // The size test comes first, since the checks after it read fixed offsets inside the header.
    // The RIFF size leaves out its own first 8 bytes, hence the comparison with the file size less
    // 8.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " || Le(b, 4, 4) != b.size() - 8)
        return w;
    w.format = static_cast<int>(Le(b, 20, 2));
    w.channels = static_cast<int>(Le(b, 22, 2));
    w.rate = static_cast<int>(Le(b, 24, 4));
    w.bits = static_cast<int>(Le(b, 34, 2));
    const std::uint32_t data = Le(b, 40, 4);
    // The data must fill the rest of the file exactly, so both a truncated file and trailing bytes
    // fail.
    if (std::string(b.begin() + 36, b.begin() + 40) != "data" || 44 + data != b.size()) return w;
    // Each pair of bytes is joined unsigned and then taken as signed, so FF FF becomes -1.
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(Le(b, i, 2))));
    w.ok = true;
    return w;
}

// What a sound must measure: its length, and its loudness (music: integrated; an
// effect: its loudest moment).
struct Expected {
    const std::string& name;
    double minSeconds, maxSeconds;
    double minLufs, maxLufs;
};

TEST(SoundSheet, EverySoundIsAWavOfItsLengthAtItsLoudnessUnclippedAndCentred)
{
    const std::filesystem::path dir = FreshFolder() / "sheet";  // made by the writer
    std::string error;
    ASSERT_TRUE(sound::WriteSoundSheet(dir.string(), error)) << error;

    // The pieces run for minutes before they repeat, all at -16 LUFS; the routine
    // effects sit under the rewards, the artifact's fanfare loudest of all.
    const Expected sounds[] = {
        {sound::kTownTheme, 156.5, 156.53, -17, -15},  // 60 bars at 92 beats a minute
        {sound::kMineTheme, 137.1, 137.15, -17, -15},  // 64 bars at 112
        {sound::kSea, 59.99, 60.01, -17, -15},         // ten waves
        {sound::kTap, 0.08, 0.3, -26, -20},
        {sound::kBreak, 0.3, 1.0, -22, -17},
        {sound::kPickaxe, 0.2, 0.6, -22, -17},
        {sound::kAnvil, 1.2, 2.8, -17, -13},
        {sound::kScroll, 0.6, 2.6, -14, -11},
        {sound::kArtifact, 1.4, 2.8, -13, -10},
        {sound::kMessage, 0.25, 0.7, -22, -17},
        {sound::kBump, 0.15, 0.5, -24, -18},
        {sound::kRepair, 1.0, 2.6, -19, -14},
        {sound::kLevelUp, 1.0, 2.4, -16, -12},
        {sound::kPrize, 1.0, 2.4, -16, -12},
    };
    ASSERT_EQ(std::size(sounds), sound::MusicNames().size() + sound::EffectNames().size());
    std::map<std::string, testing_loudness::Reading> read;
    for (const Expected& e : sounds) {
        SCOPED_TRACE(e.name);
        const Wav w = Read(dir / sound::SheetFileName(e.name));
        ASSERT_TRUE(w.ok) << "not a readable WAV file";
        EXPECT_EQ(w.format, 1) << "PCM";
        EXPECT_EQ(w.bits, 16);
        ASSERT_EQ(w.channels, 1);
        ASSERT_EQ(w.rate, 44100);
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);

        const testing_loudness::Reading r = testing_loudness::Measure(testing_loudness::Floats(w.samples), w.rate);
        read[e.name] = r;
        const bool music = e.minSeconds > 30;
        const double lufs = music ? r.integrated : r.momentary;
        EXPECT_GE(lufs, e.minLufs);
        EXPECT_LE(lufs, e.maxLufs);
        EXPECT_EQ(r.clipped, 0) << "clipped";
        EXPECT_LE(r.truePeak, -1.0) << "no headroom between the samples";
        EXPECT_LE(r.dc, -50.0) << "sits on an offset";
        if (music) {
            // Looping back to the start steps no further than the music itself does.
            std::vector<int> jumps;
            for (std::size_t i = 1; i < w.samples.size(); ++i)
                jumps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
            std::nth_element(jumps.begin(), jumps.begin() + jumps.size() * 99 / 100, jumps.end());
            EXPECT_LE(std::abs(w.samples.back() - w.samples.front()), 2 * jumps[jumps.size() * 99 / 100] + 64)
                << "clicks where it repeats";
        }
    }
    double quietest = 0, loudest = -100;
    for (const std::string& m : sound::MusicNames()) {
        quietest = std::min(quietest, read[m].integrated);
        loudest = std::max(loudest, read[m].integrated);
    }
    EXPECT_LE(loudest - quietest, 2.0) << "one piece jumps out after another";
    for (const std::string& e : sound::EffectNames()) {
        if (e == sound::kArtifact) continue;
        EXPECT_LT(read[e].momentary, read[sound::kArtifact].momentary) << e;
    }
    // Over the mine's music at the first-start volumes, a strike is heard clearly.
    const double mine = read[sound::kMineTheme].integrated + 20 * std::log10(eng::MixBus::Level(Setting::kFirstBGM));
    EXPECT_GE(read[sound::kPickaxe].momentary - mine, 6.0);
    EXPECT_GE(read[sound::kBreak].momentary - mine, 6.0);

    // The index names every file once, with its length.
    std::ifstream index(dir / "index.txt");
    int lines = 0;
    for (std::string line; std::getline(index, line);)
        if (!line.empty() && line[0] != '#') ++lines;
    EXPECT_EQ(lines, static_cast<int>(std::size(sounds)));
    std::filesystem::remove_all(dir.parent_path());
}

TEST(SoundSheet, AFolderThatCannotBeMadeIsReported)
{
    const std::filesystem::path dir = FreshFolder();
    // An ordinary file stands where a parent folder would be needed, so creating the sheet folder
    // fails whatever rights the test runs with. The temporary stream closes at the end of this
    // statement, so the file exists before the writer is called.
    std::ofstream(dir / "file") << "in the way";
    std::string error;
    EXPECT_FALSE(sound::WriteSoundSheet((dir / "file" / "sheet").string(), error));
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
