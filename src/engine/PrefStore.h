// PrefStore: the save file. Integers and reals under text keys, in one SQLite
// table prefs(key TEXT PRIMARY KEY, value), integers as SQLite integers and reals
// as reals, so any SQLite tool can read a save.
//
// Writes stay in memory until Flush(), which commits them in one transaction; a
// crash at any moment leaves the file as of the last complete flush. Inside an
// action (BeginAction ... EndAction, nested or not) every flush joins one commit
// made when the outermost action ends, so an action that saves several groups
// reaches the file whole or not at all. Only keys whose value differs from the
// file's are written; the file keeps a write-ahead log while the game runs (one
// disk sync a commit) and is folded back into the single file on Close().
//
// A file that SQLite reads and finds damaged, or that holds no prefs table of ours,
// is never overwritten or deleted: it is moved aside beside itself under a
// timestamped name and a new save is started; Notice() then tells the player. A
// file that is merely locked by another program is left alone (Opening() says so),
// and a second game on the same file is refused before it can write.
//
// A commit that fails keeps its writes pending and is tried again at the next
// flush; Failing() tells whether saving works at the moment.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/SaveFile.h"

struct sqlite3;

namespace eng {

class PrefStore {
public:
    // How opening the file went.
    enum class Opening {
        Ready,         // the save is open (or the game plays without one; see Notice)
        InUseByGame,   // another running game has this save open
        Locked,        // another program holds a lock on it; try again or quit
    };

    // An in-memory store that never touches a file (tests, or a save that cannot be written).
    PrefStore();
    // Opens (or creates) the save at path. stampForAside names a moved-aside damaged
    // file; a lock held by another program is waited for up to lockWait seconds.
    PrefStore(const std::string& path, const std::string& stampForAside, double lockWait = 1.5);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    Opening OpenResult() const { return opening_; }
    // Tries again to open a save that was locked; returns the new result.
    Opening RetryOpen();

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Closes the gap a removed entry leaves in numbered keys: under each prefix, the
    // keys numbered `from` to `count` - 2 take the values of the next number up (a
    // missing one reads 0); the key numbered `count` - 1 keeps its value. Every read
    // sees the result at once; the store and the file get it in steps (Step), in one
    // transaction that also takes every flush made meanwhile and commits when the
    // last step is written, so a long list renumbered reaches the file whole or not at
    // all, and no frame waits for all of it. Writing a key under these prefixes, or
    // anything that needs the whole store (Entries, an export, closing), finishes the
    // steps first.
    void CloseGap(const std::vector<std::string>& prefixes, int from, int count);
    // Writes on a closing gap for about `seconds`; returns whether any is left. The
    // game calls it once a frame.
    bool Step(double seconds);
    // Finishes a closing gap now.
    void Settle();
    bool Stepping() const { return gap_ != nullptr; }

    // Commits every write since the last commit in one transaction, or, inside an
    // action, asks for that commit when the action ends. Returns false (and logs) when
    // the file could not be written; the writes stay pending for the next try.
    bool Flush();

    // Marks an action of the game: flushes inside it join one commit at its end.
    void BeginAction();
    // Ends the innermost action; the outermost one commits if a flush asked for it.
    bool EndAction();
    bool InAction() const { return actionDepth_ > 0; }

    // Holds an action open for the lifetime of the object.
    class Action {
    public:
        explicit Action(PrefStore& store) : store_(&store) { store_->BeginAction(); }
        ~Action() { store_->EndAction(); }
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        PrefStore* store_;
    };

    // Whether the last commit failed (the changes wait in memory for the next try).
    bool Failing() const { return failing_; }
    // Whether changes in memory have not reached the file yet.
    bool Unsaved() const { return !pending_.empty() || clearAll_ || gap_; }
    // Number of commits made so far (for tests and the debug tools).
    long long Commits() const { return commits_; }

    // The clean quit: commits what is pending, folds the write-ahead log back into
    // the file and closes it. Returns false when changes could not be saved.
    bool Close();

    // Writes a copy of the save as it stands to `path` (which must not exist yet); a
    // copy that could not be finished is removed.
    bool ExportTo(const std::string& path, std::string& error);
    // Replaces the save with a new file of the game's own shape holding `rows` (taken
    // from a file from outside by ReadRows), after keeping the save as it stands at
    // `keptAs` (a new path beside it; none when empty). The one-game lock is held
    // throughout; on any failure the save is as it was and `error` tells the player why.
    bool ReplaceWithRows(const SaveRows& rows, const std::string& keptAs, std::string& error);

    // What the player should be told about the save file, or empty.
    const std::string& Notice() const { return notice_; }
    const std::string& Path() const { return path_; }
    bool Persistent() const { return db_ != nullptr; }

    // Every key and value as it stands in memory (flushed or not), for the debug tools.
    // A closing gap is finished first: the map then holds what reads see.
    using Value = std::variant<long long, double>;
    const std::map<std::string, Value>& Entries() const;

    // Lets a part of the game that keeps a copy of some keys in memory tell cheaply
    // whether any of them may have changed: WatchPrefixes names a group of key
    // prefixes (the same group twice gives the same watch) and WritesUnder counts
    // every write or deletion of a key under them since the store was made. Reading
    // the file anew or deleting everything counts for every watch. A count is only
    // ever compared with an earlier count of the same store (see Serial).
    using Watch = int;
    Watch WatchPrefixes(const std::vector<std::string>& prefixes);
    unsigned long long WritesUnder(Watch watch) const { return watches_.at(static_cast<std::size_t>(watch)).writes; }
    // Differs for every store made while the game runs, so a count kept for one
    // store is never taken for another's.
    unsigned long long Serial() const { return serial_; }

private:
    void Open();
    bool OpenFile();
    bool OpenConnection();
    bool ClaimFile(int attempts = 0);
    // Reads the file; returns its SQLite code so a lock is told from damage.
    int Load();
    void MoveAside(const std::string& why);
    // Whether the file's schema is the game's own table and nothing more.
    bool OwnShape();
    // Carries the rows of a table of another shape into a new save of the game's own.
    int Reshape();
    void CloseFile();
    bool Commit();
    // Remembers what the file holds under key before its first pending write.
    void Pend(const std::string& key, std::optional<Value> value);
    void SetFailing(bool failing, const std::string& why);
    // Whether the file can take a commit now (still ours, writable); says why not.
    bool ReadyToWrite();
    // Writes every pending change into the open transaction; false on failure.
    bool WritePending();
    bool Differs(const std::string& key, const std::optional<Value>& value) const;
    bool AnyChange() const;
    void ClearPending();
    // A closing gap (CloseGap): where it stands, the key a read of `key` finds while
    // it closes (key itself when the gap does not touch it), and its last step.
    struct Gap;
    const std::string& GapRead(const std::string& key, std::string& scratch) const;
    bool GapTouches(const std::string& key) const;
    void FinishGap();
    // The gap's writes could not reach the file: they wait as ordinary pending writes.
    void GapFailed(const std::string& why);
    void PendGap(int from, int to);
    std::unique_ptr<Gap> gap_;
    // Counts a write of key for the watches whose prefixes it falls under.
    void Wrote(const std::string& key);
    // Counts a change of every key (a new reading of the file, a deletion of all).
    void WroteAll();

    std::string path_;
    std::string stamp_;
    double lockWait_ = 1.5;
    sqlite3* db_ = nullptr;
    // The one-game-per-save lock, held while the file is open.
    struct Claim {
        int fd = -1;
        int users = 0;
        int owner = 0;  // the process that took it (a forked child does not share it)
    };
    static std::map<std::pair<unsigned long long, unsigned long long>, Claim>& Claims();
    void ReleaseClaim();
    std::pair<unsigned long long, unsigned long long> claim_{};
    bool claimed_ = false;
    Opening opening_ = Opening::Ready;
    std::map<std::string, Value> values_;
    std::map<std::string, std::optional<Value>> pending_;  // nullopt: delete
    // What the file holds under each pending key (nullopt: nothing). Every other key
    // holds in the file what values_ holds, so this is all a commit compares with,
    // and a big save is not kept twice in memory.
    std::map<std::string, std::optional<Value>> diskOf_;
    bool clearAll_ = false;
    int actionDepth_ = 0;
    bool flushWanted_ = false;
    bool failing_ = false;
    bool movedAside_ = false;
    long long commits_ = 0;
    std::string notice_;
    struct WatchedPrefixes {
        std::vector<std::string> prefixes;
        unsigned long long writes = 0;
    };
    // Few and short (a handful of prefixes), so a write looks at each of them.
    std::vector<WatchedPrefixes> watches_;
    static unsigned long long NextSerial();
    unsigned long long serial_ = NextSerial();
};

}  // namespace eng
