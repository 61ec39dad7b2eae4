#include "engine/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/SaveFile.h"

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

// A closing gap (CloseGap) while its steps are written.
struct PrefStore::Gap {
    std::vector<std::string> prefixes;
    int from = 0;
    int count = 0;
    int next = 0;               // the first number not yet renumbered
    bool flushWanted = false;   // a commit was asked for meanwhile
    sqlite3_stmt* put = nullptr;  // into the gap's open transaction; null: none is open
};

namespace {

// The write-ahead log makes every commit one disk sync and still durable. It needs
// shared memory between connections, which the browser's file system lacks: there
// the save keeps its rollback journal (one connection, so nothing is lost by it).
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

// While playing, a lock held elsewhere is waited for only briefly, so a tap never
// freezes the game; once saving fails it is not waited for at all.
constexpr int kPlayBusyMs = 100;

// No statement of the save's takes more than a moment; one that does is ended (and
// the commit is tried again at the next save) rather than freezing the game.
constexpr double kStatementSeconds = 3.0;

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

// Another connection holds the file: not damage, only a wait.
bool IsLock(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite read the file and found it is not a sound database.
bool IsDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A number written as text by some other tool ("42", " 3.5 "), or nothing.
std::optional<PrefStore::Value> NumberInText(const char* text)
{
    if (!text) return std::nullopt;
    while (*text == ' ' || *text == '\t') ++text;
    if (!*text) return std::nullopt;
    auto rest = [](const char* end) {
        while (*end == ' ' || *end == '\t') ++end;
        return *end == '\0';
    };
    char* end = nullptr;
    errno = 0;
    const long long i = std::strtoll(text, &end, 10);
    if (end != text && errno == 0 && rest(end)) return PrefStore::Value(i);
    errno = 0;
    const double d = std::strtod(text, &end);
    if (end != text && std::isfinite(d) && rest(end)) return PrefStore::Value(d);
    return std::nullopt;
}

// The save's value as the game's int, held inside the int's range.
int ToInt(const std::string& key, const PrefStore::Value& v, int fallback)
{
    double wide;
    if (auto* i = std::get_if<long long>(&v)) {
        if (*i >= INT_MIN && *i <= INT_MAX) return static_cast<int>(*i);
        wide = static_cast<double>(*i);
    } else {
        wide = std::get<double>(v);
        if (std::isnan(wide)) {
            log::Error("save store: key '" + key + "' holds no number; it reads as " + std::to_string(fallback));
            return fallback;
        }
        if (wide >= INT_MIN && wide <= INT_MAX) return static_cast<int>(wide);
    }
    const int held = wide < 0 ? INT_MIN : INT_MAX;
    log::Error("save store: key '" + key + "' holds " + std::to_string(wide) + ", beyond an integer; it reads as " +
               std::to_string(held));
    return held;
}

}  // namespace

PrefStore::PrefStore() = default;

unsigned long long PrefStore::NextSerial()
{
    static std::atomic<unsigned long long> made{0};
    return ++made;
}

PrefStore::Watch PrefStore::WatchPrefixes(const std::vector<std::string>& prefixes)
{
    for (std::size_t w = 0; w < watches_.size(); ++w)
        if (watches_[w].prefixes == prefixes) return static_cast<Watch>(w);
    watches_.push_back({prefixes, 0});
    return static_cast<Watch>(watches_.size() - 1);
}

void PrefStore::Wrote(const std::string& key)
{
    for (auto& watch : watches_)
        for (const auto& prefix : watch.prefixes)
            if (key.compare(0, prefix.size(), prefix) == 0) {
                ++watch.writes;
                break;
            }
}

void PrefStore::WroteAll()
{
    for (auto& watch : watches_) ++watch.writes;
}

bool PrefStore::ExportTo(const std::string& path, std::string& error)
{
    Settle();
    // Exporting is an action of its own: what the player did so far goes into the copy.
    if (!db_ || !Commit()) {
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
        error = path + " に書き出せませんでした。書きかけのファイルは消しました。";
        log::Error("save store: cannot copy the save to " + path + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_finalize(st);
    if (!ok) fs::remove(path, ec);
    return ok;
}

namespace {

// Syncs a file the game has written; false when the disk refused it.
bool SyncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool PrefStore::ReplaceWithRows(const SaveRows& rows, const std::string& keptAs, std::string& error)
{
    if (path_.empty() || !db_) {
        error = "このゲームはセーブファイルなしで動いているため、読み込めません。";
        return false;
    }
    Settle();
    // What the player did so far goes into the save kept.
    if (!Commit()) {
        error = "今のセーブデータを保存できないため、置き換えられません。";
        return false;
    }
    std::error_code ec;
    auto drop = [&ec](const std::string& file) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(file + suffix, ec);
    };
    if (!keptAs.empty()) {
        std::string why;
        if (!ExportTo(keptAs, why) || !SyncFile(keptAs)) {
            drop(keptAs);
            error = "今のセーブデータを残せないため、置き換えませんでした。";
            log::Error("save store: cannot keep the save as " + keptAs + "; nothing replaced");
            return false;
        }
    }
    // The new save is made complete beside the old one, which stays whole until the rename.
    const std::string incoming = path_ + ".incoming";
    drop(incoming);
    std::string why;
    if (!WriteRows(incoming, rows, why)) {
        if (!keptAs.empty()) drop(keptAs);
        error = "新しいセーブデータを作れませんでした。";
        log::Error("save store: cannot write " + incoming + ": " + why);
        return false;
    }
#ifndef __EMSCRIPTEN__
    // The one-game lock moves to the new file before it takes the save's place, so no
    // second game can start on the save in between.
    const int fd = ::open(incoming.c_str(), O_RDWR | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        drop(incoming);
        if (!keptAs.empty()) drop(keptAs);
        error = "新しいセーブデータを作れませんでした。";
        return false;
    }
#endif
    // The log is folded into the file and goes away with the connection, so nothing of
    // the old save is left to be played back into the new one.
    const bool folded = Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)") == SQLITE_OK &&
                        Exec(db_, "PRAGMA journal_mode=DELETE") == SQLITE_OK;
    if (folded) {
        CloseDb(db_);
        db_ = nullptr;
    }
    if (folded && !fs::exists(path_ + "-wal", ec)) fs::rename(incoming, path_, ec);
    if (!folded || ec || fs::exists(incoming)) {
#ifndef __EMSCRIPTEN__
        ::close(fd);
#endif
        drop(incoming);
        if (!keptAs.empty()) drop(keptAs);
        log::Error("save store: cannot put the new save in place of " + path_ + (ec ? ": " + ec.message() : ""));
        if (!db_ && OpenConnection()) Load();
        error = "セーブデータを置き換えられませんでした。";
        return false;
    }
    fs::remove(path_ + "-shm", ec);
    SyncFolderOf(path_);
#ifndef __EMSCRIPTEN__
    ReleaseClaim();
    claim_ = {st.st_dev, st.st_ino};
    claimed_ = true;
    Claims()[claim_] = {fd, 1, ::getpid()};
#endif
    pending_.clear();
    diskOf_.clear();
    clearAll_ = false;
    if (OpenConnection()) Load();
    Written();
    if (!db_) {
        error = "読み込んだセーブデータを開けませんでした。";
        return false;
    }
    return true;
}

PrefStore::PrefStore(const std::string& path, const std::string& stampForAside, double lockWait)
    : path_(path), stamp_(stampForAside), lockWait_(lockWait)
{
    Open();
}

PrefStore::~PrefStore() { Close(); }

void PrefStore::Open()
{
    opening_ = Opening::Ready;
    if (path_.empty()) return;
    if (!OpenFile()) return;
    int rc = Load();
    if (rc == SQLITE_OK) return;
    if (IsLock(rc)) {
        CloseFile();
        opening_ = Opening::Locked;
        log::Error("save store: " + path_ + " is locked by another program");
        return;
    }
    if (IsDamage(rc) || rc == SQLITE_MISMATCH) {
        // Load has moved the damaged file aside; start a fresh save in its place.
        if (movedAside_ && OpenFile() && Load() != SQLITE_OK) CloseFile();
        if (!db_ && !path_.empty()) failing_ = true;
        return;
    }
    const std::string why = sqlite3_errstr(rc);
    CloseFile();
    failing_ = true;
    notice_ = "セーブファイル " + path_ + " を読み書きできないため、今回の記録は保存されません。";
    log::Error("save store: cannot read " + path_ + ": " + why + "; playing without saving");
}

PrefStore::Opening PrefStore::RetryOpen()
{
    if (opening_ != Opening::Ready) Open();
    return opening_;
}

bool PrefStore::ClaimFile(int attempts)
{
#ifdef __EMSCRIPTEN__
    // A browser tab's files are its own: no other game can open them.
    return true;
#endif
    // One game per save: the running game holds an exclusive lock of its own on the
    // file, apart from SQLite's, which other programs reading the save never take.
    // Stores of one process share the claim (the tests read a save beside the game).
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        auto it = Claims().find({st.st_dev, st.st_ino});
        if (it != Claims().end() && it->second.owner == ::getpid()) {
            ++it->second.users;
            claim_ = it->first;
            claimed_ = true;
            return true;
        }
    }
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;  // SQLite will say what is wrong with the file
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) return true;
        opening_ = Opening::InUseByGame;
        log::Error("save store: " + path_ + " is in use by another running game");
        return false;
    }
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return true;
    }
    // The save may have been replaced by its game between the open and the lock: the
    // lock counts only on the file that is at the path now.
    struct stat now {};
    if (::stat(path_.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        ::close(fd);
        if (++attempts > 5) return true;
        return ClaimFile(attempts);
    }
    claim_ = {st.st_dev, st.st_ino};
    claimed_ = true;
    Claims()[claim_] = {fd, 1, ::getpid()};
    return true;
}

void PrefStore::ReleaseClaim()
{
    if (!claimed_) return;
    claimed_ = false;
    auto it = Claims().find(claim_);
    if (it == Claims().end() || it->second.owner != ::getpid() || --it->second.users > 0) return;
    // Only once no store of this process has the file open in SQLite: closing any
    // descriptor of a file drops the process's byte-range locks on it, SQLite's included.
    ::close(it->second.fd);
    Claims().erase(it);
}

std::map<std::pair<unsigned long long, unsigned long long>, PrefStore::Claim>& PrefStore::Claims()
{
    static std::map<std::pair<unsigned long long, unsigned long long>, Claim> claims;
    return claims;
}

bool PrefStore::OpenFile()
{
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        failing_ = true;
        notice_ = "セーブファイルの場所 " + path_ + " はファイルではないため、今回の記録は保存されません。";
        log::Error("save store: " + path_ + " is not a regular file; playing without saving");
        return false;
    }
    if (!ClaimFile()) return false;
    return OpenConnection();
}

bool PrefStore::OpenConnection()
{
    int rc = OpenDb(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kStatementSeconds, &db_);
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseFile();
        failing_ = true;
        notice_ = "セーブファイル " + path_ + " を開けないため、今回の記録は保存されません。";
        log::Error("save store: cannot open " + path_ + ": " + why + "; playing without saving");
        return false;
    }
    sqlite3_busy_timeout(db_, static_cast<int>(lockWait_ * 1000));
    return true;
}

void PrefStore::CloseFile()
{
    CloseDb(db_);
    db_ = nullptr;
    ReleaseClaim();
}

int PrefStore::Load()
{
    WroteAll();
    values_.clear();
    diskOf_.clear();
    auto trouble = [&](int rc) {
        // A lock or an unreadable medium is not the file's fault; only damage moves it aside.
        if (IsDamage(rc)) MoveAside(sqlite3_errmsg(db_));
        return rc;
    };
    // The first statement reads the file's header: a file that is no database fails here.
    if (Exec(db_, "PRAGMA synchronous=FULL") != SQLITE_OK) return trouble(sqlite3_extended_errcode(db_));
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
    if (rc != SQLITE_OK) return trouble(sqlite3_extended_errcode(db_));
    bool hasPrefs = false, hasOthers = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (name && std::strcmp(name, "prefs") == 0) hasPrefs = true;
        else hasOthers = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return trouble(sqlite3_extended_errcode(db_));
    if (!hasPrefs && hasOthers) {
        MoveAside("it is a database of something else");
        return SQLITE_MISMATCH;
    }
    if (hasPrefs && !OwnShape()) return Reshape();
    if (hasPrefs) {
        rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr);
        if (rc != SQLITE_OK) return trouble(sqlite3_extended_errcode(db_));
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!key) continue;
            if (std::strlen(key) != static_cast<std::size_t>(sqlite3_column_bytes(st, 0))) {
                // Read up to its NUL, it would stand for another key.
                log::Error("save store: a key holding a NUL byte is ignored");
                continue;
            }
            switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: values_[key] = static_cast<long long>(sqlite3_column_int64(st, 1)); break;
            case SQLITE_FLOAT: values_[key] = sqlite3_column_double(st, 1); break;
            default:
                // Any SQLite tool may store a number as text; it still means that number.
                if (auto v = NumberInText(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))) {
                    values_[key] = *v;
                    break;
                }
                log::Error("save store: key '" + std::string(key) + "' holds no number; it reads as 0");
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return trouble(sqlite3_extended_errcode(db_));
    }
    // A file in a folder that cannot take the log keeps its rollback journal.
    if (Exec(db_, kJournalMode) != SQLITE_OK)
        log::Debug("save store: " + path_ + " keeps its rollback journal: " + sqlite3_errmsg(db_));
    if (!hasPrefs) {
        rc = Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
        if (IsLock(rc)) return rc;
        if (rc != SQLITE_OK) {
            // Reading worked, writing does not: play on and keep trying at each save.
            failing_ = true;
            log::Error("save store: cannot write " + path_ + ": " + sqlite3_errmsg(db_) +
                       "; the game keeps trying at every save");
        } else {
            ++commits_;
        }
    }
    sqlite3_busy_timeout(db_, failing_ ? 0 : kPlayBusyMs);
    return SQLITE_OK;
}

namespace {

// A table's definition without its spaces and in lower case: another tool's way of
// writing the same table is the same table.
std::string Squeezed(const std::string& sql)
{
    std::string out;
    for (char c : sql)
        if (!std::isspace(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool PrefStore::OwnShape()
{
    // The game's table and its key's index, and nothing else that could run or be run on it.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_master WHERE type <> 'table' OR name = 'prefs'", -1,
                           &st, nullptr) != SQLITE_OK)
        return true;  // the file's own trouble; reading it says what
    bool own = true;
    while (own && sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        const std::string type = text(0), name = text(1), sql = text(2);
        if (type == "table") own = Squeezed(sql) == Squeezed(kPrefsTable);
        else own = type == "index" && name == "sqlite_autoindex_prefs_1" && sql.empty();
    }
    sqlite3_finalize(st);
    return own;
}

int PrefStore::Reshape()
{
    // Earlier games took a file from outside as it was, schema and all: its rows go
    // into a save of the game's own shape, and the file itself is kept beside it.
    ReadLimits all;
    all.maxBytes = ~std::uintmax_t{0};
    all.maxRows = ~std::size_t{0};
    all.maxText = 1 << 20;
    all.seconds = 30;  // the player's own save, once: a big one is carried whole
    const ReadOutcome read = ReadRows(path_, [](const std::string&) { return true; }, all);
    if (!read.whole) {
        log::Error("save store: " + path_ + " holds a table of another shape that cannot be read: " + read.error);
        MoveAside("its table cannot be read");
        return SQLITE_MISMATCH;
    }
    std::string aside = path_ + ".before-repair-" + stamp_;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path_ + ".before-repair-" + stamp_ + "-" + std::to_string(n);
    std::string error;
    if (!ReplaceWithRows(read.rows, aside, error)) {
        log::Error("save store: cannot put the rows of " + path_ + " into a table of the game's shape: " + error);
        return db_ ? SQLITE_OK : SQLITE_CANTOPEN;
    }
    notice_ = "セーブデータの形が地底探訪のものではなかったため、記録を新しい形に移しました。記録はそのままです。元のファイルは " +
              aside + " として残しました。";
    log::Notice("save store: " + path_ + " had a table of another shape; its " + std::to_string(read.rows.size()) +
                " rows are now in a table of the game's own, and the file as it was is " + aside);
    return SQLITE_OK;
}

void PrefStore::MoveAside(const std::string& why)
{
    if (gap_ && gap_->put) sqlite3_finalize(gap_->put);
    gap_.reset();
    CloseFile();
    WroteAll();
    values_.clear();
    diskOf_.clear();
    std::string aside = path_ + ".broken-" + stamp_;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path_ + ".broken-" + stamp_ + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        notice_ = "セーブファイル " + path_ + " が読めないため、今回の記録は保存されません。";
        log::Error("save store: " + path_ + " is not a readable save (" + why + ") and could not be moved aside (" +
                   ec.message() + "); playing without saving");
        return;
    }
    // A leftover journal belongs to the damaged file, not to the new save.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
    movedAside_ = true;
    notice_ = "セーブデータが読み込めなかったため、新しいデータで始めます。元のファイルは " + aside + " として残しました。";
    log::Error("save store: " + path_ + " is not a readable save (" + why + "); moved it to " + aside +
               " and started a new save");
}

int PrefStore::GetInt(const std::string& key, int fallback) const
{
    std::string scratch;
    const std::string& found = gap_ ? GapRead(key, scratch) : key;
    auto it = values_.find(found);
    if (it == values_.end()) return &found == &key ? fallback : 0;
    return ToInt(key, it->second, fallback);
}

float PrefStore::GetFloat(const std::string& key, float fallback) const
{
    std::string scratch;
    const std::string& found = gap_ ? GapRead(key, scratch) : key;
    auto it = values_.find(found);
    if (it == values_.end()) return &found == &key ? fallback : 0;
    if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
    return static_cast<float>(std::get<long long>(it->second));
}

bool PrefStore::HasKey(const std::string& key) const
{
    std::string scratch;
    // A key the closing gap will write is there, whatever the number above held.
    return values_.count(key) != 0 || (gap_ && &GapRead(key, scratch) != &key);
}

const std::map<std::string, PrefStore::Value>& PrefStore::Entries() const
{
    // The store is never made const; a reader of the whole map waits for the gap.
    if (gap_) const_cast<PrefStore*>(this)->Settle();
    return values_;
}

void PrefStore::Pend(const std::string& key, std::optional<Value> value)
{
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        // Not pending yet: the file holds what memory holds.
        auto now = values_.find(key);
        diskOf_[key] = now == values_.end() ? std::nullopt : std::optional<Value>(now->second);
        pending_.emplace(key, std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void PrefStore::SetInt(const std::string& key, int value)
{
    if (gap_ && GapTouches(key)) Settle();
    Wrote(key);
    Pend(key, Value(static_cast<long long>(value)));
    values_[key] = static_cast<long long>(value);
}

void PrefStore::SetFloat(const std::string& key, float value)
{
    if (gap_ && GapTouches(key)) Settle();
    Wrote(key);
    Pend(key, Value(static_cast<double>(value)));
    values_[key] = static_cast<double>(value);
}

void PrefStore::DeleteKey(const std::string& key)
{
    if (gap_ && GapTouches(key)) Settle();
    Wrote(key);
    Pend(key, std::nullopt);
    values_.erase(key);
}

void PrefStore::DeleteAll()
{
    Settle();
    WroteAll();
    values_.clear();
    pending_.clear();
    diskOf_.clear();
    clearAll_ = true;
}

bool PrefStore::Flush()
{
    if (actionDepth_ > 0) {
        flushWanted_ = true;
        return !failing_;
    }
    return Commit();
}

void PrefStore::BeginAction() { ++actionDepth_; }

bool PrefStore::EndAction()
{
    if (actionDepth_ == 0) return !failing_;
    if (--actionDepth_ > 0 || !flushWanted_) return !failing_;
    flushWanted_ = false;
    return Commit();
}

void PrefStore::SetFailing(bool failing, const std::string& why)
{
    if (db_) sqlite3_busy_timeout(db_, failing ? 0 : kPlayBusyMs);
    if (failing == failing_) return;
    failing_ = failing;
    if (failing)
        log::Error("save store: cannot save to " + path_ + " (" + why +
                   "); セーブできません。次の操作のときにもう一度保存を試みます。");
    else
        log::Notice("save store: saving to " + path_ + " works again; セーブできるようになりました。");
}

bool PrefStore::ReadyToWrite()
{
#ifndef __EMSCRIPTEN__
    // The file at the path must still be the one this game writes: a save folder removed
    // or a save replaced under the running game would take the commits nowhere.
    if (claimed_) {
        struct stat now {};
        if (::stat(path_.c_str(), &now) != 0 || now.st_dev != claim_.first || now.st_ino != claim_.second) {
            SetFailing(true, "the save file was removed or replaced by another program");
            return false;
        }
    }
#endif
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // The file was read-only when opened; it may have been given back since.
        CloseDb(db_);
        db_ = nullptr;
        if (OpenDb(path_, SQLITE_OPEN_READWRITE, kStatementSeconds, &db_) != SQLITE_OK) {
            SetFailing(true, db_ ? sqlite3_errmsg(db_) : "cannot open");
            CloseDb(db_);
            db_ = nullptr;
            OpenDb(path_, SQLITE_OPEN_READONLY, kStatementSeconds, &db_);
            return false;
        }
        Exec(db_, "PRAGMA synchronous=FULL");
        Exec(db_, kJournalMode);
    }
    return true;
}

bool PrefStore::WritePending()
{
    if (clearAll_ && Exec(db_, "DELETE FROM prefs") != SQLITE_OK) return false;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &put, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) != SQLITE_OK) {
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        return false;
    }
    bool ok = true;
    std::size_t written = 0;
    std::string keys;
    for (const auto& [key, value] : pending_) {
        if (!Differs(key, value)) continue;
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
        ++written;
        if (log::Verbose()) keys += " " + key;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && log::Verbose()) log::Debug("save store: committed " + std::to_string(written) + " keys:" + keys);
    return ok;
}

// Only what differs from the file is written.
bool PrefStore::Differs(const std::string& key, const std::optional<Value>& value) const
{
    auto disk = diskOf_.find(key);
    const bool present = !clearAll_ && disk != diskOf_.end() && disk->second;
    return value ? !(present && *disk->second == *value) : present;
}

bool PrefStore::AnyChange() const
{
    if (clearAll_) return true;
    for (const auto& [key, value] : pending_)
        if (Differs(key, value)) return true;
    return false;
}

void PrefStore::ClearPending()
{
    pending_.clear();
    diskOf_.clear();
    clearAll_ = false;
}

bool PrefStore::Commit()
{
    if (gap_) {
        // The gap's transaction is open: this commit joins it, now if its steps are all written.
        gap_->flushWanted = true;
        if (gap_->next >= gap_->count - 1 && actionDepth_ == 0) FinishGap();
        return !failing_;
    }
    if (path_.empty()) {
        // A store without a file keeps everything in memory.
        ClearPending();
        return true;
    }
    if (!db_) return false;  // told at opening; nothing can be written this run
    if (pending_.empty() && !clearAll_) return !failing_;
    if (!AnyChange()) {
        ClearPending();
        SetFailing(false, {});
        return true;
    }
    if (!ReadyToWrite()) return false;
    auto fail = [&](const char* what) {
        const std::string why = std::string(what) + ": " + sqlite3_errmsg(db_);
        Exec(db_, "ROLLBACK");
        SetFailing(true, why);
        return false;
    };
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail("starting the save");
    if (!WritePending()) return fail("writing a key");
    if (Exec(db_, "COMMIT") != SQLITE_OK) return fail("committing the save");
    Written();
    ClearPending();
    ++commits_;
    SetFailing(false, {});
    return true;
}

bool PrefStore::Close()
{
    actionDepth_ = 0;
    flushWanted_ = false;
    Settle();
    if (!db_) {
        const bool lost = !path_.empty() && Unsaved();
        CloseFile();
        return !lost;
    }
    // The last chance: a save that failed during play is tried once more.
    bool ok = Commit();
    if (!ok) log::Error("save store: the last changes could not be saved to " + path_);
    // Fold the log back so the save is one file again, which a copy takes whole.
    if (Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)") == SQLITE_OK) Exec(db_, "PRAGMA journal_mode=DELETE");
    CloseFile();
    return ok;
}

// ---- A closing gap ------------------------------------------------------------


namespace {

// The number a key carries after `prefix` ("upp_12": 12), or -1 for anything else.
int NumberUnder(const std::string& key, const std::string& prefix)
{
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return -1;
    if (key[prefix.size()] == '0' && key.size() > prefix.size() + 1) return -1;
    long long n = 0;
    for (std::size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return -1;
        n = n * 10 + (key[i] - '0');
        if (n > INT_MAX) return -1;
    }
    return static_cast<int>(n);
}

}  // namespace

bool PrefStore::GapTouches(const std::string& key) const
{
    for (const auto& prefix : gap_->prefixes)
        if (key.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

const std::string& PrefStore::GapRead(const std::string& key, std::string& scratch) const
{
    for (const auto& prefix : gap_->prefixes) {
        const int n = NumberUnder(key, prefix);
        if (n < 0) continue;
        // Below `next` the key holds its new value already; from there it is still
        // the next number's.
        if (n < gap_->next || n >= gap_->count - 1) return key;
        scratch = prefix + std::to_string(n + 1);
        return scratch;
    }
    return key;
}

void PrefStore::CloseGap(const std::vector<std::string>& prefixes, int from, int count)
{
    Settle();
    if (from < 0 || from >= count - 1 || prefixes.empty()) return;
    for (const auto& prefix : prefixes) Wrote(prefix + std::to_string(from));
    gap_ = std::make_unique<Gap>();
    gap_->prefixes = prefixes;
    gap_->from = gap_->next = from;
    gap_->count = count;
    // What an action or an earlier failure left pending goes into the same commit.
    gap_->flushWanted = !pending_.empty() || clearAll_;
    if (!db_) return;  // nothing to write to: the steps renumber the store in memory
    if (!ReadyToWrite()) return GapFailed("the save file cannot be written");
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return GapFailed(std::string("starting the save: ") + sqlite3_errmsg(db_));
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &gap_->put, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(gap_->put);
        gap_->put = nullptr;
        Exec(db_, "ROLLBACK");
        GapFailed(std::string("preparing the save: ") + sqlite3_errmsg(db_));
    }
}

// Every key renumbered so far waits as an ordinary pending write: what the file holds
// under it is not known, so the next commit writes it whatever it holds.
void PrefStore::PendGap(int from, int to)
{
    std::string key;
    for (int n = from; n < to; ++n)
        for (const auto& prefix : gap_->prefixes) {
            key.assign(prefix).append(std::to_string(n));
            auto now = values_.find(key);
            if (now == values_.end()) continue;
            if (!pending_.count(key)) diskOf_[key] = std::nullopt;
            pending_[key] = now->second;
        }
}

void PrefStore::GapFailed(const std::string& why)
{
    // The transaction is rolled back (or never began): the file holds none of the gap.
    if (gap_->put) {
        sqlite3_finalize(gap_->put);
        gap_->put = nullptr;
        Exec(db_, "ROLLBACK");
    }
    PendGap(gap_->from, gap_->next);
    gap_->flushWanted = true;
    SetFailing(true, why);
}

bool PrefStore::Step(double seconds)
{
    if (!gap_) return false;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Gap& g = *gap_;
    // Number by number, every prefix: a number's new value is read from the next
    // number up before that one is renumbered in its turn.
    std::string key;
    if (g.next >= g.count - 1) {
        FinishGap();
        return gap_ != nullptr;
    }
    while (g.next < g.count - 1) {
        const int n = g.next;
        for (const auto& prefix : g.prefixes) {
            key.assign(prefix).append(std::to_string(n + 1));
            auto above = values_.find(key);
            const Value value = above == values_.end() ? Value(0LL) : above->second;
            key.assign(prefix).append(std::to_string(n));
            values_[key] = value;
            if (!g.put) {
                // No transaction to write into: an ordinary pending write.
                if (!pending_.count(key)) diskOf_[key] = std::nullopt;
                pending_[key] = value;
                continue;
            }
            sqlite3_reset(g.put);
            sqlite3_bind_text(g.put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (auto* i = std::get_if<long long>(&value)) sqlite3_bind_int64(g.put, 2, *i);
            else sqlite3_bind_double(g.put, 2, std::get<double>(value));
            if (sqlite3_step(g.put) != SQLITE_DONE) {
                g.next = n + 1;  // renumbered in memory, all prefixes or not: pended whole
                GapFailed(std::string("writing a key: ") + sqlite3_errmsg(db_));
            }
        }
        g.next = n + 1;
        if ((g.next & 7) == 0 && Clock::now() >= until) return true;
    }
    FinishGap();
    return gap_ != nullptr;
}

void PrefStore::Settle()
{
    while (gap_ && gap_->next < gap_->count - 1) Step(3600);
    if (gap_ && actionDepth_ == 0) FinishGap();
}

void PrefStore::FinishGap()
{
    // An action still open commits with everything else when it ends; until then the
    // store reads as renumbered and the transaction stays open.
    if (actionDepth_ > 0) return;
    Gap& g = *gap_;
    if (g.put) {
        sqlite3_finalize(g.put);
        g.put = nullptr;
        const bool ok = WritePending() && Exec(db_, "COMMIT") == SQLITE_OK;
        if (ok) {
            gap_.reset();
            Written();
            ClearPending();
            ++commits_;
            SetFailing(false, {});
            return;
        }
        const std::string why = std::string("committing the save: ") + sqlite3_errmsg(db_);
        Exec(db_, "ROLLBACK");
        PendGap(g.from, g.count - 1);
        g.flushWanted = true;
        SetFailing(true, why);
    }
    // Nothing open: an ordinary commit, if one was asked for meanwhile.
    const bool flush = g.flushWanted;
    gap_.reset();
    if (flush) Commit();
}

}  // namespace eng
