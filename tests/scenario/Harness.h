// Runs the real game binary headless with a script and collects what it printed,
// so that scenario tests play the game through its controls as a player would.
#pragma once

#include <sqlite3.h>

#include <array>
#include <map>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <stdexcept>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/TempDir.h"

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

class GameSandbox {
public:
    // Each sandbox is a fresh folder of its own, so runs of the same scenario from
    // several checkouts at once never meet.
    explicit GameSandbox(const std::string& name) : dir_("scenario-" + name) {}

    std::string Save() const { return dir_.File("save.db"); }
    std::string File(const std::string& name) const { return dir_.File(name); }

    // Runs the game with the script text and extra options; the save is this sandbox's.
    // Every screen the script passes through is held to one rule besides: no two shown
    // controls share a name (the run stops with status 1 naming them), so a list or
    // panel that repeats a name fails whichever scenario first shows it.
    GameRun Play(const std::string& script, const std::string& options = "--seed 1 --clock 2027-01-01T10:00:00")
    {
        const std::string scriptPath = File("script.txt");
        std::ofstream(scriptPath) << script;
        const std::string errPath = File("stderr.txt");
        std::string cmd = std::string(DELVERDOM_BINARY) + " --headless --save '" + Save() + "' --script '" +
                          scriptPath + "' --test-hook ids=unique " + options + " 2>'" + errPath + "'";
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
        // One transaction, so a save of many thousand keys is written at once.
        ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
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
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

private:
    TempDir dir_;
};

// The one prepared save the scenarios start from: a player past the title's first
// start, the opening and the first visits to the guild and the guide, holding
// 9000 gold, 300 lanterns and one pickaxe (power 3, quality 150, need 30,
// durability 30 of 30); `changes` are written over it, and may add keys.
inline std::map<std::string, int> SettledPlayer(const std::map<std::string, int>& changes = {})
{
    std::map<std::string, int> keys{{"FirstAwakeFlag", 1}, {"FirstAwakeMain", 1}, {"FirstPlant1", 1},
                                    {"FirstPlant5", 1},    {"u_update_time", 1},  {"u_item_0", 9000},
                                    {"u_ticket", 300},     {"upc_", 1},           {"upp_0", 3},
                                    {"upq_0", 150},        {"upn_0", 30},         {"upd_0", 30},
                                    {"upmd_0", 30}};
    for (const auto& [k, v] : changes) keys[k] = v;
    return keys;
}

// The supplies' stamps of a fresh install, far in the past, so every supply is open.
inline std::map<std::string, int> WithOpenSupplies(std::map<std::string, int> keys)
{
    for (const char* prefix : {"Pickaxe_", "Ticket_", "Ad_"}) {
        keys[std::string(prefix) + "year"] = 2000;
        for (const char* field : {"month", "day", "hour", "minute", "second"}) keys[std::string(prefix) + field] = 12;
    }
    return keys;
}

// The lines a run printed.
inline std::vector<std::string> OutputLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
