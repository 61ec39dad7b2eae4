// PrefStore: the save file. Integers and reals under text keys, in one SQLite
// table prefs(key TEXT PRIMARY KEY, value), integers as SQLite integers and reals
// as reals, so any SQLite tool can read a save.
//
// Writes stay in memory until Flush(), which commits them in one transaction; a
// crash at any moment leaves the file as of the last complete flush. Reading a key
// that was never written gives 0.
//
// A file that is not a readable save is never overwritten or deleted: it is moved
// aside beside itself under a timestamped name and a new save is started; Notice()
// then tells the player what happened.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace eng {

class PrefStore {
public:
    // An in-memory store that never touches a file (tests, or a save that cannot be written).
    PrefStore();
    // Opens (or creates) the save at path. stampForAside names a moved-aside damaged file.
    PrefStore(const std::string& path, const std::string& stampForAside);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits every write since the last flush in one transaction. Returns false (and
    // logs) when the file could not be written; the writes stay pending for the next try.
    bool Flush();

    // Why the file at `path` cannot be loaded as a save, in the player's words, or
    // empty when it can: a whole SQLite database holding the game's table.
    static std::string CheckSaveFile(const std::string& path);
    // Writes a copy of the save as it stands to `path` (which must not exist yet).
    bool ExportTo(const std::string& path, std::string& error);
    // Replaces the save with the file at `path` once CheckSaveFile passed it; on any
    // failure the save is left as it was and `error` tells the player why.
    bool ImportFrom(const std::string& path, std::string& error);

    // What the player should be told about the save file, or empty.
    const std::string& Notice() const { return notice_; }
    const std::string& Path() const { return path_; }
    bool Persistent() const { return db_ != nullptr; }

    // Every key and value as it stands in memory (flushed or not), for the debug tools.
    using Value = std::variant<long long, double>;
    const std::map<std::string, Value>& Entries() const { return values_; }

private:
    bool OpenFile();
    bool Load();
    void MoveAside(const std::string& why);
    void CloseFile();

    std::string path_;
    std::string stamp_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::map<std::string, std::optional<Value>> pending_;  // nullopt: delete
    bool clearAll_ = false;
    std::string notice_;
};

}  // namespace eng
