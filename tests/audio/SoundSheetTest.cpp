// The sound sheet: every sound of the game as a WAV file another program can play
// and measure, read back here the way such a program would: a proper 16-bit PCM
// header, the clip's own samples, heard, not clipped, and of its expected length.
#include "audio/SoundSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/SoundLibrary.h"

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

struct Expected {
    const std::string& name;
    double minSeconds, maxSeconds;
};

TEST(SoundSheet, EverySoundIsAHeardUnclippedWavOfItsLength)
{
    const std::filesystem::path dir = FreshFolder() / "sheet";  // made by the writer
    std::string error;
    ASSERT_TRUE(sound::WriteSoundSheet(dir.string(), error)) << error;

    const Expected sounds[] = {
        {sound::kTownTheme, 41.73, 41.75},  // 16 bars at 92 beats a minute
        {sound::kMineTheme, 34.28, 34.29},  // 16 bars at 112
        {sound::kSea, 23.99, 24.01},        {sound::kTap, 0.08, 0.3},      {sound::kBreak, 0.3, 1.0},
        {sound::kPickaxe, 0.2, 0.6},        {sound::kAnvil, 1.2, 2.8},     {sound::kScroll, 0.6, 2.6},
        {sound::kArtifact, 1.4, 2.8},       {sound::kMessage, 0.25, 0.7}, {sound::kBump, 0.15, 0.5},
    };
    // Ties the table to the library's own lists: a sound added to the game fails here until it
    // gets a row.
    ASSERT_EQ(std::size(sounds), sound::MusicNames().size() + sound::EffectNames().size());
    for (const Expected& e : sounds) {
        SCOPED_TRACE(e.name);
        const Wav w = Read(dir / sound::SheetFileName(e.name));
        ASSERT_TRUE(w.ok) << "not a readable WAV file";
        EXPECT_EQ(w.format, 1) << "PCM";
        EXPECT_EQ(w.bits, 16);
        // Channels and rate are divisors below, so a zero has to end the test first.
        ASSERT_GT(w.channels, 0);
        ASSERT_GT(w.rate, 0);
        // The samples of all channels are interleaved in one list, so the count is divided by the
        // channels before the rate.
        const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        EXPECT_EQ(w.samples, sound::Library().Get(e.name)->samples) << "the game's own samples";

        double sum = 0;
        int peak = 0, atFullScale = 0;
        for (std::int16_t s : w.samples) {
            sum += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Both ends count as full scale, including -32767, one step short of the lowest 16-bit
            // value.
            atFullScale += s >= 32767 || s <= -32767;
        }
        EXPECT_GT(std::sqrt(sum / static_cast<double>(w.samples.size())) / 32768, 0.02) << "silent";
        EXPECT_EQ(atFullScale, 0) << "clipped";
        // The limit is about 32439, so a sound can pass the full-scale check and still fail here
        // for being too close to it.
        EXPECT_LT(peak, 32767 * 0.99) << "no headroom";
    }

    // The index names every file once, with its length.
    std::ifstream index(dir / "index.txt");
    // Lines starting with # are remarks and blank lines are skipped; what remains must be one line
    // per sound.
    int lines = 0;
    for (std::string line; std::getline(index, line);)
        if (!line.empty() && line[0] != '#') ++lines;
    EXPECT_EQ(lines, static_cast<int>(std::size(sounds)));
    // The sheet folder sits inside the fresh one, so removing the parent clears both.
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
