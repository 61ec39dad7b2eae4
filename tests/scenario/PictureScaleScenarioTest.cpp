// The pictures the build baked, one folder a scale: every folder holds every
// picture of the index at that scale's size, and a window reads the folder of the
// size it draws the canvas at (a 540 x 960 window the half-size pictures, a
// 1080 x 1920 one the full ones), while its screenshots stay at full size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Harness.h"

namespace {

namespace fs = std::filesystem;

// Two checks meet here: one measures the baked files on disk, the other starts the program and
// reads which folder it says it uses. The picture folders are looked for beside the binary.
// ReadIndex gives the pictures a folder claims to hold, and PictureSize measures the real files,
// so the two can be compared without decoding an image. PlayInWindow supplies the log, and
// PictureSize then measures the screenshot of that run too.
const fs::path kRoot = fs::path(DELVERDOM_BINARY).parent_path() / "pictures";

// One line of an index: the registered size and the file's name inside its scale folder. A width
// of 0 means there is no size to compare with.
struct Entry {
    int width = 0, height = 0;
    std::string file;
};

std::map<std::string, Entry> ReadIndex(const fs::path& dir)
{
    // A missing index gives an empty map, which the caller's check on the number of pictures
    // catches. If a name is repeated, the last line wins.
    std::map<std::string, Entry> out;
    std::ifstream in(dir / "index.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        Entry e;
        std::string name;
        // The name is the rest of the line and may contain spaces: "64 32 a.png big rock" gives
        // the file a.png and the name "big rock". Lines that lack a part are skipped.
        if (f >> e.width >> e.height >> e.file && std::getline(f >> std::ws, name)) out[name] = e;
    }
    return out;
}

// A PNG or WebP file's width and height, from its header; 0 x 0 when it is neither.
std::pair<int, int> PictureSize(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Thirty bytes reach the last size field read below, the three bytes from 27 in the extended
    // WebP header.
    unsigned char head[30] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    auto at = [&](int i, int bytes) {  // little-endian
        // The highest byte is taken first and shifted up, so the bytes 80 02 (hex) give 0x0280 =
        // 640.
        int v = 0;
        for (int k = bytes - 1; k >= 0; --k) v = v << 8 | head[i + k];
        return v;
    };
    if (in.gcount() >= 24 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
        // PNG stores its numbers with the highest byte first, the opposite of WebP, so it needs
        // its own reader.
        auto be = [&](int i) { return int(head[i]) << 24 | int(head[i + 1]) << 16 | int(head[i + 2]) << 8 | head[i + 3]; };
        return {be(16), be(20)};
    }
    if (in.gcount() < 30 || std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head) + 8, 4) != "WEBP")
        return {0, 0};
    // The tag of the first chunk tells which of the three WebP layouts follows, and each keeps its
    // size in a different place.
    const std::string chunk(reinterpret_cast<char*>(head) + 12, 4);
    // The space is part of the tag. Only the low 14 bits are the size; the two above them hold a
    // scaling hint.
    if (chunk == "VP8 ") return {at(26, 2) & 0x3fff, at(28, 2) & 0x3fff};     // lossy
    // Width and height are packed into one number, 14 bits each and stored less one, so a width of
    // 1080 is kept as 1079.
    if (chunk == "VP8L") return {(at(21, 4) & 0x3fff) + 1, (at(21, 4) >> 14 & 0x3fff) + 1};  // lossless
    if (chunk == "VP8X") return {at(24, 3) + 1, at(27, 3) + 1};               // lossy with alpha
    return {0, 0};
}

TEST(PictureScales, EveryScaleFolderHoldsEveryPictureAtItsSize)
{
    const auto full = ReadIndex(kRoot / "1");
    ASSERT_GT(full.size(), 100u) << "the full-size folder " << (kRoot / "1") << " holds the game's pictures";
    for (const auto& [name, f] : full) {
        const auto [w, h] = PictureSize(kRoot / "1" / f.file);
        // Without a registered size it is enough that the header can be read, since an unknown
        // format measures 0.
        if (f.width > 0) EXPECT_EQ(std::make_pair(w, h), std::make_pair(f.width, f.height)) << name << " at full size";
        else EXPECT_GT(w, 0) << name;
    }
    for (const char* scaleName : {"0.75", "0.5"}) {
        SCOPED_TRACE(scaleName);
        // The folder's name is also the factor its pictures were scaled by.
        const double scale = std::stod(scaleName);
        const auto index = ReadIndex(kRoot / scaleName);
        // Equal counts, together with finding each name in the full index below, prove that both
        // folders hold the same set.
        ASSERT_EQ(index.size(), full.size()) << "the same pictures as the full-size folder";
        for (const auto& [name, e] : index) {
            ASSERT_TRUE(full.count(name)) << name;
            const Entry& f = full.at(name);
            EXPECT_EQ(e.width, f.width) << name << ": the index keeps the registered size";
            EXPECT_EQ(e.height, f.height) << name;
            // The full-size file is measured again because its index line may carry no size.
            const auto [fw, fh] = PictureSize(kRoot / "1" / f.file);
            const auto [w, h] = PictureSize(kRoot / scaleName / e.file);
            ASSERT_GT(fw, 0) << name;
            // Halves round up: 101 wide becomes 51 at 0.5, and 75.75 becomes 76 at 0.75.
            EXPECT_EQ(w, std::max(1L, std::lround(fw * scale))) << name << " is stored at its scale's width";
            EXPECT_EQ(h, std::max(1L, std::lround(fh * scale))) << name;
        }
    }
}

// Plays a short script in a window (SDL's dummy video driver: drawn, never shown)
// and returns what the game logged.
std::string PlayInWindow(GameSandbox& box, const std::string& size, const std::string& script)
{
    const std::string scriptPath = box.File("script.txt");
    // The unnamed stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(scriptPath) << script;
    const std::string err = box.File("stderr.txt");
    // The game's own output is dropped and its error stream goes to a file, because that is where
    // the log is read from.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(DELVERDOM_BINARY) +
                            "' --save '" + box.Save() + "' --window " + size + " --log --seed 1 --clock 2027-01-01T10:00:00" +
                            " --script '" + scriptPath + "' >/dev/null 2>'" + err + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PictureScales, AWindowReadsThePicturesOfTheSizeItDrawsAt)
{
    const struct {
        const char* window;
        const char* scale;
    } cases[] = {{"540x960", "0.5"}, {"600x1067", "0.75"}, {"1080x1920", "1"}, {"1200x2000", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        GameSandbox box(std::string("scale-") + c.window);
        ASSERT_TRUE(box.Prepare(SettledPlayer()));
        const std::string shot = box.File("town.png");
        const std::string log = PlayInWindow(box, c.window,
                                             "tap TapDig()\nwait 1\ntap StartGame()\nwait 2\nscreenshot " + shot + "\nquit\n");
        const std::string want = std::string("pictures at scale ") + c.scale + " from " + (kRoot / c.scale).string();
        EXPECT_NE(log.find(want), std::string::npos) << log;
        // The search goes on just past the first report, so a second one, of whatever scale, fails
        // the test.
        EXPECT_EQ(log.find("pictures at scale", log.find(want) + 1), std::string::npos)
            << "one scale for the window's whole run: " << log;
        EXPECT_EQ(PictureSize(shot), std::make_pair(1080, 1920)) << "a screenshot is the canvas at full size";
    }
}

}  // namespace
