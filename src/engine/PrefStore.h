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

    // Commits every write since the last commit in one transaction, or, inside an
    // action, asks for that commit when the action ends. Returns false (and logs) when
    // the file could not be written; the writes stay pending for the next try.
    bool Flush();

    // Marks an action of the game: flushes inside it join one commit at its end.
    void BeginAction();
    // Ends the innermost action; the outermost one commits if a flush asked for it.
    bool EndAction();
    bool InAction() const { return actionDepth_ > 0; }
    // Something failed inside the action: when the outermost action ends, every write
    // made since it began is taken back (memory returns to what the file and the writes
    // pending before it hold) and nothing of it is committed. Returns whether the
    // action had written anything, that is whether what the game holds in memory now
    // differs from the store.
    bool AbandonAction();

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
    bool Unsaved() const { return !pending_.empty() || clearAll_; }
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
    using Value = std::variant<long long, double>;
    const std::map<std::string, Value>& Entries() const { return values_; }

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
    // Reads the rows a statement gives into memory; returns the step's last code.
    int ReadPrefs(const char* sql);
    int ReadTextValues();
    // Why the open file is no sound save (empty when it is): its header, SQLite's check.
    std::string Check();
    // Carries what memory holds into a new save in place of the file, which is kept
    // aside; the player is told once.
    bool Repair(const std::string& why);
    // Reads the rows of a file SQLite refuses for its header and repairs it with them.
    bool Salvage();
    // Puts the finished file `incoming` in place of the save, moving the save to `aside`
    // (or, when that is empty, folding its log away first).
    bool PutInPlace(const std::string& incoming, std::string aside, std::string& error);
    // Keeps the save as it stands, with what memory holds, at keptAs.
    bool KeepAs(const std::string& keptAs);
    SaveRows RowsInMemory() const;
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
    // Each key the current action touched, as it stood when the action began, so that an
    // abandoned action can be taken back exactly.
    struct Before {
        std::optional<Value> value;                  // in memory
        std::optional<std::optional<Value>> pending; // pending write, if one was
        std::optional<std::optional<Value>> disk;    // what the file held, if noted
    };
    std::map<std::string, Before> touched_;
    bool clearAllBefore_ = false;
    bool abandoned_ = false;
    // Notes key's state before the action's first change of it.
    void Touch(const std::string& key);
    void TakeBack();
    bool flushWanted_ = false;
    bool failing_ = false;
    bool movedAside_ = false;
    bool repairing_ = false;
    bool checkedWhileFailing_ = false;
    std::string repairWanted_;  // why the file just read needs carrying into a new save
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
