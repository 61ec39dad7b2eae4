#include "engine/WindowConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The directory lives as long as the object, so it is removed with its contents even when a failed
// ASSERT leaves the test early.
struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "delverdom-window-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(WindowConfig, ThePlacementComesBackAsItWasWritten)
{
    TempDir dir;
    // The subdirectory does not exist yet, so saving has to create it.
    const std::string file = (dir.path / "delverdom" / "window.conf").string();
    EXPECT_FALSE(eng::LoadWindowPlacement(file));  // none yet: quietly the default
    for (const eng::WindowPlacement& p : {eng::WindowPlacement{600, 1066, 30, -12, true},
                                          eng::WindowPlacement{540, 960, std::nullopt, std::nullopt, false}}) {
        ASSERT_TRUE(eng::SaveWindowPlacement(file, p));
        EXPECT_EQ(eng::LoadWindowPlacement(file), p);
    }
}

TEST(WindowConfig, ADamagedFileIsIgnoredWithALogLine)
{
    TempDir dir;
    const std::string file = (dir.path / "window.conf").string();
    // In turn: not a number, no height, too small, x without y, binary bytes, x and then y at the
    // limits of int, and a width too large for int.
    for (const char* text : {"width=abc\nheight=960\n", "width=540\n", "width=5\nheight=9\n",
                             "width=540\nheight=960\nx=10\n", "\x01\x02garbage",
                             "width=540\nheight=960\nx=2147483647\ny=0\n", "width=540\nheight=960\nx=0\ny=-2147483648\n",
                             "width=99999999999\nheight=960\n"}) {
        std::ofstream(file, std::ios::trunc) << text;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(eng::LoadWindowPlacement(file)) << text;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("ignoring the window settings in " + file), std::string::npos) << err;
    }
}

TEST(WindowConfig, TheDefaultSizeIsPortraitAndFitsTheUsableArea)
{
    // The expected sizes follow 92% of the usable height, and 9/16 of that as width, both cut to
    // whole pixels: 1040 gives 956 and 537. In the narrow case the width of 500 gives the height,
    // 888.
    struct Case {
        int w, h;
        eng::Size size;
    } cases[] = {
        {1920, 1040, {537, 956}},   // a 1080p desktop less its panel
        {3840, 2100, {1086, 1932}},
        {1280, 760, {393, 699}},
        {1366, 690, {360, 640}},    // the least readable size still fits
        {800, 600, {310, 552}},     // a screen smaller than that gets what fits
        {500, 2000, {500, 888}},    // a narrow screen: the width decides
    };
    for (const Case& c : cases) {
        const eng::Size s = eng::FitPortrait(c.w, c.h);
        EXPECT_EQ(s.width, c.size.width) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.size.height) << c.w << "x" << c.h;
        EXPECT_LE(s.height, c.h);
        EXPECT_LE(s.width, c.w);
    }
}

TEST(WindowConfig, AnAskedSizeTheScreenCannotHoldIsFittedInItsOwnProportions)
{
    struct Case {
        const char* what;
        eng::Size asked;
        int w, h;
        eng::Size size;
    } cases[] = {
        {"fits: as asked", {540, 960}, 1920, 1040, {540, 960}},
        {"landscape fits too", {1600, 900}, 1920, 1040, {1600, 900}},
        {"too tall", {1080, 1920}, 1920, 1040, {585, 1040}},
        {"too wide and tall", {8000, 8000}, 1920, 1040, {1040, 1040}},
        {"too wide", {4000, 700}, 1920, 1040, {1920, 640}},  // never below the least height
        {"a screen below the least size", {1080, 1920}, 320, 500, {281, 500}},
    };
    for (const Case& c : cases) {
        const eng::Size s = eng::FitAsked(c.asked, c.w, c.h);
        EXPECT_EQ(s.width, c.size.width) << c.what;
        EXPECT_EQ(s.height, c.size.height) << c.what;
    }
}

}  // namespace

TEST(WindowConfig, SpacesAndLineEndsOfAnotherSystemAreRead)
{
    TempDir dir;
    const std::string file = (dir.path / "window.conf").string();
    // Binary mode keeps the carriage returns exactly as written on every platform.
    std::ofstream(file, std::ios::binary) << "width = 600\r\n  height=1066 \r\nx =30\r\ny= -12\r\n\r\nfullscreen=1\r\n";
    EXPECT_EQ(eng::LoadWindowPlacement(file), (eng::WindowPlacement{600, 1066, 30, -12, true}));
}

TEST(WindowConfig, OnlyASmallRegularFileIsReadNeverAPipeADeviceOrAHugeFile)
{
    TempDir dir;
    const std::string fifo = (dir.path / "fifo.conf").string(), big = (dir.path / "big.conf").string();
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    {
        std::ofstream out(big);
        out << "width=540\nheight=960\n";
        // Each line is 16 bytes, so the loop adds 10 MiB. The valid settings stand in front, which
        // leaves the size as the only reason to refuse the file.
        for (int i = 0; i < 10 * 1024 * 1024 / 16; ++i) out << "# padding line.\n";
    }
    for (const std::string& file : {fifo, std::string("/dev/zero"), big}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(eng::LoadWindowPlacement(file)) << file;  // and it returns at once
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("ignoring the window settings in " + file), std::string::npos) << err;
    }
}
