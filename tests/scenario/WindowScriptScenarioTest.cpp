// A script played in a window (off screen, through SDL's dummy video driver): it
// goes into the window's own loop in real time, as a player's taps would, instead of
// stepping frames as fast as it can as a headless run does.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "Harness.h"

namespace {

TEST(WindowScriptScenario, AScriptInAWindowPlaysInRealTimeThroughTheWindowsLoop)
{
    GameSandbox game("window-script");
    ASSERT_TRUE(game.Prepare(SettledPlayer({{"FirstPlant2", 1}})));
    std::ofstream(game.File("script.txt")) << "wait 1\ntap ChoiceUI(3)\nwait 0.5\ntap OpneItemBox()\nwait 0.1\n"
                                              "visible ItemBox\nquit\n";
    // Its own config folder: the window size is the one asked for, nothing remembered.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" + game.File("config") +
                            "' " + DELVERDOM_BINARY + " --window 540x960 --scene 1 --seed 1 --clock "
                            "2027-01-01T10:00:00 --save '" + game.Save() + "' --script '" + game.File("script.txt") +
                            "' 2>'" + game.File("stderr.txt") + "'";
    const auto started = std::chrono::steady_clock::now();
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buf;
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), n);
    const int raw = pclose(pipe);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << out;
    EXPECT_EQ(out, "true\n");
    EXPECT_GE(seconds, 1.6) << "the waits took real time";
}

}  // namespace
