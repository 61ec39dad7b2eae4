// The game at a desk, played headless: the same game whatever the display's rate,
// the keyboard's answers (Esc, Enter, M, F12), and the command line's conventions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Harness.h"

namespace {

// With seed and clock fixed, the display rate is the only thing that differs between the roulette
// runs.
const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// A save with one pickaxe, number 0. Its kind, upk_0, is left out, and a missing pickaxe value
// loads as 0.
std::map<std::string, int> Settled()
{
    return {{"FirstAwakeFlag", 1}, {"FirstAwakeMain", 1}, {"FirstPlant1", 1}, {"FirstPlant5", 1},
            {"u_update_time", 1},  {"u_item_0", 9000},    {"u_ticket", 300},  {"upc_", 1},
            {"upp_0", 3},          {"upq_0", 150},        {"upn_0", 30},      {"upd_0", 30},
            {"upmd_0", 30},        {"u_minigame_ticket", 3}};
}

// Sets an environment variable for the games this test starts, and puts it back.
struct Env {
    std::string name;
    std::string old;
    // Tells a variable that was unset from one that was set but empty, so the destructor can
    // remove the first and restore the second.
    bool had;
    Env(std::string n, const std::string& value) : name(std::move(n))
    {
        const char* v = std::getenv(name.c_str());
        had = v != nullptr;
        // Copied before setenv runs, because the text getenv points to may change or go away once
        // the variable is set.
        if (had) old = v;
        // The last argument makes setenv replace an existing value; with 0 the tester's own value
        // would stay.
        setenv(name.c_str(), value.c_str(), 1);
    }
    // Runs at the end of the scope, also when a failed ASSERT leaves the test early, so later
    // tests in this process see the old environment.
    ~Env()
    {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// The first run, without the display-hz hook, sets the reference; the other four must match its
// output and its saved values exactly. One dump catches the wheel while it turns and the other
// after it has had 8 seconds to stop, so a difference shows in the motion as well as in the
// result.
TEST(DeskScenario, TheRouletteSpinsAndPaysAlikeAtEveryDisplayRate)
{
    // The wheel turns a little every step of game time; on a fast display it used to
    // turn once per drawn frame, and stop somewhere else.
    const std::string script = "wait 0.5\n"
                               "tap ChoiceUI(1)\n"
                               "wait 1\n"
                               "tap CallMinigameButton(true)\n"
                               "wait 0.5\n"
                               "tap StartRoulette()\n"
                               "wait 1.3\n"
                               "dump\n"
                               "tap StopRoulette()\n"
                               "wait 8\n"
                               "dump\n";
    std::string first;
    std::map<std::string, std::string> firstSaved;
    for (const char* hz : {"", "144", "75", "120", "30"}) {
        // Each rate gets a sandbox and a save of its own, so no run starts with what an earlier
        // one won or spent.
        GameSandbox game(std::string("desk-rate-") + hz);
        ASSERT_TRUE(game.Prepare(Settled()));
        // An empty hz adds no option at all; "144" adds " --test-hook display-hz=144".
        GameRun run = game.Play(script, kTown + (*hz ? std::string(" --test-hook display-hz=") + hz : ""));
        ASSERT_EQ(run.status, 0) << hz << ": " << run.err;
        std::map<std::string, std::string> saved;
        for (const char* key : {"u_ticket", "u_item_0", "u_minigame_ticket"}) saved[key] = game.Stored(key);
        // Relies on the dumps printing something: an empty output would leave `first` empty, and
        // the next run would become the reference.
        if (first.empty()) {
            first = run.out;
            firstSaved = saved;
            continue;
        }
        EXPECT_EQ(run.out, first) << "at " << hz << " Hz";
        EXPECT_EQ(saved, firstSaved) << "at " << hz << " Hz";
    }
}

// No save is prepared and no scene is chosen, so the game starts on its title, the place where Esc
// leads to the quit question.
TEST(DeskScenario, EscClosesTheTopmostPanelAndOnTheTitleAsksBeforeQuitting)
{
    GameSandbox game("desk-esc");
    GameRun run = game.Play("tap TapDig()\n"
                            "wait 1\n"
                            "tap CallCredit(true)\n"
                            "wait 0.5\n"
                            "tap CallSetting(1)\n"
                            "key esc\n"
                            "visible Settings\n"
                            "visible Credit\n"
                            "key esc\n"
                            "wait 0.5\n"
                            "visible Credit\n"
                            "key esc\n"
                            "visible QuitDialog\n"
                            "key esc\n"
                            "visible QuitDialog\n"
                            "key esc\n"
                            "key enter\n"
                            "scene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The settings close over the credits, then the credits, then the question is
    // asked, dismissed, asked again and answered: the game ends before "scene".
    EXPECT_EQ(run.out, "false\ntrue\nfalse\ntrue\nfalse\n");
}

TEST(DeskScenario, EnterAnswersADialogAndEscBacksOutOfIt)
{
    GameSandbox game("desk-enter");
    ASSERT_TRUE(game.Prepare(Settled()));
    // Esc in the town with nothing open does nothing; the minigame menu backs out.
    GameRun run = game.Play("wait 0.5\n"
                            "key esc\n"
                            "scene\n"
                            "tap ChoiceUI(1)\n"
                            "wait 1\n"
                            "tap CallMinigameButton(true)\n"
                            "visible MiniGameButtons\n"
                            "key esc\n"
                            "visible MiniGameButtons\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Main\ntrue\nfalse\n");

    // The mine's how-to is answered by Enter, as by its button, and put away by Esc
    // like any other panel.
    for (const char* key : {"enter", "esc"}) {
        GameSandbox fresh(std::string("desk-help-") + key);
        GameRun mine = fresh.Play(std::string("wait 1\nvisible TutorialFalse()\nkey ") + key +
                                      "\nwait 0.5\nvisible TutorialFalse()\n",
                                  "--scene 2 --test-hook stage=3 --seed 1 --clock 2027-01-01T10:00:00");
        ASSERT_EQ(mine.status, 0) << mine.err;
        EXPECT_EQ(mine.out, "true\nfalse\n") << key;
    }
}

TEST(DeskScenario, MMutesAndF12SavesAScreenshotAndBothSaySoOnScreen)
{
    GameSandbox game("desk-keys");
    const std::string home = game.File("home");
    std::filesystem::create_directories(home);
    // Both variables point into the sandbox, so the screenshot lands in its Pictures folder and
    // the tester's own home and configuration stay out of the test.
    Env h("HOME", home);
    Env x("XDG_CONFIG_HOME", home + "/.config");
    // The 3.5 seconds outlast the notice of the second M. The notice seen at the end can therefore
    // only come from F12.
    GameRun run = game.Play("wait 0.2\n"
                            "key m\n"
                            "text DeskNotice\n"
                            "key m\n"
                            "text DeskNotice\n"
                            "wait 3.5\n"
                            "visible DeskNotice\n"
                            "key f12\n"
                            "visible DeskNotice\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = OutputLines(run.out);
    // The text and visible commands print four lines, so a fifth has to come from elsewhere in the
    // run, such as the F12 key. That is why the last answer is read with back() and not by a fixed
    // index.
    ASSERT_GE(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[0], "消音しました（M で戻ります）");
    EXPECT_EQ(lines[1], "音を戻しました");
    EXPECT_EQ(lines[2], "false");
    int shots = 0;
    for (const auto& e : std::filesystem::directory_iterator(home + "/Pictures"))
        shots += e.path().extension() == ".png" && e.path().filename().string().rfind("delverdom-", 0) == 0;
    // Exactly one picture: a single key press must not save two.
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(lines.back(), "true");
}

TEST(DeskScenario, OptionsTakeTheirValueAfterAnEqualsSignAndARelativeXdgFolderIsIgnored)
{
    GameSandbox game("desk-options");
    const std::string home = game.File("home");
    std::filesystem::create_directories(home);
    Env h("HOME", home);
    // The XDG rules call for absolute paths, so this value must be ignored and the default under
    // HOME, .local/share, used instead.
    Env d("XDG_DATA_HOME", "relative/data");
    // No --save is given, because the default place of the save is what is tested. In
    // --test-hook=stage=1 only the first equals sign ends the option's name; the rest, "stage=1",
    // is its value. The script comes from standard input, as "-" asks.
    const std::string cmd = std::string(DELVERDOM_BINARY) +
                            " --headless --seed=3 --clock=2027-01-01T10:00:00 --script=- --test-hook=stage=1 "
                            "<<< 'scene' 2>&1";
    // popen runs sh, which need not know the <<< input, so the command is handed to bash.
    FILE* p = popen(("bash -c \"" + cmd + "\"").c_str(), "r");
    ASSERT_TRUE(p);
    char buf[256] = {};
    std::string out;
    while (fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(pclose(p), 0) << out;
    // stderr is merged into this output, so the exact match also proves that the game printed no
    // warning.
    EXPECT_EQ(out, "Awake\n");
    EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/delverdom/save.db"));
    // A relative path would be resolved in the working directory, which the game inherits from the
    // test.
    EXPECT_FALSE(std::filesystem::exists("relative/data"));
}

}  // namespace
