// SaveFile: the SQLite side of a save, for the store and for moving saves between
// machines. Every connection the game opens goes through OpenDb: it is defensive (no
// writing of the schema by hand, no extensions, no functions a file's schema names
// unless they are harmless, no triggers or views run) and a statement that runs longer
// than its budget is ended, so a hostile or damaged file can never freeze the game.
//
// A save from outside is taken as rows, never as a file: ReadRows reads a private copy
// of it (nothing is ever written beside the player's file) and takes only rows the caller's key check accepts, with values a save can hold;
// WriteRows builds a save of the game's own shape from rows, synced to the disk.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

struct sqlite3;

namespace eng {

// The save's one table, as the game makes it.
inline constexpr const char* kPrefsTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)";

// Opens a connection with the game's safety settings; statements on it are ended after
// `statementSeconds` (seconds of real time), each, or with `wholeConnection` all of them
// together from the opening on. Returns SQLite's code; *db is set even on failure (for
// its message) and must be closed with CloseDb.
// A connection's statements are also ended once *stop is set (a reading no longer wanted).
int OpenDb(const std::string& path, int flags, double statementSeconds, sqlite3** db, bool wholeConnection = false,
           const std::atomic<bool>* stop = nullptr);
void CloseDb(sqlite3* db);

// One value of a save as a file holds it.
using SaveCell = std::variant<long long, double, std::string>;
using SaveRows = std::map<std::string, SaveCell>;

// How much of a file from outside is read at most.
struct ReadLimits {
    std::uintmax_t maxBytes = 64u << 20;  // the file, and its write-ahead log, each (the most pickaxes take 47 MB)
    std::size_t maxRows = 1250000;        // rows of the table (the most pickaxes take 1,200,000)
    std::size_t maxText = 64;             // bytes of a value held as text
    // The time the whole reading may take: on a desktop, `seconds` and `secondsPerMB` for
    // each MB of the file and its log; a slower machine (a phone) gets as many times more
    // as it is slower. Without secondsPerMB the time is the same on every machine.
    double seconds = 1.0;
    double secondsPerMB = 0.06;
    // The copy read gets file format numbers SQLite reads in place of ones no game writes
    // (the player's own save, damaged in its header, is read so).
    bool mendHeader = false;
    // Set from another thread when the reading is no longer wanted: it ends at once.
    const std::atomic<bool>* stop = nullptr;
};

// Whether the header of the file at `path` holds file format numbers no game writes
// (SQLite then refuses to write the file, or to read it); false for a file too short.
bool HeaderOutOfFormat(const std::string& path);

struct ReadOutcome {
    SaveRows rows;
    std::size_t leftOut = 0;  // rows not taken: a key not of the game's, or a value no save holds
    std::size_t doubled = 0;  // rows of a key held before in the table (the first one is taken)
    std::string error;        // why the file is no save, in the player's words; empty when read
    bool whole = false;       // the table was read to its end (even when it holds nothing to take)
    bool outOfTime = false;   // the reading took longer than it may
};

// Reads the `prefs` rows of the file at `path` (its write-ahead log or journal as SQLite
// would play them back) from a private copy, so nothing is written beside the file; a row is taken when its key is text without NUL that keyAllowed accepts and
// its value is an integer, a real or a short text.
ReadOutcome ReadRows(const std::string& path, const std::function<bool(const std::string&)>& keyAllowed,
                     const ReadLimits& limits = {});

// Writes `rows` into a new file at `path` (which must not exist) in the game's own
// shape, with the game's file mode, synced to the disk; false with `why` (for the log).
bool WriteRows(const std::string& path, const SaveRows& rows, std::string& why);

// Syncs the folder holding `path`, so a rename into it survives a power cut.
void SyncFolderOf(const std::string& path);

}  // namespace eng
