// The memory soak: the game played headless at full speed, town and mine in turn,
// for as long as DELVERDOM_MEMORY_SOAK says (minutes); the memory it holds at the
// end must be within a few MiB of what it held after the first five minutes.
// Skipped unless the variable is set: an hour's soak is no part of the ordinary run.
//
//   DELVERDOM_MEMORY_SOAK=60 build/scenario_tests --gtest_filter='MemorySoak.*'
//
// DELVERDOM_SOAK_GAME names another build of the game to soak instead of this one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"

extern char** environ;

namespace {

// Resident memory of a process, in MiB, or a negative value once it is gone.
double ResidentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// One round of play: every facility, the pickaxe repaired, then a dig of the first
// mine with every block struck, its finds taken home. Taps that cannot be made (a
// block already broken, a panel not shown) are skipped, so the rounds never stop.
std::string Round()
{
    std::string s;
    for (int facility : {1, 2, 3, 4, 5}) {
        s += "try-tap ChoiceUI(" + std::to_string(facility) + ")\nwait 1\n";
        if (facility == 2)
            s += "try-tap OpneRepairBox()\nwait 0.5\ntry-tap OpnePickaxeInfo(0,2)\nwait 0.1\n"
                 "try-tap RepairButton\nwait 0.1\ntry-tap CloseRepairBox()\nwait 0.1\n";
    }
    s += "try-tap MapInfo[0]/StartDig(1)\nwait 1\ntry-tap TutorialFalse()\nscene\n";
    for (int p = 0; p < 56; ++p) s += "try-tap Block[" + std::to_string(p) + "]\nwait 0.05\n";
    s += "wait 2.5\ntry-tap Finish()\nwait 1.5\ntry-tap BackMain()\nwait 2\n";
    return s;
}

// Writes all of text to fd; false once the game has gone.
bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(MemorySoak, AnHourOfPlayHoldsTheMemoryOfTheFirstFiveMinutes)
{
    const char* minutesText = std::getenv("DELVERDOM_MEMORY_SOAK");
    const double minutes = minutesText ? std::atof(minutesText) : 0;
    if (minutes <= 0) GTEST_SKIP() << "set DELVERDOM_MEMORY_SOAK=MINUTES to soak";
    const char* other = std::getenv("DELVERDOM_SOAK_GAME");
    const std::string binary = other && *other ? other : DELVERDOM_BINARY;
    // The first sample after five minutes, or halfway through a shorter soak.
    const double firstAt = std::min(5.0, minutes / 2) * 60, endAt = minutes * 60;

    GameSandbox game("memory-soak");
    // Lanterns for any number of rounds, a pickaxe that breaks a block at a strike and
    // is repaired every round.
    ASSERT_TRUE(game.Prepare(SettledPlayer({{"u_ticket", 2000000000}, {"upp_0", 5000}, {"upn_0", 1},
                                            {"upd_0", 100000}, {"upmd_0", 100000}, {"RepairNeedGold", 50},
                                            {"FirstPlant2", 1}, {"FirstScrollMake", 1}, {"a_DigCount", 1}})));

    int in[2];
    ASSERT_EQ(pipe(in), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in[0], 0);
    posix_spawn_file_actions_addclose(&files, in[1]);
    posix_spawn_file_actions_addopen(&files, 1, game.File("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, game.File("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args{binary, "--headless", "--save", game.Save(), "--script", "-", "--scene", "1",
                                  "--seed", "1", "--clock", "2027-01-01T10:00:00"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ), 0) << binary;
    posix_spawn_file_actions_destroy(&files);
    close(in[0]);

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const std::string round = Round();
    double first = -1, last = -1;
    double nextReport = 60;
    int rounds = 0;
    bool alive = true;
    while (alive && elapsed() < endAt) {
        alive = WriteAll(in[1], round);
        ++rounds;
        const double t = elapsed();
        if (first < 0 && t >= firstAt) first = ResidentMiB(pid);
        if (t >= nextReport) {
            std::printf("[soak] %5.1f min: %.1f MiB resident, %d rounds asked\n", t / 60, ResidentMiB(pid), rounds);
            std::fflush(stdout);
            nextReport += 60;
        }
    }
    last = ResidentMiB(pid);
    if (alive) WriteAll(in[1], "quit\n");
    close(in[1]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    std::ifstream out(game.File("out.txt"));
    int digs = 0;
    for (std::string line; std::getline(out, line);) digs += line == "Dig";

    std::printf("[soak] %s: %.1f MiB after %.1f min, %.1f MiB after %.1f min, %d digs played\n", binary.c_str(),
                first, firstAt / 60, last, elapsed() / 60, digs);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << std::ifstream(game.File("err.txt")).rdbuf();
    ASSERT_GT(first, 0);
    EXPECT_GT(digs, rounds / 2) << "the rounds stopped reaching the mine";
    EXPECT_LE(last - first, 4.0) << "memory grew from " << first << " MiB to " << last << " MiB";
}

}  // namespace
