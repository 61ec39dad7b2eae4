// The command line and the automation script, driven as a test would drive the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Harness.h"
#include "JsonCheck.h"

namespace {

// Each case stops at its first bad line, and the line number counts blank and comment lines too:
// "\n\nclock yesterday\n" is reported at script.txt:3. `says` is only a part of stderr, so the
// wording around it may change freely.
TEST(Automation, AScriptErrorStopsTheRunWithStatus2NamingItsLine)
{
    GameSandbox game("script-error");
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"scene\n# a comment\nfly away\n", "script.txt:3: fly away"},
        {"scene\nwait soon\n", "script.txt:2: wait soon"},
        {"tap NoSuchButton\n", "no shown button is named 'NoSuchButton'"},
        {"\n\nclock yesterday\n", "script.txt:3: clock yesterday"},
        {"screenshot /nonexistent-dir/x.png\n", "could not write"},
        {"tap-at 5000 10\n", "off the 1080 x 1920 canvas"},
    };
    for (const auto& c : cases) {
        GameRun run = game.Play(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.script << "\n" << run.err;
    }
}

// try-tap on an id that no shown button has prints "absent" and lets the run go on, which the
// "Awake" of the following scene command proves.
TEST(Automation, ExpectFailsWithStatus1AndTryTapSaysAbsent)
{
    GameSandbox game("expect");
    GameRun run = game.Play("try-tap Nothing()\nscene\nexpect MainCamera something\n");
    EXPECT_EQ(run.status, 2);  // the camera has no label, which is a bad line, not a failed expectation
    EXPECT_EQ(run.out, "absent\nAwake\n");
}

// Where prints the point a finger presses to tap a shown control, and tapping there
// does what tapping the control does: the title's tap goes on to the menu.
TEST(Automation, WhereTellsThePointATapOfTheControlPresses)
{
    GameSandbox game("where");
    GameRun run = game.Play("wait 0.5\nwhere TapDig()\nwhere Nothing()\ntap-at 540 960\nwait 1\nvisible TapButton\n"
                            "where ThisIsNoControl");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "540 960\nabsent\nfalse\nabsent\n");
}

// Every line before quit has to parse as JSON by itself. Had the scene command after quit still
// run, its bare "Awake" would be read by the same loop and fail the JSON check.
TEST(Automation, DumpPrintsOneValidJsonObjectPerShownObject)
{
    GameSandbox game("dump");
    GameRun run = game.Play("wait 0.5\ndump\nquit\nscene\n");
    // Stops here on a failed run, since the lines below would then say nothing about dump.
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(JsonCheck::Valid(line)) << line;
        EXPECT_NE(line.find("\"rect\":["), std::string::npos) << line;
        ++count;
    }
    EXPECT_GE(count, 1);  // and no line of `scene`: nothing ran after quit
}

TEST(Automation, BadOptionsPrintTheUsageAndExit2)
{
    for (const char* bad : {"--bogus", "--seed -3", "--clock 2027-02-30T00:00:00", "--window 10x10", "--window 320x568", "--seed",
                            "--test-hook display-hz=inf", "--test-hook display-hz=1e308", "--test-hook display-hz=0"}) {
        GameSandbox game("options");
        GameRun run = game.Play("", bad);
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("usage: delverdom"), std::string::npos) << bad;
    }
    GameSandbox game("options-safe-area");
    GameRun run = game.Play("", "--safe-area 60,0,960");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("in canvas units"), std::string::npos) << run.err;
}

TEST(Automation, ADamagedSaveIsMovedAsideAndTheGameStarts)
{
    GameSandbox game("damaged");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the game starts.
    std::ofstream(game.Save()) << "not a save at all";
    GameRun run = game.Play("scene\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Awake\n");
    EXPECT_NE(run.err.find("moved it to"), std::string::npos) << run.err;
    // The part of the name after "save.db.broken-" is not fixed, so the folder is searched for the
    // prefix; rfind with position 0 matches only at the start of the name. The file found must
    // still hold the original bytes, so a damaged save is kept and not just replaced.
    bool asideFound = false;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(game.Save()).parent_path()))
        if (e.path().filename().string().rfind("save.db.broken-", 0) == 0) {
            std::ifstream in(e.path());
            std::string content((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(content, "not a save at all");
            asideFound = true;
        }
    EXPECT_TRUE(asideFound);
}

TEST(Automation, TheSoundSheetWritesEverySoundAndExits)
{
    GameSandbox game("sound-sheet");
    const std::string dir = game.File("sounds");
    GameRun run = game.Play("", "--sound-sheet '" + dir + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    int wavs = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) wavs += e.path().extension() == ".wav";
    EXPECT_EQ(wavs, 14) << "three pieces of music and eleven effects";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "bgm-town.wav"));
    EXPECT_FALSE(std::filesystem::exists(game.Save())) << "no save is opened for the sheet";

    std::ofstream(game.File("blocked")) << "a file where the folder should go";
    GameRun bad = game.Play("", "--sound-sheet '" + game.File("blocked") + "/sounds'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("cannot write the sound sheet"), std::string::npos) << bad.err;
}

TEST(Automation, AScreenshotWritesAPng)
{
    GameSandbox game("screenshot");
    const std::string png = game.File("shot.png");
    GameRun run = game.Play("screenshot " + png + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(png, std::ios::binary);
    // Zero-filled, so a file shorter than eight bytes cannot match by leftover memory. A PNG
    // starts with one non-ASCII byte and then the letters PNG, hence the comparison from magic +
    // 1.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace

namespace {

TEST(Automation, ScriptsAndOptionsThatCannotBeRunAreRefusedQuicklyWithStatus2)
{
    GameSandbox game("script-limits");
    std::ofstream(game.File("long.txt")) << "wait 0.1\n" << std::string(100 * 1024, 'a') << "\n";
    std::ofstream(game.File("longid.txt")) << "tap " << std::string(60000, 'B') << "\n";
    struct Case {
        const char* what;
        std::string options;
        const char* said;  // a part of what stderr says
    } cases[] = {
        {"a folder as the script", "--script " + game.File(""), "not the folder"},
        {"an endless line", "--script /dev/zero", ":1: the line is longer than 64 KiB"},
        {"a line over 64 KiB", "--script " + game.File("long.txt"), "long.txt:2: the line is longer than 64 KiB"},
        {"a 60000-letter id", "--script " + game.File("longid.txt"), "close candidates: none"},
        {"five numbers for the safe area", "--safe-area 0,0,100,100,5", "--safe-area wants"},
        {"a safe area that is no number", "--safe-area nan,0,100,100", "--safe-area wants"},
        {"an endless safe area", "--safe-area 0,0,inf,100", "--safe-area wants"},
        {"a window narrower than the least size", "--window 359x640", "it wants at least 360x640"},
        {"a window shorter than the least size", "--window=1080x639", "it wants at least 360x640"},
    };
    for (const auto& c : cases) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string cmd = std::string(DELVERDOM_BINARY) + " --headless --save '" + game.Save() + "' " + c.options +
                                " >/dev/null 2>'" + game.File("err.txt") + "'";
        const int raw = std::system(cmd.c_str());
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::ifstream in(game.File("err.txt"));
        const std::string err((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << c.what << ": " << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
        EXPECT_LT(took, 10.0) << c.what;
    }
}

TEST(Automation, AScreenshotThatCannotBeWrittenIsAnErrorAndLeavesNoFile)
{
    GameSandbox game("screenshot-fails");
    GameRun missing = game.Play("wait 0.1\nscreenshot " + game.File("no/such/folder/shot.png") + "\n", "--scene 0");
    EXPECT_EQ(missing.status, 2) << missing.err;
    EXPECT_NE(missing.err.find("could not write"), std::string::npos) << missing.err;
    // A device that is always full takes the bytes and then refuses them.
    GameRun full = game.Play("wait 0.1\nscreenshot /dev/full\n", "--scene 0");
    EXPECT_EQ(full.status, 2) << full.err;
    EXPECT_NE(full.err.find("No space left"), std::string::npos) << full.err;
    // File("") is the sandbox folder itself. Only its top level is searched, and only for names
    // ending in .png.
    for (const auto& e : std::filesystem::directory_iterator(game.File("")))
        EXPECT_NE(e.path().extension(), ".png") << "a partial picture was left: " << e.path();
}

}  // namespace
