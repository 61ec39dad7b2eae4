// Runs the real game binary headless with a script and collects what it printed,
// so that scenario tests play the game through its controls as a player would.
#pragma once

#include <sqlite3.h>

#include <array>
#include <map>
#include <vector>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <stdexcept>
#include <stdlib.h>
#include <sys/wait.h>

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

class GameSandbox {
public:
    // A fresh folder of its own: several checkouts may run their tests at once.
    explicit GameSandbox(const std::string& name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("delverdom-scenario-" + name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for " + name);
        dir_ = pattern;
    }
    ~GameSandbox() { std::filesystem::remove_all(dir_); }

    std::string Save() const { return (dir_ / "save.db").string(); }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    // Runs the game with the script text and extra options; the save is this sandbox's.
    GameRun Play(const std::string& script, const std::string& options = "--seed 1 --clock 2027-01-01T10:00:00")
    {
        const std::string scriptPath = File("script.txt");
        std::ofstream(scriptPath) << script;
        const std::string errPath = File("stderr.txt");
        std::string cmd = std::string(DELVERDOM_BINARY) + " --headless --save '" + Save() + "' --script '" +
                          scriptPath + "' " + options + " 2>'" + errPath + "'";
        GameRun run;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
        int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream e(errPath);
        std::stringstream ss;
        ss << e.rdbuf();
        run.err = ss.str();
        return run;
    }

    // A stored integer as another program reads the save, or nullopt-like "absent".
    std::string Stored(const std::string& key) const
    {
        sqlite3* db = nullptr;
        std::string out = "absent";
        if (sqlite3_open_v2(Save().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    // Writes integer keys into the save before the game opens it, as a saved game holds them.
    bool Prepare(const std::map<std::string, int>& keys) const
    {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(Save().c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr,
                               nullptr) == SQLITE_OK;
        sqlite3_stmt* st = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &st, nullptr) ==
                       SQLITE_OK;
        for (const auto& [key, value] : keys) {
            if (!ok) break;
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, value);
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return ok;
    }

private:
    std::filesystem::path dir_;
};

// The lines a run printed.
inline std::vector<std::string> OutputLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
