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
#include "engine/UserFolders.h"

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

// A copy is written whole under `part` and only then given its name, so a kill or a
// power cut leaves either no copy at `path` or a whole one.
bool Settle(const std::string& part, const std::string& path)
{
    std::error_code ec;
    if (!SyncFile(part) || fs::exists(path, ec)) return false;
    fs::rename(part, path, ec);
    if (ec) return false;
    SyncFolderOf(path);
    return true;
}

void Drop(const std::string& file)
{
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(file + suffix, ec);
}

// A name beside `base` that no file has yet: base, then base-2, base-3, ...
std::string FreeName(const std::string& base)
{
    std::error_code ec;
    std::string name = base;
    for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

bool PrefStore::ExportTo(const std::string& path, std::string& error)
{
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
    const std::string part = path + ".part";
    Drop(part);
    // A consistent copy even while the game keeps the file open.
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "VACUUM INTO ?", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_bind_text(st, 1, part.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
    if (!ok) log::Error("save store: cannot copy the save to " + path + ": " + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    if (ok && !Settle(part, path)) {
        ok = false;
        log::Error("save store: cannot finish the copy " + path);
    }
    if (!ok) {
        error = path + " に書き出せませんでした。書きかけのファイルは消しました。";
        Drop(part);
    }
    return ok;
}

SaveRows PrefStore::RowsInMemory() const
{
    SaveRows rows;
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<long long>(&value)) rows.emplace(key, *i);
        else rows.emplace(key, std::get<double>(value));
    }
    return rows;
}

bool PrefStore::KeepAs(const std::string& keptAs)
{
    // The file as it stands, with what the player did so far; a save that cannot take a
    // commit or be copied is kept from what the game holds, which is all the player has.
    std::string why;
    if (Commit() && ExportTo(keptAs, why)) return true;
    const std::string part = keptAs + ".part";
    Drop(part);
    if (WriteRows(part, RowsInMemory(), why) && Settle(part, keptAs)) {
        log::Notice("save store: the save is kept as " + keptAs + " from what the game holds");
        return true;
    }
    log::Error("save store: cannot keep the save as " + keptAs + ": " + why);
    Drop(part);
    Drop(keptAs);
    return false;
}

bool PrefStore::ReplaceWithRows(const SaveRows& rows, const std::string& keptAs, std::string& error)
{
    if (path_.empty() || !db_) {
        error = "このゲームはセーブファイルなしで動いているため、読み込めません。";
        return false;
    }
    if (!keptAs.empty() && !KeepAs(keptAs)) {
        error = "今のセーブデータを残せないため、置き換えませんでした。";
        return false;
    }
    // The new save is made complete beside the old one, which stays whole until the rename.
    const std::string incoming = path_ + ".incoming";
    Drop(incoming);
    std::string why;
    if (!WriteRows(incoming, rows, why)) {
        if (!keptAs.empty()) Drop(keptAs);
        error = "新しいセーブデータを作れませんでした。";
        log::Error("save store: cannot write " + incoming + ": " + why);
        return false;
    }
    if (!PutInPlace(incoming, "", error)) {
        if (!keptAs.empty()) Drop(keptAs);
        return false;
    }
    return true;
}

bool PrefStore::PutInPlace(const std::string& incoming, std::string aside, std::string& error)
{
#ifndef __EMSCRIPTEN__
    // The one-game lock moves to the new file before it takes the save's place, so no
    // second game can start on the save in between.
    const int fd = ::open(incoming.c_str(), O_RDWR | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        Drop(incoming);
        error = "新しいセーブデータを作れませんでした。";
        return false;
    }
#endif
    std::error_code ec;
    // The log is folded into the file and goes away with the connection, so nothing of
    // the old save is left to be played back into the new one. A file that cannot take
    // that is moved aside whole, log and all.
    const bool folded = aside.empty() && Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)") == SQLITE_OK &&
                        Exec(db_, "PRAGMA journal_mode=DELETE") == SQLITE_OK && (CloseDb(db_), db_ = nullptr, true) &&
                        !fs::exists(path_ + "-wal", ec);
    if (!folded) {
        CloseDb(db_);
        db_ = nullptr;
        if (aside.empty()) aside = FreeName(path_ + ".broken-" + stamp_);
        fs::rename(path_, aside, ec);
        if (!ec)
            for (const char* suffix : {"-journal", "-wal", "-shm"})
                if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
        if (!ec) log::Error("save store: the save as it was is moved aside to " + aside);
    }
    if (!ec) fs::rename(incoming, path_, ec);
    if (ec || fs::exists(incoming)) {
#ifndef __EMSCRIPTEN__
        ::close(fd);
#endif
        Drop(incoming);
        log::Error("save store: cannot put the new save in place of " + path_ + (ec ? ": " + ec.message() : ""));
        if (!db_ && fs::exists(path_) && OpenConnection()) Load();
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
    failing_ = false;
    if (OpenConnection()) Load();
    Written();
    if (!db_) {
        error = "読み込んだセーブデータを開けませんでした。";
        return false;
    }
    return true;
}

std::string PrefStore::Check()
{
    // The format numbers of the file's header: SQLite writes only files of versions 1
    // (rollback journal) and 2 (log) and of schema formats 1 to 4, and refuses to write
    // others, which no game ever made.
    if (HeaderOutOfFormat(path_)) return "its header holds format numbers no save has";
    const auto started = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    std::string answer;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(st, 0)) answer = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) rc = sqlite3_extended_errcode(db_);
    sqlite3_finalize(st);
    log::Debug("save store: checking " + path_ + " took " +
               std::to_string(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()) +
               " ms");
    if (rc == SQLITE_OK) return answer == "ok" ? std::string() : "SQLite's check finds: " + answer;
    // A lock or a check that ran out of time says nothing about the file.
    return IsDamage(rc) ? std::string("SQLite's check stops: ") + sqlite3_errstr(rc) : std::string();
}

bool PrefStore::Salvage()
{
    // SQLite will not read the file as it is: its rows are read from a copy whose header
    // says what every save's does.
    ReadLimits all;
    all.maxBytes = ~std::uintmax_t{0};
    all.maxRows = ~std::size_t{0};
    all.maxText = 64;
    all.seconds = 30;
    all.mendHeader = true;
    const ReadOutcome read = ReadRows(path_, [](const std::string&) { return true; }, all);
    if (!read.whole) return false;
    values_.clear();
    for (const auto& [key, cell] : read.rows) {
        if (auto* i = std::get_if<long long>(&cell)) values_[key] = *i;
        else if (auto* d = std::get_if<double>(&cell)) values_[key] = *d;
        else if (auto v = NumberInText(std::get<std::string>(cell).c_str())) values_[key] = *v;
    }
    return Repair("its header holds format numbers no save has");
}

bool PrefStore::Repair(const std::string& why)
{
    // What could be read of the file (and what the game wrote since) goes into a new save
    // of the game's own, and the file is kept beside it as it was.
    if (repairing_ || path_.empty()) return false;
    repairing_ = true;
    const std::string aside = FreeName(path_ + ".broken-" + stamp_);
    const std::string incoming = path_ + ".incoming";
    Drop(incoming);
    std::string error;
    const std::size_t rows = values_.size();
    bool ok = WriteRows(incoming, RowsInMemory(), error);
    if (!ok) log::Error("save store: cannot write " + incoming + ": " + error);
    ok = ok && PutInPlace(incoming, aside, error);
    repairing_ = false;
    if (!ok) {
        log::Error("save store: " + path_ + " is damaged (" + why + ") and could not be carried into a new save");
        return false;
    }
    notice_ = "セーブファイルが傷んでいたため、読み取れた記録を新しいファイルに移しました。元のファイルは " + aside +
              " として残しました。";
    log::Error("save store: " + path_ + " was damaged (" + why + "); its " + std::to_string(rows) +
               " readable rows are now in a new save, and the file as it was is " + aside);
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
    if (rc == SQLITE_OK) {
        // A save that SQLite reads but finds unsound, or that cannot take a commit, would
        // be played without saving (or lose what it saves) at every start.
        if (!repairWanted_.empty()) Repair(repairWanted_);
        return;
    }
    if (!IsLock(rc) && !movedAside_ && HeaderOutOfFormat(path_)) {
        if (Salvage()) return;
        if (IsDamage(rc)) MoveAside("its header holds format numbers no save has");
    }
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
    if (file.has_parent_path()) MakePrivateFolders(file.parent_path(), ec);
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

int PrefStore::ReadPrefs(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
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
    return rc;
}

int PrefStore::ReadTextValues()
{
    // Each text value on its own: one too big to read leaves out only itself.
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* one = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key FROM prefs WHERE typeof(value) = 'text'", -1, &keys, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs WHERE key = ?", -1, &one, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(keys)) == SQLITE_ROW) {
        sqlite3_reset(one);
        sqlite3_bind_value(one, 1, sqlite3_column_value(keys, 0));
        if (sqlite3_step(one) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(one, 0));
            auto v = NumberInText(reinterpret_cast<const char*>(sqlite3_column_text(one, 1)));
            if (key && v && std::strlen(key) == static_cast<std::size_t>(sqlite3_column_bytes(one, 0))) values_[key] = *v;
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(keys);
    sqlite3_finalize(one);
    return rc == SQLITE_OK ? SQLITE_DONE : rc;
}

int PrefStore::Load()
{
    repairWanted_.clear();
    WroteAll();
    values_.clear();
    diskOf_.clear();
    auto trouble = [&](int rc) {
        // A lock or an unreadable medium is not the file's fault; only damage moves it aside
        // (a header out of format is read past by Open first).
        if (IsDamage(rc) && !HeaderOutOfFormat(path_)) MoveAside(sqlite3_errmsg(db_));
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
        rc = ReadPrefs("SELECT key, value FROM prefs");
        if ((rc & 0xff) == SQLITE_TOOBIG) {
            // A value no game writes and too big to read: every other row is read, and the
            // save is carried into a new file without it.
            values_.clear();
            rc = ReadPrefs("SELECT key, CASE WHEN typeof(value) IN ('integer', 'real') THEN value END FROM prefs"
                           " WHERE typeof(value) <> 'text'");
            if (rc == SQLITE_DONE) rc = ReadTextValues();
            if (rc == SQLITE_DONE) {
                log::Error("save store: " + path_ + " holds a value too big for a save");
                repairWanted_ = "it holds a value too big for a save";
            }
        }
        if (rc != SQLITE_DONE) {
            const int code = sqlite3_extended_errcode(db_);
            // The rows read before the damage are the player's: they go into a new save.
            if (IsDamage(code) && !values_.empty()) {
                repairWanted_ = std::string("reading it stopped: ") + sqlite3_errmsg(db_);
                return SQLITE_OK;
            }
            return trouble(code);
        }
        // Checked before anything is written to it, so a damaged file is kept as it was.
        if (repairWanted_.empty()) repairWanted_ = Check();
        if (!repairWanted_.empty()) return SQLITE_OK;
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
    const std::string aside = FreeName(path_ + ".before-repair-" + stamp_);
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
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return ToInt(key, it->second, fallback);
}

float PrefStore::GetFloat(const std::string& key, float fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
    return static_cast<float>(std::get<long long>(it->second));
}

bool PrefStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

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

void PrefStore::Touch(const std::string& key)
{
    if (actionDepth_ == 0 || touched_.count(key)) return;
    Before before;
    if (auto v = values_.find(key); v != values_.end()) before.value = v->second;
    if (auto p = pending_.find(key); p != pending_.end()) before.pending = p->second;
    if (auto d = diskOf_.find(key); d != diskOf_.end()) before.disk = d->second;
    touched_.emplace(key, std::move(before));
}

void PrefStore::SetInt(const std::string& key, int value)
{
    Touch(key);
    Wrote(key);
    Pend(key, Value(static_cast<long long>(value)));
    values_[key] = static_cast<long long>(value);
}

void PrefStore::SetFloat(const std::string& key, float value)
{
    Touch(key);
    Wrote(key);
    Pend(key, Value(static_cast<double>(value)));
    values_[key] = static_cast<double>(value);
}

void PrefStore::DeleteKey(const std::string& key)
{
    Touch(key);
    Wrote(key);
    Pend(key, std::nullopt);
    values_.erase(key);
}

void PrefStore::DeleteAll()
{
    if (actionDepth_ > 0) {
        for (const auto& entry : values_) Touch(entry.first);
        for (const auto& entry : pending_) Touch(entry.first);
    }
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

void PrefStore::BeginAction()
{
    if (actionDepth_++ > 0) return;
    touched_.clear();
    clearAllBefore_ = clearAll_;
    abandoned_ = false;
}

bool PrefStore::EndAction()
{
    if (actionDepth_ == 0) return !failing_;
    if (--actionDepth_ > 0) return !failing_;
    if (abandoned_) {
        TakeBack();
        return false;
    }
    touched_.clear();
    if (!flushWanted_) return !failing_;
    flushWanted_ = false;
    return Commit();
}

bool PrefStore::AbandonAction()
{
    if (actionDepth_ == 0) return false;
    abandoned_ = true;
    return !touched_.empty() || clearAll_ != clearAllBefore_;
}

void PrefStore::TakeBack()
{
    abandoned_ = false;
    flushWanted_ = false;
    clearAll_ = clearAllBefore_;
    for (auto& [key, before] : touched_) {
        if (before.value) values_[key] = *before.value;
        else values_.erase(key);
        if (before.pending) pending_[key] = *before.pending;
        else pending_.erase(key);
        if (before.disk) diskOf_[key] = *before.disk;
        else diskOf_.erase(key);
    }
    if (!touched_.empty()) {
        WroteAll();
        log::Error("save store: an action failed halfway; its " + std::to_string(touched_.size()) +
                   " changed keys were taken back and nothing of it was saved");
    }
    touched_.clear();
}

void PrefStore::SetFailing(bool failing, const std::string& why)
{
    if (!failing) checkedWhileFailing_ = false;
    if (db_) sqlite3_busy_timeout(db_, failing ? 0 : kPlayBusyMs);
    if (failing == failing_) return;
    failing_ = failing;
    if (failing)
        log::Error("save store: cannot save to " + path_ + " (" + why +
                   "); セーブできません。次の操作のときにもう一度保存を試みます。");
    else
        log::Notice("save store: saving to " + path_ + " works again; セーブできるようになりました。");
}

bool PrefStore::Commit()
{
    if (path_.empty()) {
        // A store without a file keeps everything in memory.
        pending_.clear();
        diskOf_.clear();
        clearAll_ = false;
        return true;
    }
    if (!db_) return false;  // told at opening; nothing can be written this run
    if (pending_.empty() && !clearAll_) return !failing_;

    // Only what differs from the file is written.
    std::map<std::string, std::optional<Value>> changes;
    for (const auto& [key, value] : pending_) {
        auto disk = diskOf_.find(key);
        const bool present = !clearAll_ && disk != diskOf_.end() && disk->second;
        if (value ? (present && *disk->second == *value) : !present) continue;
        changes.emplace(key, value);
    }
    if (changes.empty() && !clearAll_) {
        pending_.clear();
        diskOf_.clear();
        SetFailing(false, {});
        return true;
    }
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
    auto fail = [&](const char* what) {
        const int code = sqlite3_extended_errcode(db_);
        const std::string why = std::string(what) + ": " + sqlite3_errmsg(db_);
        Exec(db_, "ROLLBACK");
        // A file that SQLite finds damaged as it writes is carried into a new save with
        // everything the game holds, these changes included; a full disk or a lock is not.
        // A file that refuses to be written is checked once while saving fails (the check
        // of a big save takes a moment, and a read-only file refuses every commit alike).
        const bool refused = (code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_ERROR;
        if (!repairing_ && (IsDamage(code) || (refused && !checkedWhileFailing_))) {
            if (!IsDamage(code)) checkedWhileFailing_ = true;
            std::string damage = IsDamage(code) ? why : Check();
            if (!damage.empty() && Repair(damage)) {
                SetFailing(false, {});
                ++commits_;
                return true;
            }
        }
        SetFailing(true, why);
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
    for (const auto& [key, value] : changes) {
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
    diskOf_.clear();
    clearAll_ = false;
    ++commits_;
    if (log::Verbose()) {
        std::string keys;
        for (const auto& [key, value] : changes) keys += " " + key;
        log::Debug("save store: committed " + std::to_string(changes.size()) + " keys:" + keys);
    }
    SetFailing(false, {});
    return true;
}

bool PrefStore::Close()
{
    if (abandoned_) TakeBack();
    actionDepth_ = 0;
    flushWanted_ = false;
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

}  // namespace eng
