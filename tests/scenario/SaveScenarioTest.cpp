// The save file when things go wrong, played against the real game: every action
// that saves several groups reaches the file in one commit; a full disk, a
// read-only file, a lock held by another program, a second game and hand-edited
// values each get a clear word and lose nothing; a kill at any moment leaves the
// save before or after each action, never in between.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"

namespace {

namespace fs = std::filesystem;

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// A settled player with plenty of gold and of the forge's and the workshop's materials.
std::map<std::string, int> Settled(std::map<std::string, int> changes = {})
{
    std::map<std::string, int> keys{
        {"FirstAwakeFlag", 1}, {"FirstAwakeMain", 1}, {"FirstPlant1", 1},      {"FirstPlant5", 1},
        {"FirstPlant2", 1},    {"u_update_time", 1},  {"u_item_0", 9000000},   {"u_ticket", 300},
        {"BlackSmithNeedGold", 300}, {"RepairNeedGold", 50}, {"ScrollNeedGold", 1000}, {"FirstScrollMake", 1},
        {"upc_", 1},           {"upp_0", 3},          {"upq_0", 150},          {"upn_0", 30},
        {"upd_0", 25},         {"upmd_0", 30},        {"u_item_2", 10000},     {"u_item_8", 10000},
        {"u_artifact_13", 1},  {"u_item_13", 10000},  {"u_item_15", 10000},    {"Pickaxe_year", 2000},
        {"Pickaxe_month", 12}, {"Pickaxe_day", 12},   {"Ticket_year", 2000},   {"Ticket_month", 12},
        {"Ticket_day", 12},    {"Ad_year", 2000},     {"Ad_month", 12},        {"Ad_day", 12}};
    for (const auto& [k, v] : changes) keys[k] = v;
    return keys;
}

// Into the blacksmith's forge, ready to choose a kind.
const std::string kOpenForge = "tap ChoiceUI(2)\nwait 0.7\ntap OpneBlackSmith()\nwait 0.5\n";
// A hammer from two irons and a hard wood, up to the tap that forges it.
const std::string kPlaceForge = "tap ChoiceBlackSmithPickaxe(1)\nwait 0.5\n"
                                "tap OpneBlackSmithBox(0)\nwait 0.1\ntap AddMaterial(2,0)\n"
                                "tap OpneBlackSmithBox(1)\nwait 0.1\ntap AddMaterial(2,1)\n"
                                "tap OpneBlackSmithBox(2)\nwait 0.1\ntap AddMaterial(8,2)\nwait 0.1\n";
const std::string kForgeAgain = "tap CloseBlackSmith()\nwait 0.2\ntap OpneBlackSmith()\nwait 0.5\n";

std::string PlaceScroll(int item, int m)
{
    const std::string slot = std::to_string(m);
    return "tap OpneScrollMaterialBox(" + slot + ")\nwait 0.1\ntap AddScrollMaterial(" + std::to_string(item) + "," +
           slot + ")\nwait 0.1\n";
}
// Scroll 0 from two green stones and a paper, up to the tap that writes it.
const std::string kPlaceScroll = "tap OpneScrollRecipe()\nwait 0.1\ntap ChoiceMakeScroll(0)\nwait 0.1\n" +
                                 PlaceScroll(13, 0) + PlaceScroll(13, 1) + PlaceScroll(15, 2);

// What the game's log says about commits, per script line: line number -> committed key lists.
std::map<int, std::vector<std::string>> CommitsByLine(const std::string& err)
{
    std::map<int, std::vector<std::string>> out;
    std::istringstream in(err);
    int line = 0;
    for (std::string s; std::getline(in, s);) {
        if (s.rfind("script:", 0) == 0) line = std::stoi(s.substr(7));
        else if (s.rfind("save store: committed", 0) == 0) out[line].push_back(s);
    }
    return out;
}

int LineOf(const std::string& script, const std::string& text)
{
    std::istringstream in(script);
    int n = 0;
    for (std::string s; std::getline(in, s);) {
        ++n;
        if (s == text) return n;
    }
    return -1;
}

TEST(SaveScenario, EveryActionThatSavesSeveralGroupsIsOneCommit)
{
    struct Case {
        const char* action;
        std::map<std::string, int> keys;  // over Settled()
        std::string before;               // the script up to the action
        std::string tap;                  // the action's line
        std::vector<const char*> written; // keys of different groups the one commit holds
        const char* options = nullptr;
    } cases[] = {
        {"forge", {}, kOpenForge + kPlaceForge, "tap StartBlackSmith()", {"upc_", "u_item_0", "a_BrackSmithCount"}},
        {"repair", {}, "tap ChoiceUI(2)\nwait 0.7\ntap OpneRepairBox()\nwait 0.5\ntap OpnePickaxeInfo(0,2)\nwait 0.1\n",
         "tap RepairButton", {"upd_0", "u_item_0", "a_RipairCount"}},
        {"scroll writing", {}, "tap ChoiceUI(4)\nwait 0.7\n" + kPlaceScroll, "tap StartMakeScroll()",
         {"u_scroll_0", "u_item_0", "a_ScrollCount"}},
        {"pickaxe supply", {}, "tap ChoiceUI(1)\nwait 1\n", "tap StartPickaxeSupport()",
         {"upc_", "u_ticket", "Pickaxe_year"}},
        {"ticket supply", {}, "tap ChoiceUI(1)\nwait 1\n", "tap StartTicketSupport()", {"u_ticket", "Ticket_year"}},
        {"report", {{"u_artifact_0", 1}, {"u_artifact_1", 1}, {"u_artifact_2", 1}, {"u_artifact_3", 1},
                    {"u_artifact_4", 1}, {"u_artifact_5", 1}, {"u_artifact_6", 1}, {"u_artifact_7", 1},
                    {"u_artifact_8", 1}, {"u_artifact_9", 1}},
         "tap ChoiceUI(1)\nwait 1\ntap OpneReport()\n", "tap ReportBlock[0]", {"u_artifact_reward", "u_item_0"}},
        {"first start", {{"FirstAwakeFlag", 0}, {"u_item_0", 0}, {"upc_", 0}}, "", "wait 0.1",
         {"FirstAwakeFlag", "u_item_0", "upc_", "u_scroll_0", "StartTime_year", "SE"}, "--scene 0 --seed 1 --clock 2027-01-01T10:00:00"},
    };
    for (const auto& c : cases) {
        GameSandbox game("one-commit");
        ASSERT_TRUE(game.Prepare(Settled(c.keys))) << c.action;
        const std::string script = c.before + c.tap + "\nwait 0.5\n";
        GameRun run = game.Play(script, std::string(c.options ? c.options : kTown.c_str()) + " --log");
        ASSERT_EQ(run.status, 0) << c.action << "\n" << run.err;
        const auto commits = CommitsByLine(run.err);
        const int line = LineOf(script, c.tap);
        auto it = commits.find(line);
        ASSERT_NE(it, commits.end()) << c.action << ": nothing saved\n" << run.err;
        ASSERT_EQ(it->second.size(), 1u) << c.action << "\n" << run.err;
        for (const char* key : c.written)
            EXPECT_NE((" " + it->second[0] + " ").find(std::string(" ") + key + " "), std::string::npos)
                << c.action << " misses " << key << ": " << it->second[0];
    }
}

TEST(SaveScenario, TheDigsResultIsOneCommitOfItemsAndArtifacts)
{
    GameSandbox game("one-commit-dig");
    ASSERT_TRUE(game.Prepare(Settled({{"upp_0", 5000}, {"upn_0", 1}, {"upd_0", 999}, {"upmd_0", 999}})));
    std::string script = "wait 0.1\ntry-tap TutorialFalse()\n";
    for (int pass = 0; pass < 8; ++pass)
        for (int b = 0; b < 56; ++b) script += "try-tap Block[" + std::to_string(b) + "]\n";
    script += "wait 2.5\ntap Finish()\nwait 0.5\n";
    GameRun run = game.Play(script, "--scene 2 --test-hook stage=1 --seed 1 --clock 2027-01-01T10:00:00 --log");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto commits = CommitsByLine(run.err);
    auto it = commits.find(LineOf(script, "tap Finish()"));
    ASSERT_NE(it, commits.end()) << run.err;
    ASSERT_EQ(it->second.size(), 1u) << run.err;
    EXPECT_NE(it->second[0].find("u_item_0"), std::string::npos) << it->second[0];
    EXPECT_EQ(game.Stored("a_DigCount"), "55");
}

// ---- Running the game as a separate process ---------------------------------------

struct Process {
    pid_t pid = -1;
    int in = -1;   // the game's standard input (its script), or -1
    int out = -1;  // its standard output
};

// Starts argv (through /bin/sh -c when `shell`); stdin is a pipe when `piped`.
Process Start(const std::vector<std::string>& argv, bool piped, const std::string& errFile)
{
    int inPipe[2] = {-1, -1}, outPipe[2];
    if (piped && pipe(inPipe) != 0) return {};
    if (pipe(outPipe) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        if (piped) dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        for (int fd = 3; fd < 256; ++fd) close(fd);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    if (piped) close(inPipe[0]);
    close(outPipe[1]);
    return {pid, piped ? inPipe[1] : -1, outPipe[0]};
}

std::string ReadLineFrom(int fd)
{
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
}

int Wait(pid_t pid)
{
    int raw = 0;
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Game(const GameSandbox& game, const std::string& options)
{
    std::vector<std::string> argv{DELVERDOM_BINARY, "--headless", "--save", game.Save()};
    std::istringstream in(options);
    for (std::string w; in >> w;) argv.push_back(w);
    return argv;
}

// Whether the save's file reads as a sound database another program can open; if not,
// SQLite's own words and what lies beside the file say why.
::testing::AssertionResult Sound(const std::string& path)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string verdict;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rc = SQLITE_OK;
    }
    std::string why;
    if (rc != SQLITE_OK)
        why = "SQLite error " + std::to_string(db ? sqlite3_extended_errcode(db) : rc) + ": " +
              (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    else if (verdict != "ok")
        why = "integrity_check: " + verdict;
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (why.empty()) return ::testing::AssertionSuccess();
    // Bytes 18 and 19 of the header: 1 for a rollback journal, 2 for the write-ahead log.
    const std::string head = Slurp(path).substr(0, 20);
    if (head.size() == 20) why += "; header journal mode " + std::to_string(head[18]) + "/" + std::to_string(head[19]);
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (fs::exists(path + suffix, ec)) why += "; " + fs::path(path + suffix).filename().string() + " " +
                                                  std::to_string(fs::file_size(path + suffix, ec)) + " bytes";
    return ::testing::AssertionFailure() << path << ": " << why;
}

bool AnyBroken(const GameSandbox& game)
{
    for (const auto& e : fs::directory_iterator(fs::path(game.Save()).parent_path()))
        if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}

// Whether this machine lets an unprivileged test mount a small tmpfs of its own.
// DELVERDOM_NO_TMPFS=1 tries the other way on a machine that has both.
bool CanMountTmpfs()
{
    if (const char* no = std::getenv("DELVERDOM_NO_TMPFS"); no && *no == '1') return false;
    static const bool can = std::system("unshare -rm sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs \"$d\"' "
                                        ">/dev/null 2>&1") == 0;
    return can;
}

TEST(SaveScenario, SavingThatFailsIsToldOnScreenAndTheQuitSaysItCouldNotSave)
{
    // A disk that fills up under the game: a small tmpfs of the test's own where the
    // machine allows one, otherwise a file size limit that refuses the file's growth.
    GameSandbox game("disk-full");
    ASSERT_TRUE(game.Prepare(Settled()));
    const std::string script = kOpenForge + kPlaceForge +
                               "tap StartBlackSmith()\nwait 0.2\nvisible SaveIndicator\ntext SaveIndicator\n"
                               "tap CloseBlackSmith()\nwait 0.2\nvisible SaveIndicator\n";
    std::ofstream(game.File("script.txt")) << script;
    const std::string out = game.File("out.txt"), err = game.File("err.txt");
    const std::string play = std::string(DELVERDOM_BINARY) + " --headless --script '" + game.File("script.txt") + "' " + kTown;
    std::string cmd;
    if (CanMountTmpfs()) {
        fs::create_directories(game.File("mnt"));
        std::ofstream(game.File("full.sh"))
            << "m=\"$1\"; save=\"$2\"; shift 2\n"
               "mount -t tmpfs -o size=256k tmpfs \"$m\" || exit 90\n"
               "cp \"$save\" \"$m/save.db\"\n"
               "dd if=/dev/zero of=\"$m/filler\" bs=1k >/dev/null 2>&1\n"
               "\"$@\" --save \"$m/save.db\"; s=$?\n"
               "cp \"$m/save.db\" \"$save.after\"\n"
               "exit $s\n";
        cmd = "unshare -rm sh '" + game.File("full.sh") + "' '" + game.File("mnt") + "' '" + game.Save() + "' " + play;
    } else {
        std::ofstream(game.File("full.sh")) << "save=\"$1\"; limit=\"$2\"; shift 2\n"
                                               "(ulimit -f \"$limit\"; trap '' XFSZ; exec \"$@\" --save \"$save\"); s=$?\n"
                                               "cp \"$save\" \"$save.after\"\n"
                                               "exit $s\n";
        const auto limit = (fs::file_size(game.Save()) + 1023) / 1024;
        cmd = "sh '" + game.File("full.sh") + "' '" + game.Save() + "' " + std::to_string(limit) + " " + play;
    }
    cmd += " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(cmd.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ASSERT_NE(status, 90) << "the tmpfs would not mount";
    const std::string said = Slurp(out), log = Slurp(err);
    EXPECT_EQ(status, 4) << log;  // the quit could not save what the forge made
    EXPECT_EQ(said, "true\nセーブできません。次の操作のときにもう一度保存します。\ntrue\n") << log;
    EXPECT_NE(log.find("セーブできません"), std::string::npos) << log;
    EXPECT_EQ(log.find("will retry"), std::string::npos);
    // The file holds the game as it was before the forge, whole.
    const std::string after = game.Save() + ".after";
    ASSERT_TRUE(Sound(after)) << log;
    GameSandbox reader("disk-full-read");
    fs::copy_file(after, reader.Save());
    EXPECT_EQ(reader.Stored("upc_"), "1");
    EXPECT_EQ(reader.Stored("u_item_0"), "9000000");
    EXPECT_EQ(reader.Stored("a_BrackSmithCount"), "absent");
}

TEST(SaveScenario, AReadOnlySaveIsPlayedFromAndTheFailureToSaveIsTold)
{
    // A folder mounted read-only in a namespace of the test's own, or, for a player
    // who is not root, a file and folder without write permission.
    GameSandbox game("read-only");
    ASSERT_TRUE(game.Prepare(Settled()));
    fs::create_directories(game.File("ro"));
    fs::copy_file(game.Save(), game.File("ro/save.db"));
    const std::string before = Slurp(game.File("ro/save.db"));
    std::ofstream(game.File("script.txt")) << "wait 0.1\ntext GoldText\n" + kOpenForge + kPlaceForge +
                                                  "tap StartBlackSmith()\nwait 0.2\ntext SaveIndicator\n";
    const std::string play = std::string(DELVERDOM_BINARY) + " --headless --script '" + game.File("script.txt") +
                             "' --save '" + game.File("ro/save.db") + "' " + kTown + " >'" + game.File("out.txt") +
                             "' 2>'" + game.File("err.txt") + "'";
    std::string cmd;
    if (CanMountTmpfs()) {
        cmd = "unshare -rm sh -c 'mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" || exit 90; " + play +
              "' sh '" + game.File("ro") + "'";
    } else if (geteuid() != 0) {
        fs::permissions(game.File("ro/save.db"), fs::perms::owner_read);
        fs::permissions(game.File("ro"), fs::perms::owner_read | fs::perms::owner_exec);
        cmd = play;
    } else {
        GTEST_SKIP() << "root without namespaces: nothing here is read-only";
    }
    const int raw = std::system(cmd.c_str());
    fs::permissions(game.File("ro"), fs::perms::owner_all);
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ASSERT_NE(status, 90) << "the bind mount would not go read-only";
    const std::string log = Slurp(game.File("err.txt"));
    EXPECT_EQ(status, 4) << log;
    EXPECT_EQ(Slurp(game.File("out.txt")), "9000000\nセーブできません。次の操作のときにもう一度保存します。\n") << log;
    EXPECT_EQ(Slurp(game.File("ro/save.db")), before);
    EXPECT_FALSE(AnyBroken(game));
}

TEST(SaveScenario, ALockHeldElsewhereIsWaitedForToldAndNeverTakenForDamage)
{
    GameSandbox game("locked");
    ASSERT_TRUE(game.Prepare(Settled()));
    const std::string before = Slurp(game.Save());

    // At the start: another program holds the file's write lock throughout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(game.Save().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto t0 = std::chrono::steady_clock::now();
    GameRun run = game.Play("wait 0.1\n", kTown);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("別のプログラムが使っています"), std::string::npos) << run.err;
    EXPECT_GE(waited, 1.0) << "it waits a little before giving up";
    EXPECT_FALSE(AnyBroken(game));
    EXPECT_EQ(Slurp(game.Save()), before);

    // During play: the lock comes and goes between two forges; the game says so at once,
    // does not freeze, and says when saving works again.
    Process p = Start(Game(game, kTown + " --script -"), true, game.File("err.txt"));
    ASSERT_GT(p.pid, 0);
    auto send = [&](const std::string& text) { ASSERT_EQ(write(p.in, text.data(), text.size()), (ssize_t)text.size()); };
    send(kOpenForge + kPlaceForge + "text GoldText\n");
    EXPECT_EQ(ReadLineFrom(p.out), "9000000");
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto t1 = std::chrono::steady_clock::now();
    send("tap StartBlackSmith()\nwait 0.2\ntext SaveIndicator\n");
    EXPECT_EQ(ReadLineFrom(p.out), "セーブできません。次の操作のときにもう一度保存します。");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count(), 1.0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    send(kForgeAgain + kPlaceForge + "tap StartBlackSmith()\nwait 0.2\ntext SaveIndicator\nwait 4\nvisible SaveIndicator\nquit\n");
    EXPECT_EQ(ReadLineFrom(p.out), "セーブできるようになりました。");
    EXPECT_EQ(ReadLineFrom(p.out), "false");
    close(p.in);
    EXPECT_EQ(Wait(p.pid), 0);
    sqlite3_close(other);
    const std::string log = Slurp(game.File("err.txt"));
    EXPECT_NE(log.find("セーブできるようになりました"), std::string::npos) << log;
    // Both forges reached the file, each whole.
    EXPECT_EQ(game.Stored("a_BrackSmithCount"), "2");
    EXPECT_EQ(game.Stored("upc_"), "3");
    EXPECT_EQ(game.Stored("u_item_0"), "8999400");
    EXPECT_FALSE(AnyBroken(game));
}

TEST(SaveScenario, ASecondGameOnTheSameSaveIsRefusedAndWritesNothing)
{
    GameSandbox game("second-game");
    ASSERT_TRUE(game.Prepare(Settled()));
    Process first = Start(Game(game, kTown + " --script -"), true, game.File("err1.txt"));
    ASSERT_GT(first.pid, 0);
    ASSERT_EQ(write(first.in, "wait 0.1\ntext GoldText\n", 23), 23);
    ASSERT_EQ(ReadLineFrom(first.out), "9000000");

    GameRun second = game.Play(kOpenForge + kPlaceForge + "tap StartBlackSmith()\nwait 0.2\n", kTown);
    EXPECT_EQ(second.status, 3) << second.err;
    EXPECT_NE(second.err.find("すでに起動している地底探訪が使っています"), std::string::npos) << second.err;
    EXPECT_EQ(game.Stored("upc_"), "1");
    EXPECT_EQ(game.Stored("u_item_0"), "9000000");

    ASSERT_EQ(write(first.in, "quit\n", 5), 5);
    close(first.in);
    EXPECT_EQ(Wait(first.pid), 0);
    // A game closed normally leaves the save as one file.
    EXPECT_FALSE(fs::exists(game.Save() + "-wal"));
    EXPECT_FALSE(fs::exists(game.Save() + "-shm"));
}

TEST(SaveScenario, ValuesAHandEditorWroteAreReadWithinWhatTheGameMakes)
{
    GameSandbox game("tampered");
    ASSERT_TRUE(game.Prepare(Settled({{"upc_", 2147483647}, {"u_ticket", -5}, {"upe_0", 20000}, {"u_EXP", 2000000000},
                                      {"upk_0", 9}})));
    {
        // Numbers as any SQLite tool may store them: as text, and as a real beyond an int.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(game.Save().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = '4321' WHERE key = 'u_item_8';"
                                   "INSERT OR REPLACE INTO prefs VALUES('a_DigCount', 1e300);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const auto t0 = std::chrono::steady_clock::now();
    GameRun run = game.Play("text TicketText\ntap ChoiceUI(3)\nwait 0.7\ntap OpneItemBox()\nwait 0.1\n"
                            "text BoxItem[8]/ItemCountText\ntap ChoiceUI(1)\nwait 1\ntap StartPickaxeSupport()\nwait 0.2\n",
                            kTown);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 20.0);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0\n4321\n");
    for (const char* key : {"\"upc_\"", "\"u_ticket\"", "\"upe_0\"", "\"upk_0\""})
        EXPECT_NE(run.err.find(key), std::string::npos) << key << "\n" << run.err;
    // Experience has no bound but the int's: any such total is one play can reach.
    EXPECT_EQ(run.err.find("\"u_EXP\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("'a_DigCount'"), std::string::npos) << run.err;
    // The supply saved the pickaxes and the items: the mended values went with them.
    EXPECT_EQ(game.Stored("upc_"), "2");  // the one pickaxe the save held, and the supply's
    EXPECT_EQ(game.Stored("upk_0"), "2");
    EXPECT_EQ(game.Stored("upe_0"), "0");
    EXPECT_EQ(game.Stored("u_ticket"), "30");
    EXPECT_EQ(game.Stored("u_EXP"), "2000000000");  // no save of experience ran
}

TEST(SaveScenario, SigtermAndSigintEndAHeadlessRunAsACleanQuit)
{
    for (int sig : {SIGTERM, SIGINT}) {
        GameSandbox game("signal");
        ASSERT_TRUE(game.Prepare(Settled()));
        Process p = Start(Game(game, kTown + " --script -"), true, game.File("err.txt"));
        ASSERT_GT(p.pid, 0);
        const std::string text = kOpenForge + kPlaceForge + "tap StartBlackSmith()\nwait 0.2\ntext GoldText\n";
        ASSERT_EQ(write(p.in, text.data(), text.size()), (ssize_t)text.size());
        ASSERT_EQ(ReadLineFrom(p.out), "8999700");
        kill(p.pid, sig);
        EXPECT_EQ(Wait(p.pid), 0) << sig << ": " << Slurp(game.File("err.txt"));
        close(p.in);
        EXPECT_EQ(game.Stored("a_BrackSmithCount"), "1");
        EXPECT_FALSE(fs::exists(game.Save() + "-wal")) << sig;
    }
}

TEST(SaveScenario, AStopAskedWhileTheSaveIsBeingOpenedEndsTheRunCleanly)
{
    // The save is locked by another program, so the game is still opening it (waiting)
    // when the signal comes.
    for (int sig : {SIGTERM, SIGINT}) {
        GameSandbox game("signal-opening");
        ASSERT_TRUE(game.Prepare(Settled()));
        const std::string before = Slurp(game.Save());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(game.Save().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        Process p = Start(Game(game, kTown + " --script -"), true, game.File("err.txt"));
        ASSERT_GT(p.pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(p.pid, sig);
        EXPECT_EQ(Wait(p.pid), 0) << sig << ": " << Slurp(game.File("err.txt"));
        close(p.in);
        close(p.out);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(Slurp(game.Save()), before);
        EXPECT_FALSE(AnyBroken(game));
    }
}

TEST(SaveScenario, AFileSizeLimitIsASaveFailureSaidOnScreen)
{
    GameSandbox game("file-size-limit");
    ASSERT_TRUE(game.Prepare(Settled()));
    const std::string before = Slurp(game.Save());
    std::ofstream(game.File("script.txt")) << kOpenForge + kPlaceForge + "tap StartBlackSmith()\nwait 0.2\ntext SaveIndicator\n";
    // No trap: the limit's signal reaches the game as it would from a shell's ulimit.
    const std::string cmd = "ulimit -f 1; exec " + std::string(DELVERDOM_BINARY) + " --headless --save '" + game.Save() +
                            "' --script '" + game.File("script.txt") + "' " + kTown + " >'" + game.File("out.txt") +
                            "' 2>'" + game.File("err.txt") + "'";
    const int raw = std::system(("sh -c \"" + cmd + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << "the game died of a signal: " << Slurp(game.File("err.txt"));
    EXPECT_EQ(WEXITSTATUS(raw), 4) << Slurp(game.File("err.txt"));
    EXPECT_EQ(Slurp(game.File("out.txt")), "セーブできません。次の操作のときにもう一度保存します。\n");
    EXPECT_EQ(game.Stored("u_item_0"), "9000000");
    EXPECT_FALSE(AnyBroken(game));
}

TEST(SaveScenario, ASaveRemovedOrReplacedUnderTheRunningGameIsASaveFailure)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> pull;
    } cases[] = {
        {"the save folder removed", [](const std::string& folder) { fs::remove_all(folder); }},
        {"the save replaced by another file", [](const std::string& folder) {
             fs::copy_file(folder + "/save.db", folder + "/other.db");
             fs::rename(folder + "/other.db", folder + "/save.db");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSandbox game("pulled");
        ASSERT_TRUE(game.Prepare(Settled()));
        const std::string folder = game.File("saves");
        fs::create_directories(folder);
        fs::copy_file(game.Save(), folder + "/save.db");
        std::vector<std::string> argv{DELVERDOM_BINARY, "--headless", "--save", folder + "/save.db"};
        std::istringstream words(kTown + " --script -");
        for (std::string w; words >> w;) argv.push_back(w);
        Process p = Start(argv, true, game.File("err.txt"));
        ASSERT_GT(p.pid, 0);
        auto send = [&](const std::string& text) { ASSERT_EQ(write(p.in, text.data(), text.size()), (ssize_t)text.size()); };
        send("wait 0.1\ntext GoldText\n");
        ASSERT_EQ(ReadLineFrom(p.out), "9000000");
        c.pull(folder);
        send(kOpenForge + kPlaceForge + "tap StartBlackSmith()\nwait 0.2\ntext SaveIndicator\nquit\n");
        EXPECT_EQ(ReadLineFrom(p.out), "セーブできません。次の操作のときにもう一度保存します。");
        close(p.in);
        EXPECT_EQ(Wait(p.pid), 4) << Slurp(game.File("err.txt"));
        close(p.out);
        EXPECT_NE(Slurp(game.File("err.txt")).find("removed or replaced"), std::string::npos);
    }
}

TEST(SaveScenario, AJournalLeftByAKillIsPlayedBackAtTheNextStart)
{
    // A writer killed inside a commit in rollback mode, after its pages reached the file:
    // a reader that may not write cannot open such a save; the game's next start can.
    GameSandbox game("hot-journal");
    ASSERT_TRUE(game.Prepare(Settled()));
    const pid_t writer = fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(game.Save().c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size=2; BEGIN; UPDATE prefs SET value = 2 WHERE key = 'upc_';"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                     " INSERT INTO prefs SELECT 'filler' || i, randomblob(500) FROM n;",
                     nullptr, nullptr, nullptr);
        _exit(0);
    }
    ASSERT_EQ(Wait(writer), 0);
    ASSERT_TRUE(fs::exists(game.Save() + "-journal"));
    const auto unread = Sound(game.Save());
    ASSERT_FALSE(unread);
    EXPECT_NE(std::string(unread.message()).find("save.db-journal"), std::string::npos) << unread.message();

    const GameRun run = game.Play("wait 0.1\ntext GoldText\n", kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "9000000\n");
    EXPECT_FALSE(AnyBroken(game));
    EXPECT_FALSE(fs::exists(game.Save() + "-journal"));
    EXPECT_TRUE(Sound(game.Save()));
    EXPECT_EQ(game.Stored("upc_"), "1");
    EXPECT_EQ(game.Stored("filler1"), "absent");
}

// ---- The kill test ---------------------------------------------------------------------

// How many kill runs: a quick round in every test run, more with DELVERDOM_SOAK=N.
int KillRuns()
{
    const char* soak = std::getenv("DELVERDOM_SOAK");
    return soak && std::atoi(soak) > 0 ? std::atoi(soak) : 40;
}

TEST(SaveScenario, AKillAtAnyMomentLeavesEveryActionWholeOrAbsent)
{
    GameSandbox game("kill");
    const int gold = 9000000, stock = 10000;
    ASSERT_TRUE(game.Prepare(Settled()));
    std::string script = kOpenForge;
    for (int i = 0; i < 8; ++i) script += kPlaceForge + "tap StartBlackSmith()\nwait 0.2\n" + kForgeAgain;
    script += "tap ChoiceUI(4)\nwait 0.7\n";
    for (int i = 0; i < 8; ++i) script += kPlaceScroll + "tap StartMakeScroll()\nwait 0.6\n";
    std::ofstream(game.File("loop.txt")) << script;

    // How long an uninterrupted run takes, to spread the kills over it.
    const auto t0 = std::chrono::steady_clock::now();
    Process whole = Start(Game(game, kTown + " --script " + game.File("loop.txt")), false, game.File("err.txt"));
    ASSERT_EQ(Wait(whole.pid), 0) << Slurp(game.File("err.txt"));
    close(whole.out);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

    std::mt19937 rng(20270101);
    int kills = 0, torn = 0, checked = 0, replayed = 0;
    long long actionsChecked = 0;  // every action of every check
    int forges = 0, scrolls = 0;
    const int runs = KillRuns();
    for (int run = 0; run < runs; ++run) {
        Process p = Start(Game(game, kTown + " --script " + game.File("loop.txt")), false, game.File("err.txt"));
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<unsigned>(span.count() + 1)));
        if (kill(p.pid, SIGKILL) == 0) {
            const int status = Wait(p.pid);
            if (status == -SIGKILL) ++kills;
        } else {
            Wait(p.pid);
        }
        close(p.out);
        ASSERT_FALSE(AnyBroken(game)) << "run " << run;
        if (fs::exists(game.Save() + "-journal") && !Sound(game.Save())) {
            // Killed inside the switch of journal mode at a start or a quit: the page of
            // rollback journal is played back by a writer only, so by the next start.
            ++replayed;
            const GameRun next = game.Play("", kTown);
            ASSERT_EQ(next.status, 0) << "run " << run << ": " << next.err;
            ASSERT_FALSE(AnyBroken(game)) << "run " << run;
        }
        ASSERT_TRUE(Sound(game.Save())) << "run " << run;
        // The equation of an action: each forge and each writing paid exactly when it made its thing.
        auto n = [&](const char* key) {
            const std::string v = game.Stored(key);
            return v == "absent" ? 0 : std::stoi(v);
        };
        const int f = n("a_BrackSmithCount"), s = n("a_ScrollCount");
        const bool whole = n("upc_") == 1 + f && n("u_item_0") == gold - 300 * f - 1000 * s &&
                           n("u_item_2") == stock - 2 * f && n("u_item_8") == stock - f &&
                           n("u_item_13") == stock - 2 * s && n("u_item_15") == stock - s && n("u_scroll_0") == 3 * s;
        ++checked;
        actionsChecked += f + s;
        if (!whole) ++torn;
        EXPECT_TRUE(whole) << "run " << run << ": forges " << f << ", writings " << s << ", pickaxes " << n("upc_")
                           << ", gold " << n("u_item_0");
        forges = f;
        scrolls = s;
    }
    std::cout << "kill test: " << runs << " runs, " << kills << " kills, " << forges + scrolls
              << " actions in the save (" << forges << " forges, " << scrolls << " writings), " << checked
              << " saves checked, " << actionsChecked << " actions checked, " << torn << " torn, " << replayed
              << " journals played back by the next start\n";
    EXPECT_EQ(torn, 0);
    EXPECT_GT(kills, runs / 4) << "the kills should land inside the runs";
}

}  // namespace
