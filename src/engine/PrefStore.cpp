#include "engine/PrefStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

// The save file changed on disk. In the browser the disk is memory: the page copies
// the folder into its lasting storage (IndexedDB) now, so a closed tab loses nothing.
void Written()
{
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.delverdomSaved) Module.delverdomSaved(); });
#endif
}

}  // namespace

namespace fs = std::filesystem;

namespace {

// Runs one statement without results; returns the SQLite result code.
int Exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (message) {
        log::Debug(std::string("save store: ") + message);
        sqlite3_free(message);
    }
    return rc;
}

}  // namespace

PrefStore::PrefStore() = default;

std::string PrefStore::CheckSaveFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "ファイルが見つかりません。";
    sqlite3* db = nullptr;
    std::string why;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = "ファイルを開けませんでした。";
    } else {
        auto answer = [db](const char* sql) {
            std::string out;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                if (const unsigned char* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
            sqlite3_finalize(st);
            return out;
        };
        if (answer("PRAGMA integrity_check") != "ok") why = "このファイルはセーブデータではないか、壊れています。";
        else if (answer("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'") != "1")
            why = "このファイルは地底探訪のセーブデータではありません。";
    }
    if (db) sqlite3_close(db);
    return why;
}

bool PrefStore::ExportTo(const std::string& path, std::string& error)
{
    if (!db_ || !Flush()) {
        error = "セーブデータを書き出せる状態ではありません。";
        return false;
    }
    std::error_code ec;
    if (fs::exists(path, ec)) {
        error = path + " はすでにあります。";
        return false;
    }
    // A consistent copy even while the game keeps the file open.
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "VACUUM INTO ?", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
    if (!ok) {
        error = path + " に書き出せませんでした。";
        log::Error("save store: cannot copy the save to " + path + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_finalize(st);
    return ok;
}

bool PrefStore::ImportFrom(const std::string& path, std::string& error)
{
    error = CheckSaveFile(path);
    if (!error.empty()) return false;
    if (path_.empty()) {
        error = "このゲームはセーブファイルなしで動いているため、読み込めません。";
        return false;
    }
    // The new file is put beside the save and then renamed over it, so that the old
    // save stays whole until the new one is complete.
    std::error_code ec;
    const std::string incoming = path_ + ".incoming";
    fs::remove(incoming, ec);
    if (!fs::copy_file(path, incoming, ec)) {
        error = "セーブデータを写せませんでした。";
        log::Error("save store: cannot copy " + path + " beside the save: " + ec.message());
        return false;
    }
    CloseFile();
    fs::rename(incoming, path_, ec);
    if (ec) {
        fs::remove(incoming, ec);
        OpenFile();
        Load();
        error = "セーブデータを置き換えられませんでした。";
        return false;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(path_ + suffix, ec);
    pending_.clear();
    clearAll_ = false;
    if (OpenFile()) Load();
    Written();
    return true;
}

PrefStore::PrefStore(const std::string& path, const std::string& stampForAside) : path_(path), stamp_(stampForAside)
{
    if (!OpenFile()) return;
    if (!Load() && !path_.empty()) {
        // Load has moved the damaged file aside; start a fresh save in its place.
        if (OpenFile() && !Load()) CloseFile();
    }
}

PrefStore::~PrefStore()
{
    if (!pending_.empty() || clearAll_) Flush();
    CloseFile();
}

bool PrefStore::OpenFile()
{
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        notice_ = "セーブファイルの場所 " + path_ + " はファイルではないため、今回の記録は保存されません。";
        log::Error("save store: " + path_ + " is not a regular file; playing without saving");
        return false;
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseFile();
        notice_ = "セーブファイル " + path_ + " を開けないため、今回の記録は保存されません。";
        log::Error("save store: cannot open " + path_ + ": " + why + "; playing without saving");
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

void PrefStore::CloseFile()
{
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefStore::Load()
{
    values_.clear();
    // A file that is not a database, or a damaged one, fails here.
    if (Exec(db_, "PRAGMA synchronous=FULL") != SQLITE_OK) {
        MoveAside(sqlite3_errmsg(db_));
        return false;
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        MoveAside(sqlite3_errmsg(db_));
        return false;
    }
    bool hasPrefs = false, hasOthers = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (name && std::strcmp(name, "prefs") == 0) hasPrefs = true;
        else hasOthers = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        MoveAside(sqlite3_errmsg(db_));
        return false;
    }
    if (!hasPrefs) {
        if (hasOthers) {
            MoveAside("it is a database of something else");
            return false;
        }
        if (Exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)") != SQLITE_OK) {
            std::string why = sqlite3_errmsg(db_);
            CloseFile();
            notice_ = "セーブファイル " + path_ + " に書き込めないため、今回の記録は保存されません。";
            log::Error("save store: cannot write " + path_ + ": " + why + "; playing without saving");
            return true;
        }
        return true;
    }
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        MoveAside(sqlite3_errmsg(db_));
        return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!key) continue;
        switch (sqlite3_column_type(st, 1)) {
        case SQLITE_INTEGER: values_[key] = static_cast<long long>(sqlite3_column_int64(st, 1)); break;
        case SQLITE_FLOAT: values_[key] = sqlite3_column_double(st, 1); break;
        default: log::Error("save store: key '" + std::string(key) + "' holds no number; it reads as 0");
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        MoveAside(sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void PrefStore::MoveAside(const std::string& why)
{
    CloseFile();
    values_.clear();
    std::string aside = path_ + ".broken-" + stamp_;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path_ + ".broken-" + stamp_ + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        notice_ = "セーブファイル " + path_ + " が読めないため、今回の記録は保存されません。";
        log::Error("save store: " + path_ + " is not a readable save (" + why + ") and could not be moved aside (" +
                   ec.message() + "); playing without saving");
        path_.clear();
        return;
    }
    // A leftover journal belongs to the damaged file, not to the new save.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
    notice_ = "セーブデータが読み込めなかったため、新しいデータで始めます。元のファイルは " + aside + " として残しました。";
    log::Error("save store: " + path_ + " is not a readable save (" + why + "); moved it to " + aside +
               " and started a new save");
}

int PrefStore::GetInt(const std::string& key, int fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<long long>(&it->second)) return static_cast<int>(*i);
    return static_cast<int>(std::get<double>(it->second));
}

float PrefStore::GetFloat(const std::string& key, float fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
    return static_cast<float>(std::get<long long>(it->second));
}

bool PrefStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PrefStore::SetInt(const std::string& key, int value)
{
    values_[key] = static_cast<long long>(value);
    pending_[key] = Value(static_cast<long long>(value));
}

void PrefStore::SetFloat(const std::string& key, float value)
{
    values_[key] = static_cast<double>(value);
    pending_[key] = Value(static_cast<double>(value));
}

void PrefStore::DeleteKey(const std::string& key)
{
    values_.erase(key);
    pending_[key] = std::nullopt;
}

void PrefStore::DeleteAll()
{
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

bool PrefStore::Flush()
{
    if (!db_) {
        pending_.clear();
        clearAll_ = false;
        return path_.empty();
    }
    if (pending_.empty() && !clearAll_) return true;
    auto fail = [&](const char* what) {
        log::Error(std::string("save store: ") + what + " failed: " + sqlite3_errmsg(db_) + "; will retry");
        Exec(db_, "ROLLBACK");
        return false;
    };
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail("starting the save");
    if (clearAll_ && Exec(db_, "DELETE FROM prefs") != SQLITE_OK) return fail("clearing the save");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &put, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) != SQLITE_OK) {
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        return fail("preparing the save");
    }
    bool ok = true;
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* st = value ? put : del;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (auto* i = std::get_if<long long>(&*value)) sqlite3_bind_int64(st, 2, *i);
            else sqlite3_bind_double(st, 2, std::get<double>(*value));
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (!ok) return fail("writing a key");
    if (Exec(db_, "COMMIT") != SQLITE_OK) return fail("committing the save");
    Written();
    pending_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace eng
