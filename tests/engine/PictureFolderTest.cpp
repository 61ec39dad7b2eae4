// Pictures made at build time: the folder the bake writes gives back each picture
// exactly as painted, refuses a picture whose registered size has changed since,
// and a folder without a readable index is told, not half used.
#include "engine/pictures/PictureFolder.h"
#include "engine/pictures/PictureQuality.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Registers the same five small pictures for each test but leaves the directory absent, so a test
// bakes into it or creates it first. The fixture is built anew for each test, so pictures that one
// test adds are not seen by another.
struct Folder : testing::Test {
    fs::path dir;
    eng::Pictures pictures;
    void SetUp() override
    {
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("delverdom-pictures-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        // An interrupted run may have left a folder of this name, and an old index in it would
        // spoil the test that expects none.
        fs::remove_all(dir);
        pictures.AddDrawn("ring", 40, 24, [](eng::PixelCanvas& c) {
            c.FillCircle({20, 12}, 10, eng::Color::Rgb255(30, 160, 220, 200));
        });
        pictures.AddDrawn("block/3", 16, 16, [](eng::PixelCanvas& c) { c.FillRect({2, 2, 12, 12}, eng::Color{1, 0.5f, 0, 1}); });
        // Each way a picture is packed: few colours with see-through ones (above), few
        // and opaque, many and opaque, many with every kind of alpha.
        pictures.AddDrawn("stone", 12, 10, [](eng::PixelCanvas& c) {
            c.FillRect({0, 0, 12, 10}, eng::Color::Rgb255(90, 80, 70));
            c.FillRect({3, 3, 4, 4}, eng::Color::Rgb255(140, 130, 120));
        });
        pictures.AddDrawn("sky", 40, 30, [](eng::PixelCanvas& c) {
            // Red follows x and green follows y, so all 1200 pixels differ in colour, and blue
            // stays between 187 and 255.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) c.Set(x, y, eng::Color::Rgb255(x * 6, y * 8, 255 - x - y));
        });
        pictures.AddDrawn("mist", 40, 30, [](eng::PixelCanvas& c) {
            // Alpha starts at 0, reaches 255 at (36, 1) and wraps to 0 again at (34, 6), where 34
            // * 7 + 6 * 3 is 256.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) c.Set(x, y, eng::Color::Rgb255(x * 6, 100, y * 8, (x * 7 + y * 3) % 256));
        });
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Folder, GivesBackEveryPictureAsPaintedAndOnlyAtItsRegisteredSize)
{
    std::string error;
    ASSERT_TRUE(eng::BakePictures(pictures, nullptr, dir.string(), 2, error)) << error;
    eng::PictureFolder folder;
    ASSERT_TRUE(folder.Open(dir.string(), error)) << error;
    EXPECT_EQ(folder.Size(), pictures.Names().size());
    for (const std::string& name : pictures.Names()) {
        const eng::PictureSource& src = *pictures.Find(name);
        ASSERT_TRUE(folder.Holds(name, src.width, src.height)) << name;
        eng::PictureImage painted, read;
        // The picture is painted afresh as the reference, so a painter must give the same pixels
        // each time it runs.
        ASSERT_TRUE(eng::MakePicture(src, nullptr, painted, error)) << error;
        ASSERT_TRUE(folder.Read(name, read, error)) << error;
        EXPECT_EQ(read.width, painted.width);
        EXPECT_EQ(read.height, painted.height);
        EXPECT_EQ(read.rgba, painted.rgba) << name << " comes back byte for byte";
    }
    EXPECT_FALSE(folder.Holds("ring", 41, 24)) << "a painter that changed size is painted, not read";
    EXPECT_FALSE(folder.Holds("nothing", 40, 24));
}

TEST_F(Folder, AScaledFolderHoldsTheRegisteredSizesAndGivesBackTheScaledPainting)
{
    std::string error;
    // A scale above 1 is refused, and the error has to name the scale as the cause.
    EXPECT_FALSE(eng::BakePictures(pictures, nullptr, dir.string(), 1, error, 1.5f));
    EXPECT_NE(error.find("scale"), std::string::npos) << error;
    ASSERT_TRUE(eng::BakePictures(pictures, nullptr, dir.string(), 2, error, 0.5f)) << error;
    eng::PictureFolder folder;
    ASSERT_TRUE(folder.Open(dir.string(), error)) << error;
    for (const std::string& name : pictures.Names()) {
        const eng::PictureSource& src = *pictures.Find(name);
        EXPECT_TRUE(folder.Holds(name, src.width, src.height)) << name << " is found at its registered size";
        eng::PictureImage painted, read;
        ASSERT_TRUE(eng::MakePicture(src, nullptr, painted, error)) << error;
        ASSERT_TRUE(folder.Read(name, read, error)) << error;
        // Every registered size here is even, so halving drops nothing: ring becomes 20 x 12 and
        // stone 6 x 5. The byte comparison below also ties the bake to the same scaling as
        // ScaleImage.
        const eng::PictureImage half = eng::ScaleImage(painted, src.width / 2, src.height / 2);
        EXPECT_EQ(read.width, half.width) << name;
        EXPECT_EQ(read.height, half.height) << name;
        EXPECT_EQ(read.rgba, half.rgba) << name;
    }
}

TEST_F(Folder, TheScaleChosenIsTheSmallestHoldingTheScreensPixelsAmongThosePresent)
{
    std::string error;
    // The build's three scales, then the part of them a download may carry.
    const struct {
        std::vector<float> baked;
        // The pick is the smallest scale not below the drawn one, with a little slack: 0.5001
        // still takes 0.5, but 0.54 moves up to 0.75, or to 1 where 0.75 is absent. Above the
        // largest scale present, the largest is used, so 1.08 takes 0.5 when that is all there is.
        std::vector<std::pair<float, float>> picks;  // canvas drawn at -> scale read
    } cases[] = {
        {{1, 0.75f, 0.5f}, {{0.3f, 0.5f}, {0.5f, 0.5f}, {0.5001f, 0.5f}, {0.54f, 0.75f}, {0.75f, 0.75f}, {0.8f, 1}, {1, 1}, {1.08f, 1}}},
        {{1, 0.5f}, {{0.36f, 0.5f}, {0.54f, 1}, {1.5f, 1}}},
        {{0.5f}, {{0.2f, 0.5f}, {1.08f, 0.5f}}},
    };
    for (const auto& c : cases) {
        // A 0.75 folder left from the first case could be picked for 0.54 in the second, where 1
        // is expected.
        fs::remove_all(dir);
        ASSERT_TRUE(eng::BakePictureScales(pictures, nullptr, dir.string(), 2, c.baked, error)) << error;
        fs::create_directories(dir / "notes");  // not a scale: passed over
        eng::PictureScales scales;
        ASSERT_TRUE(scales.Open(dir.string(), error)) << error;
        // The scales were baked from large to small, but they are reported in rising order.
        std::vector<float> sorted = c.baked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(scales.Scales(), sorted);
        for (const auto& [drawn, want] : c.picks) {
            // 1, 0.75 and 0.5 are exact in a float, so plain equality is enough.
            EXPECT_EQ(scales.ScaleFor(drawn), want) << "drawn at " << drawn;
            ASSERT_NE(scales.For(drawn), nullptr);
            EXPECT_EQ(fs::path(scales.For(drawn)->Dir()).filename(), eng::PictureScales::FolderName(want));
        }
        // Each folder holds every picture, read back at its scale's size.
        for (float s : c.baked) {
            const eng::PictureFolder& folder = *scales.For(s);
            EXPECT_EQ(folder.Size(), pictures.Names().size());
            for (const std::string& name : pictures.Names()) {
                const eng::PictureSource& src = *pictures.Find(name);
                eng::PictureImage read;
                ASSERT_TRUE(folder.Read(name, read, error)) << error;
                // Sizes round to the nearest pixel, halves away from zero, and never drop below 1.
                // Stone, 12 x 10, becomes 9 x 8 at 0.75, since 7.5 goes up. The 1L matches the
                // long that lround returns, as std::max needs both arguments of one type.
                EXPECT_EQ(read.width, std::max(1L, std::lround(src.width * s))) << name << " at " << s;
                EXPECT_EQ(read.height, std::max(1L, std::lround(src.height * s))) << name << " at " << s;
            }
        }
    }
    // A root baked at one scale, as before: that one folder, whatever the screen.
    fs::remove_all(dir);
    ASSERT_TRUE(eng::BakePictures(pictures, nullptr, dir.string(), 1, error, 0.5f)) << error;
    eng::PictureScales flat;
    ASSERT_TRUE(flat.Open(dir.string(), error)) << error;
    ASSERT_EQ(flat.Scales().size(), 1u);
    // These are pointers, so equality means the very same folder object serves both screens.
    EXPECT_EQ(flat.For(0.3f), flat.For(2.f));
    EXPECT_TRUE(flat.For(1)->Holds("ring", 40, 24));
    // Nothing there at all: told, not opened.
    fs::remove_all(dir);
    // A directory named like a scale but without an index in it does not count as one.
    fs::create_directories(dir / "0.5");
    eng::PictureScales none;
    EXPECT_FALSE(none.Open(dir.string(), error));
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(none.For(1), nullptr);
}

TEST_F(Folder, APainterlySceneIsStoredLossyWithinTheFloorAndTheRestExactly)
{
    // A scene of soft light and grain, as the game's backgrounds are; and a flat one,
    // which a lossless file holds in fewer bytes.
    pictures.AddDrawn("scene", 320, 240, [](eng::PixelCanvas& c) {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                // Unsigned arithmetic wraps in a defined way, so a pixel gets the same grain at
                // every painting. The test relies on this when it paints the scene again to
                // measure what storing it lost.
                std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
                h ^= h >> 13;
                h *= 0x5bd1e995u;
                h ^= h >> 15;
                // The grain runs from -2 to 2, and the colours built on it stay within 58 to 201,
                // so none is clipped.
                const int grain = static_cast<int>(h % 5) - 2;
                c.Set(x, y, eng::Color::Rgb255(120 + x / 4 + grain, 80 + y / 3 + grain, 60 + grain));
            }
    }, eng::PictureStore::Painterly);
    // Marked Painterly too, yet it is expected in the exact branch below: the mark permits lossy
    // storing but does not force it.
    pictures.AddDrawn("plain", 64, 64, [](eng::PixelCanvas& c) { c.FillRect({0, 0, 64, 64}, eng::Color{0.2f, 0.3f, 0.4f, 1}); },
                      eng::PictureStore::Painterly);
    // What an older bake stored in another format, in the folder baked over.
    fs::create_directories(dir);
    // Sorted by name, scene comes fifth, after block/3, mist, plain and ring, which is 0004
    // counted from zero. This stale file has the scene's number with another ending, while 0999 is
    // a number no picture here reaches. Each temporary stream closes at the end of its statement,
    // so both files are complete before the bake.
    std::ofstream(dir / "0004.png") << "stale";
    std::ofstream(dir / "0999.webp") << "stale";
    std::string error;
    std::vector<eng::BakedPicture> report;
    ASSERT_TRUE(eng::BakePictures(pictures, nullptr, dir.string(), 2, error, 1, &report)) << error;
    eng::PictureFolder folder;
    ASSERT_TRUE(folder.Open(dir.string(), error)) << error;
    for (const eng::BakedPicture& b : report) {
        SCOPED_TRACE(b.name);
        eng::PictureImage painted, read;
        ASSERT_TRUE(eng::MakePicture(*pictures.Find(b.name), nullptr, painted, error)) << error;
        ASSERT_TRUE(folder.Read(b.name, read, error)) << error;
        const eng::PictureDifference d = eng::ComparePictures(painted, read);
        if (b.name == "scene") {
            EXPECT_EQ(b.file, "0004.webp");
            EXPECT_GT(b.quality, 0) << "stored lossy";
            EXPECT_LT(b.bytes, b.exactBytes / 2) << "where it pays";
            EXPECT_GE(d.psnr, eng::kLossyPsnrFloor);
            EXPECT_GE(d.ssim, eng::kLossySsimFloor);
            // Identical pictures give an infinite psnr, as the other branch checks, so this upper
            // bound shows that the file really lost something. The floors alone would also pass
            // for an exact copy.
            EXPECT_LT(d.psnr, 99);
            EXPECT_NEAR(d.psnr, b.difference.psnr, 1e-9) << "the report tells the difference the player gets";
        } else {
            EXPECT_EQ(b.quality, 0);
            EXPECT_EQ(read.rgba, painted.rgba) << "exact, byte for byte";
            // The mean squared error is zero for equal pictures, and psnr divides by it.
            EXPECT_TRUE(std::isinf(d.psnr));
            EXPECT_DOUBLE_EQ(d.ssim, 1);
        }
        EXPECT_EQ(b.bytes, fs::file_size(dir / b.file));
    }
    // The two stale files would be caught here. The index itself is not in the report, so it is
    // let through by name.
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string file;
        const std::string name = entry.path().filename().string();
        bool named = name == "index.txt";
        for (const eng::BakedPicture& b : report) named = named || b.file == name;
        EXPECT_TRUE(named) << name << " is a file the index names";
    }
}

TEST_F(Folder, AMissingOrBrokenIndexIsToldAndNothingIsRead)
{
    eng::PictureFolder folder;
    std::string error;
    // SetUp removed the directory, so here even the folder is missing, not just its index.
    EXPECT_FALSE(folder.Open(dir.string(), error));
    EXPECT_NE(error.find("no picture index"), std::string::npos) << error;
    fs::create_directories(dir);
    // The first line is well formed, with width, height, file and name parted by tabs. The second
    // one spoils the whole index, so the good entry is not kept either.
    std::ofstream(dir / "index.txt") << "40\t24\t0000.png\tring\nnot a line\n";
    EXPECT_FALSE(folder.Open(dir.string(), error));
    EXPECT_NE(error.find("broken line"), std::string::npos) << error;
    EXPECT_FALSE(folder.IsOpen());
    // A file gone from a good index: that one picture cannot be read, and says why.
    std::ofstream(dir / "index.txt") << "40\t24\t0000.png\tring\n";
    // The same object opens after two failures. Opening succeeds although 0000.png was never
    // written, so a missing picture file only shows when that picture is read.
    ASSERT_TRUE(folder.Open(dir.string(), error)) << error;
    eng::PictureImage img;
    EXPECT_FALSE(folder.Read("ring", img, error));
    EXPECT_NE(error.find("0000.png"), std::string::npos) << error;
}

}  // namespace
