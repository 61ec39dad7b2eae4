#include "engine/SaveFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/Log.h"
#include "engine/UserFolders.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

using Steady = std::chrono::steady_clock;

// The time a connection's current statement started, and how long it may run.
struct Watch {
    const std::atomic<bool>* stop = nullptr;  // set: the reading is no longer wanted
    double budget = 1;
    bool eachStatement = true;  // false: the time runs from the opening, for all statements together
    Steady::time_point started = Steady::now();
};

std::map<sqlite3*, std::unique_ptr<Watch>>& Watches()
{
    static std::map<sqlite3*, std::unique_ptr<Watch>> watches;
    return watches;
}
// Files from outside are read off the frame, beside the save's own connection.
std::mutex& WatchesLock()
{
    static std::mutex lock;
    return lock;
}

// A statement starts: its time runs from now. A trigger's part of a statement does not
// start the time again ("-- TRIGGER name" is how SQLite announces one).
int OnTrace(unsigned type, void* context, void*, void* sql)
{
    Watch& w = *static_cast<Watch*>(context);
    if (type == SQLITE_TRACE_STMT && w.eachStatement) {
        const char* text = static_cast<const char*>(sql);
        if (!text || std::strncmp(text, "--", 2) != 0) w.started = Steady::now();
    }
    return 0;
}

// Called every hundred steps of a statement (one step may be slow): a non-zero answer ends it.
int OnProgress(void* context)
{
    const Watch& w = *static_cast<Watch*>(context);
    if (w.stop && *w.stop) return 1;
    return std::chrono::duration<double>(Steady::now() - w.started).count() > w.budget ? 1 : 0;
}

// A value's text or a key as SQLite holds it, or nullopt when it holds a NUL byte.
std::optional<std::string> CleanText(sqlite3_stmt* st, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    // Asked for after the text, because fetching the text may convert the value and change its
    // length in bytes.
    const int bytes = sqlite3_column_bytes(st, column);
    if (!text || bytes < 0 || std::memchr(text, '\0', static_cast<std::size_t>(bytes))) return std::nullopt;
    return std::string(text, static_cast<std::size_t>(bytes));
}

// The first column of a statement's first row as text ("" when there is none).
std::string Answer(sqlite3* db, const char* sql, int* rc = nullptr)
{
    std::string out;
    sqlite3_stmt* st = nullptr;
    int r = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (r == SQLITE_OK) {
        r = sqlite3_step(st);
        if (r == SQLITE_ROW) {
            if (const unsigned char* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
            r = SQLITE_OK;
        } else if (r == SQLITE_DONE) {
            // No row is not a failure: the caller gets an empty string with SQLITE_OK, and tells
            // it from an error by rc.
            r = SQLITE_OK;
        }
    }
    if (r != SQLITE_OK) r = sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    if (rc) *rc = r;
    return out;
}

}  // namespace

int OpenDb(const std::string& path, int flags, double statementSeconds, sqlite3** db, bool wholeConnection,
           const std::atomic<bool>* stop)
{
    *db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), db, flags, nullptr);
    if (!*db) return rc;
    // A save is data: nothing in a file's schema runs or reaches outside it.
    sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
#ifndef __EMSCRIPTEN__  // the browser's SQLite is built without extensions at all
    sqlite3_enable_load_extension(*db, 0);
#endif
    // No value of a save comes near this; a file's schema asking for more is stopped.
    sqlite3_limit(*db, SQLITE_LIMIT_LENGTH, 1 << 20);
    auto watch = std::make_unique<Watch>();
    watch->budget = statementSeconds;
    watch->eachStatement = !wholeConnection;
    watch->stop = stop;
    sqlite3_trace_v2(*db, SQLITE_TRACE_STMT, OnTrace, watch.get());
    sqlite3_progress_handler(*db, 100, OnProgress, watch.get());
    std::lock_guard<std::mutex> hold(WatchesLock());
    Watches()[*db] = std::move(watch);
    return rc;
}

void CloseDb(sqlite3* db)
{
    if (!db) return;
    sqlite3_close(db);
    std::lock_guard<std::mutex> hold(WatchesLock());
    Watches().erase(db);
}

namespace {

#ifndef __EMSCRIPTEN__
// Copies at most `most` bytes of the regular file at `from` into a new file at `to`;
// false when it is no regular file, cannot be read or holds more.
bool CopyAtMost(const std::string& from, const std::string& to, std::uintmax_t most)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    std::uintmax_t copied = 0;
    static thread_local char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            ok = errno == EINTR;
            continue;
        }
        copied += static_cast<std::uintmax_t>(n);
        if (copied > most) ok = false;
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            done += w;
        }
    }
    ::close(in);
    if (out >= 0) ::close(out);
    return ok;
}
#endif

// A file from outside is read from a copy of its own in a private folder: SQLite
// writes beside the database it reads (a -shm for its log, a journal played back), and
// nothing may be written beside a file the player only lets the game look at. In a
// browser the picked file is already the game's own copy.
class PrivateCopy {
public:
    ~PrivateCopy()
    {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // Copies the file and the log or journal beside it; false with `why` in the
    // player's words.
    bool Make(const std::string& path, const std::string& wal, const std::string& journal, std::uintmax_t most,
              bool mend, std::string& why)
    {
#ifdef __EMSCRIPTEN__
        (void)wal;
        (void)journal;
        (void)most;
        (void)why;
        path_ = path;
        return !mend;  // the browser's save is never read so
#else
        dir_ = MakeTempFolder("delverdom-read");
        if (dir_.empty()) {
            why = "ファイルを読むための一時フォルダを作れませんでした。";
            return false;
        }
        path_ = dir_ + "/offered.db";
        if (!CopyAtMost(path, path_, most)) {
            why = "ファイルを読み取れませんでした。";
            return false;
        }
        if (mend && !Mend()) {
            why = "ファイルを読み取れませんでした。";
            return false;
        }
        struct stat st {};
        if (!wal.empty() && ::lstat(wal.c_str(), &st) == 0 && !CopyAtMost(wal, path_ + "-wal", most)) {
            why = "ファイルの書きかけの記録（-wal）を読み取れないため、読み込めません。";
            return false;
        }
        if (::lstat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !CopyAtMost(journal, path_ + "-journal", most)) {
            why = "ファイルの書きかけの記録（-journal）を読み取れないため、読み込めません。";
            return false;
        }
        return true;
#endif
    }
    const std::string& Path() const { return path_; }

private:
    // Format numbers SQLite reads: versions 1 or 2, schema format 4 at most.
    bool Mend()
    {
        const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        unsigned char head[100] = {};
        bool ok = fd >= 0 && ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
        if (ok) {
            for (int at : {18, 19})
                if (head[at] < 1 || head[at] > 2) head[at] = 1;
            if (head[44] || head[45] || head[46] || head[47] > 4) {
                head[44] = head[45] = head[46] = 0;
                head[47] = 4;
            }
            ok = ::pwrite(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
        }
        if (fd >= 0) ::close(fd);
        return ok;
    }

public:
    // The copy may be written (its journal played back); the player's file never is.
    int Flags() const
    {
#ifdef __EMSCRIPTEN__
        return SQLITE_OPEN_READONLY;
#else
        return SQLITE_OPEN_READWRITE;
#endif
    }

private:
    std::string dir_;
    std::string path_;
};

// How many times slower than a desktop this machine reads a save just now (1 at the
// least): a fixed piece of SQLite's own work, timed. A phone, a busy machine or a
// slowed browser reads every file that much slower, a hostile one included, so the
// time a reading may take is measured in this machine's time.
double Slowness()
{
    constexpr double kDesktopSeconds = 0.012;  // this work on a desktop of today
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 1;
    }
    const auto started = Steady::now();
    sqlite3_exec(db,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)"
                 " SELECT count(*), sum(length(printf('upq_%d', i))) FROM n",
                 nullptr, nullptr, nullptr);
    const double took = std::chrono::duration<double>(Steady::now() - started).count();
    sqlite3_close(db);
    return std::max(1.0, took / kDesktopSeconds);
}

}  // namespace

ReadOutcome ReadRows(const std::string& path, const std::function<bool(const std::string&)>& keyAllowed,
                     const ReadLimits& limits)
{
    ReadOutcome out;
    const std::string tooBig = "ファイルが大きすぎます（" + std::to_string(limits.maxBytes >> 20) + " MB まで）。";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        out.error = "ファイルが見つかりません。";
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = "ふつうのファイルではないため、読み込めません。";
        return out;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limits.maxBytes) {
        out.error = tooBig;
        return out;
    }
    // The log SQLite would read with the file (beside the file a link points to).
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    const std::string base = (ec ? fs::path(path) : real).string();
    const std::string wal = base + "-wal";
    struct stat ws {};
    double megabytes = static_cast<double>(st.st_size) / (1 << 20);
    if (::lstat(wal.c_str(), &ws) == 0) {
        megabytes += static_cast<double>(ws.st_size) / (1 << 20);
        if (!S_ISREG(ws.st_mode)) {
            out.error = "ファイルの書きかけの記録（-wal）がふつうのファイルではないため、読み込めません。";
            return out;
        }
        if (static_cast<std::uintmax_t>(ws.st_size) > limits.maxBytes) {
            out.error = tooBig;
            return out;
        }
    }
    const std::string notSave = "このファイルはセーブデータではないか、壊れています。";
    {
        char head[16] = {};
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        const bool read16 = fd >= 0 && ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head);
        if (fd >= 0) ::close(fd);
        if (!read16 || std::memcmp(head, "SQLite format 3", 16) != 0) {
            out.error = notSave;
            return out;
        }
    }
    PrivateCopy copy;
    if (!copy.Make(path, wal, base + "-journal", limits.maxBytes, limits.mendHeader, out.error)) {
        log::Error("save file: cannot take a private copy of " + path + ": " + out.error);
        return out;
    }

    sqlite3* db = nullptr;
    const double slowness = limits.secondsPerMB > 0 ? Slowness() : 1.0;
    const double budget = (limits.seconds + limits.secondsPerMB * megabytes) * slowness;
    if (slowness > 1.5)
        log::Debug("save file: this machine reads " + std::to_string(slowness) + " times slower than a desktop; " + path +
                   " may take " + std::to_string(budget) + " s");
    if (OpenDb(copy.Path(), copy.Flags(), budget, &db, true, limits.stop) != SQLITE_OK) {
        log::Error("save file: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "no memory"));
        CloseDb(db);
        out.error = "ファイルを開けませんでした。";
        return out;
    }
    sqlite3_busy_timeout(db, 200);
    const std::string slow = "ファイルの読み取りに時間がかかりすぎるため、やめました。";
    const std::string valueTooBig = "1 MB を超える値があるため、読み込めません。";
    auto fail = [&](int rc, const std::string& why) {
        log::Error("save file: " + path + " is refused: " + sqlite3_errstr(rc) + " (" + sqlite3_errmsg(db) + ")");
        out.rows.clear();
        out.outOfTime = (rc & 0xff) == SQLITE_INTERRUPT;
        out.error = out.outOfTime ? slow : (rc & 0xff) == SQLITE_TOOBIG ? valueTooBig : why;
    };
    int rc = SQLITE_OK;
    const std::string check = Answer(db, "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK || check != "ok") {
        fail(rc == SQLITE_OK ? SQLITE_CORRUPT : rc, notSave);
        CloseDb(db);
        return out;
    }
    // SQLite's own word on what the table is: a virtual table runs code of a module,
    // however its definition is spelled.
    const std::string notOurs = "このファイルは地底探訪のセーブデータではありません。";
    const std::string kind = Answer(db, "SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'", &rc);
    if (rc != SQLITE_OK || kind != "table") {
        fail(rc == SQLITE_OK ? SQLITE_MISMATCH : rc, notOurs);
        CloseDb(db);
        return out;
    }
    sqlite3_stmt* rows = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr);
    if (rc != SQLITE_OK) {
        fail(sqlite3_extended_errcode(db), notOurs);
        CloseDb(db);
        return out;
    }
    std::size_t seen = 0;
    bool tooMany = false;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        if (++seen > limits.maxRows) {
            tooMany = true;
            break;
        }
        std::optional<std::string> key;
        if (sqlite3_column_type(rows, 0) == SQLITE_TEXT) key = CleanText(rows, 0);
        if (!key || key->size() > 64 || !keyAllowed(*key)) {
            ++out.leftOut;
            continue;
        }
        if (out.rows.count(*key)) {
            // A table without the game's key column may hold a key twice: the first stands.
            ++out.doubled;
            continue;
        }
        switch (sqlite3_column_type(rows, 1)) {
        case SQLITE_INTEGER: out.rows[*key] = static_cast<long long>(sqlite3_column_int64(rows, 1)); break;
        case SQLITE_FLOAT:
            if (const double d = sqlite3_column_double(rows, 1); std::isfinite(d)) out.rows[*key] = d;
            else ++out.leftOut;
            break;
        case SQLITE_TEXT:
            if (auto text = CleanText(rows, 1); text && text->size() <= limits.maxText) out.rows[*key] = *text;
            else ++out.leftOut;
            break;
        default: ++out.leftOut;
        }
    }
    sqlite3_finalize(rows);
    if (tooMany) {
        out.rows.clear();
        out.error = "項目が多すぎます（" + std::to_string(limits.maxRows) + " 件まで）。";
    } else if (rc != SQLITE_DONE) {
        fail(sqlite3_extended_errcode(db), notSave);
    } else {
        out.whole = true;
        if (out.rows.empty()) out.error = "このファイルには地底探訪の記録がありません。";
    }
    if (out.leftOut) log::Notice("save file: " + path + ": " + std::to_string(out.leftOut) + " rows left out");
    if (out.doubled) log::Notice("save file: " + path + ": " + std::to_string(out.doubled) + " keys held twice");
    CloseDb(db);
    return out;
}

bool HeaderOutOfFormat(const std::string& path)
{
    unsigned char head[100] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const bool got = fd >= 0 && ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head);
    if (fd >= 0) ::close(fd);
    if (!got || std::memcmp(head, "SQLite format 3", 16) != 0) return false;
    const unsigned schema = (unsigned(head[44]) << 24) | (unsigned(head[45]) << 16) | (unsigned(head[46]) << 8) | head[47];
    return head[18] < 1 || head[18] > 2 || head[19] < 1 || head[19] > 2 || schema > 4;
}

bool WriteRows(const std::string& path, const SaveRows& rows, std::string& why)
{
    // O_EXCL makes an existing file an error, and that return comes before the cleanup, so the
    // existing file is not removed. The descriptor stays open until SQLite has finished, because
    // closing it earlier would drop the POSIX locks SQLite holds on the same file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::string("cannot create it: ") + std::strerror(errno);
        return false;
    }
    sqlite3* db = nullptr;
    bool ok = OpenDb(path, SQLITE_OPEN_READWRITE, 30.0, &db) == SQLITE_OK;
    // After the first failure the later steps are skipped, COMMIT included, and control falls
    // through to the cleanup.
    auto exec = [&](const char* sql) {
        if (ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ok = false;
    };
    // SQLite does not allow this setting to change inside a transaction, so it comes before BEGIN.
    exec("PRAGMA synchronous=FULL");
    exec("BEGIN");
    exec(kPrefsTable);
    sqlite3_stmt* put = nullptr;
    if (ok && sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?, ?)", -1, &put, nullptr) != SQLITE_OK)
        ok = false;
    for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
        // A statement that has been stepped must be reset before it takes new values; on the first
        // row this changes nothing.
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<long long>(&it->second)) sqlite3_bind_int64(put, 2, *i);
        else if (auto* d = std::get_if<double>(&it->second)) sqlite3_bind_double(put, 2, *d);
        else {
            const std::string& s = std::get<std::string>(it->second);
            sqlite3_bind_text(put, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    exec("COMMIT");
    // Read before CloseDb, which frees the connection and its message.
    if (!ok) why = db ? sqlite3_errmsg(db) : "no memory";
    CloseDb(db);
    if (ok && ::fsync(fd) != 0) {
        why = std::string("cannot sync it: ") + std::strerror(errno);
        ok = false;
    }
    ::close(fd);
    if (!ok) {
        std::error_code ec;
        // A leftover file would make the next try at this path fail on O_EXCL.
        fs::remove(path, ec);
        fs::remove(path + "-journal", ec);
    }
    return ok;
}

// Syncing a file does not by itself make its name in the folder last through a power cut, so this
// belongs after a file is created or renamed. It is a best effort: failures are not reported.
void SyncFolderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has an empty parent, which means the current folder.
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace eng
