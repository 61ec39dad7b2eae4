#include "engine/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, named after the test, with the save at save.db inside it.
// The file does not exist until a test or a store makes it.
class PrefStoreFile : public testing::Test {
protected:
    void SetUp() override
    {
        temp.emplace(std::string("prefs-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = temp->Path();
        path = (dir / "save.db").string();
    }
    // Stores local to a test body are already destroyed here, so they have closed their files
    // before the folder object goes.
    void TearDown() override { temp.reset(); }

    // What another program reading the file sees: the value and its SQLite type.
    std::string OnDisk(const std::string& key)
    {
        sqlite3* db = nullptr;
        // This stays the answer for a missing key, but also when the file does not open or has no
        // prefs table, so "absent" alone does not tell these apart.
        std::string out = "absent";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM prefs WHERE key = ?", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                // The type is part of the answer so that a number saved as text shows up: the
                // integer 10 gives "integer:10", the text gives "text:10".
                if (sqlite3_step(st) == SQLITE_ROW)
                    out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ":" +
                          reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            }
            // The statement must go before the connection, since sqlite3_close refuses while one
            // is still open. Finalizing a null statement, as after a failed prepare, does nothing.
            sqlite3_finalize(st);
        }
        // Runs after a failed open too, because SQLite usually hands back a handle even then and
        // it has to be released.
        sqlite3_close(db);
        return out;
    }

    static std::string Bytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::optional<TempDir> temp;
    fs::path dir;
    std::string path;
};

TEST_F(PrefStoreFile, WritesReachTheFileOnlyAtAFlushAndReopenAsWritten)
{
    {
        eng::PrefStore store(path, "stamp");
        EXPECT_TRUE(store.Notice().empty());
        EXPECT_EQ(store.GetInt("u_ticket"), 0);  // never written reads 0
        store.SetInt("u_ticket", 10);
        store.SetFloat("SE", 0.25f);
        EXPECT_EQ(store.GetInt("u_ticket"), 10);  // the game reads its own writes at once
        EXPECT_EQ(OnDisk("u_ticket"), "absent");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(OnDisk("u_ticket"), "integer:10");
        EXPECT_EQ(OnDisk("SE"), "real:0.25");
        store.SetInt("u_ticket", 0);
        // SE is in the file by now, so the removal itself has to be carried to the disk, not just
        // dropped from memory.
        store.DeleteKey("SE");
        store.SetInt("late", 3);  // written after the last flush; the clean close flushes it
    }
    eng::PrefStore again(path, "stamp");
    EXPECT_EQ(again.GetInt("u_ticket"), 0);
    EXPECT_FALSE(again.HasKey("SE"));
    EXPECT_EQ(again.GetInt("late"), 3);
    EXPECT_FLOAT_EQ(again.GetFloat("missing"), 0.f);
}

TEST_F(PrefStoreFile, AFlushIsAllOrNothingAndRetriesWhatFailed)
{
    eng::PrefStore store(path, "stamp");
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());

    // Another program holds the file's write lock, so the next flush cannot commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The lock is taken before the two writes below, so both are pending when the flush fails: one
    // change to a stored key and one new key.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("a", 2);
    store.SetInt("b", 3);
    // Captured and thrown away, only to keep the expected complaint out of the test's output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Flush());
    testing::internal::GetCapturedStderr();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(OnDisk("a"), "integer:1");
    EXPECT_EQ(OnDisk("b"), "absent");

    // Nothing is set again between the two flushes, so this one succeeds with the right values
    // only if the failed one kept its changes pending.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk("a"), "integer:2");
    EXPECT_EQ(OnDisk("b"), "integer:3");
}

TEST_F(PrefStoreFile, DeleteAllClearsTheFileAtTheNextFlush)
{
    eng::PrefStore store(path, "stamp");
    store.SetInt("a", 1);
    store.Flush();
    store.DeleteAll();
    store.SetInt("b", 2);
    // The deletion and the new key are both still in memory, so the file shows the old value until
    // the flush carries both.
    EXPECT_EQ(OnDisk("a"), "integer:1");
    store.Flush();
    EXPECT_EQ(OnDisk("a"), "absent");
    EXPECT_EQ(OnDisk("b"), "integer:2");
}

TEST_F(PrefStoreFile, AFileThatIsNoSaveIsMovedAsideUntouchedAndANewSaveStarts)
{
    // Each case puts a different unusable file at the given path; the loop below expects the same
    // treatment for all of them.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"text file", [](const std::string& p) { std::ofstream(p) << "these are not the droids\n"; }},
        {"other database",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"truncated save",
         [](const std::string& p) {
             {
                 eng::PrefStore s(p, "x");
                 // Enough keys to fill many database pages, so that halving the file really cuts
                 // stored data away. The inner scope closes the store first, as the file must not
                 // be in use while it is cut.
                 for (int i = 0; i < 2000; ++i) s.SetInt("key_" + std::to_string(i), i);
                 s.Flush();
             }
             fs::resize_file(p, fs::file_size(p) / 2);
             // Mangle the header too, so the damage shows on opening.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Bytes 16 to 19 of an SQLite header hold the page size and the format version
             // numbers, which are read on opening.
             f.seekp(16);
             f.write("\xff\xff\xff\xff", 4);
         }},
    };
    for (const auto& c : cases) {
        // Every case uses the same stamp, so a file moved aside by the case before would already
        // hold the expected name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(path);
        // Taken before the store opens the path, to prove below that the moved file is the same
        // byte for byte.
        const std::string before = Bytes(path);
        testing::internal::CaptureStderr();
        {
            eng::PrefStore store(path, "20270101-100000");
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(store.Notice().find("save.db.broken-20270101-100000"), std::string::npos) << c.what;
            EXPECT_NE(err.find("moved it to"), std::string::npos) << c.what << ": " << err;
            EXPECT_EQ(Bytes(dir / "save.db.broken-20270101-100000"), before) << c.what;
            // In the truncated save this key held 1, so a 0 shows that nothing was carried over
            // from the damaged file.
            EXPECT_EQ(store.GetInt("key_1"), 0) << c.what;
            store.SetInt("FirstAwakeFlag", 1);
            EXPECT_TRUE(store.Flush()) << c.what;
        }
        EXPECT_EQ(OnDisk("FirstAwakeFlag"), "integer:1") << c.what;
    }
}

TEST_F(PrefStoreFile, ASaveThatIsReadButCannotBeTrustedOrWrittenIsCarriedIntoANewSaveOnce)
{
    // Damage SQLite reads past but that stops every commit (or loses what it commits):
    // the rows it reads go into a new save, the file is kept aside as it was, the player
    // is told once, and saving works from then on.
    auto page = [](const std::string& p, const char* object) {
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, object, -1, SQLITE_STATIC);
        const int root = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return root;
    };
    auto poke = [](const std::string& p, std::streamoff at, const std::string& bytes) {
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    auto sql = [](const std::string& p, const char* statements) {
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    constexpr std::streamoff kPage = 4096;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"the key index zeroed", [&](const std::string& p) {
             poke(p, (page(p, "sqlite_autoindex_prefs_1") - 1) * kPage, std::string(kPage, '\0'));
         }},
        {"a bad page type", [&](const std::string& p) { poke(p, (page(p, "sqlite_autoindex_prefs_1") - 1) * kPage, "\x7f"); }},
        {"a cell pointer past its page", [&](const std::string& p) {
             poke(p, (page(p, "sqlite_autoindex_prefs_1") - 1) * kPage + 12, "\xff\xf0");
         }},
        {"write version 3", [&](const std::string& p) { poke(p, 19, "\x03"); }},
        {"write version 255", [&](const std::string& p) { poke(p, 18, "\xff"); poke(p, 19, "\xff"); }},
        {"schema format 5", [&](const std::string& p) { poke(p, 44, std::string("\0\0\0\x05", 4)); }},
        {"a value over 1 MB", [&](const std::string& p) {
             sql(p, "INSERT INTO prefs VALUES('note', CAST(zeroblob(1100000) AS TEXT)), ('ratio', ' 2.5 ')");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            eng::PrefStore s(path, "x");
            for (int i = 0; i < 3000; ++i) s.SetInt("upq_" + std::to_string(i), i);
            s.SetInt("u_item_0", 4321);
            ASSERT_TRUE(s.Flush());
        }
        c.damage(path);
        const std::string damaged = Bytes(path);
        testing::internal::CaptureStderr();
        {
            eng::PrefStore store(path, "20270101-100000");
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(store.Notice().find("傷んでいた"), std::string::npos) << store.Notice() << "\n" << err;
            EXPECT_NE(store.Notice().find("save.db.broken-20270101-100000"), std::string::npos) << store.Notice();
            EXPECT_TRUE(Bytes(dir / "save.db.broken-20270101-100000") == damaged) << "the damaged file was not kept whole";
            EXPECT_FALSE(store.Failing()) << err;
            EXPECT_EQ(store.GetInt("u_item_0"), 4321);
            EXPECT_EQ(store.GetInt("upq_2999"), 2999);
            store.SetInt("u_item_0", 77);
            EXPECT_TRUE(store.Flush());
            EXPECT_TRUE(store.Close());
        }
        EXPECT_EQ(OnDisk("u_item_0"), "integer:77");
        EXPECT_EQ(OnDisk("note"), "absent");
        // The next start finds a sound save and says nothing.
        eng::PrefStore again(path, "20270101-110000");
        EXPECT_TRUE(again.Notice().empty()) << again.Notice();
        EXPECT_EQ(again.GetInt("upq_1234"), 1234);
        if (std::string(c.what) == "a value over 1 MB") {
            EXPECT_FLOAT_EQ(again.GetFloat("ratio"), 2.5f);
        }
    }
}

TEST_F(PrefStoreFile, ASecondDamagedFileDoesNotReplaceTheFirstOneMovedAside)
{
    // Both rounds use one stamp, which makes the names collide: the first file takes the plain
    // name and the second gets "-2". Each round's store is gone before the next round overwrites
    // the path.
    for (int i = 0; i < 2; ++i) {
        std::ofstream(path) << "garbage " << i;
        testing::internal::CaptureStderr();
        eng::PrefStore store(path, "same");
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(Bytes(dir / "save.db.broken-same"), "garbage 0");
    EXPECT_EQ(Bytes(dir / "save.db.broken-same-2"), "garbage 1");
}

TEST_F(PrefStoreFile, AnEmptyFileIsANewSaveAndAFolderInTheWayMeansNoSaving)
{
    // Leaves a file of zero bytes, which must count as new and not as damaged: no notice, and
    // saving works.
    std::ofstream(path).close();
    {
        eng::PrefStore store(path, "s");
        EXPECT_TRUE(store.Notice().empty());
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(OnDisk("a"), "integer:1");

    const std::string folder = (dir / "folder.db").string();
    fs::create_directories(folder);
    testing::internal::CaptureStderr();
    eng::PrefStore store(folder, "s");
    testing::internal::GetCapturedStderr();
    // The notice tells the player that this session is not being saved; the folder itself must
    // stay where it is.
    EXPECT_FALSE(store.Notice().empty());
    store.SetInt("a", 1);  // the game plays on in memory
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace

TEST_F(PrefStoreFile, AnActionsFlushesJoinOneCommitAndOnlyChangedKeysAreWritten)
{
    eng::PrefStore store(path, "stamp");
    store.SetInt("gold", 9000);
    store.SetInt("upc_", 1);
    ASSERT_TRUE(store.Flush());
    // Later checks compare with this count, so commits made by opening the store and by the first
    // flush do not matter.
    const long long before = store.Commits();
    {
        eng::PrefStore::Action forge(store);
        store.SetInt("upc_", 2);
        // Inside an action a flush only asks for a commit, yet it already returns true, so that
        // result does not mean the data is on disk.
        EXPECT_TRUE(store.Flush());  // the pickaxes
        {
            eng::PrefStore::Action inner(store);  // a nested action joins the outer one
            store.SetInt("gold", 8700);
            EXPECT_TRUE(store.Flush());  // the items
        }
        EXPECT_EQ(OnDisk("upc_"), "integer:1") << "nothing reaches the file before the action ends";
        EXPECT_EQ(store.Commits(), before);
    }
    // Two flushes, one of them in the nested action, make a single commit when the outer action
    // ends. The nested one ending does not commit, as the checks above show.
    EXPECT_EQ(store.Commits(), before + 1);
    EXPECT_EQ(OnDisk("upc_"), "integer:2");
    EXPECT_EQ(OnDisk("gold"), "integer:8700");

    // A group written again with the values the file holds costs no commit at all.
    store.SetInt("gold", 8700);
    store.SetInt("upc_", 2);
    // Succeeds with nothing to write: a change is judged against what the file holds, not by
    // whether a setter was called.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.Commits(), before + 1);
    // Nor do values changed and changed back, or removed and written back, before the flush.
    store.SetInt("gold", 1);
    store.SetInt("gold", 8700);
    store.DeleteKey("upc_");
    store.SetInt("upc_", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.Commits(), before + 1);
    // A removal reaches the file like any change.
    store.DeleteKey("gold");
    store.SetInt("upc_", 3);
    EXPECT_TRUE(store.Flush());
    // The removal and the changed value share one flush, so the count rises by one, from before +
    // 1 to before + 2.
    EXPECT_EQ(store.Commits(), before + 2);
    EXPECT_EQ(OnDisk("gold"), "absent");
    EXPECT_EQ(OnDisk("upc_"), "integer:3");
    // A write without a flush waits for the next flush, inside an action or not.
    {
        eng::PrefStore::Action strike(store);
        store.SetInt("u_EXP", 5);
    }
    // The action ended without any flush inside it, so its end commits nothing and the key stays
    // pending.
    EXPECT_EQ(OnDisk("u_EXP"), "absent");
}

TEST_F(PrefStoreFile, WhileOpenTheFileKeepsALogAndAtTheCloseItIsOneFileAgain)
{
    {
        eng::PrefStore store(path, "stamp");
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Flush());
        // In SQLite's write-ahead mode a commit goes to this side file first, so while the store
        // is open the main file alone may lack the newest data.
        EXPECT_TRUE(fs::exists(path + "-wal"));
        EXPECT_EQ(OnDisk("a"), "integer:1");  // another program reads it meanwhile
        EXPECT_TRUE(store.Close());
    }
    // Closing the last connection folds the log back into the main file and removes both side
    // files.
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    // The single file is the whole game: a copy of it alone holds everything.
    fs::copy_file(path, dir / "copy.db");
    eng::PrefStore copy((dir / "copy.db").string(), "stamp");
    EXPECT_EQ(copy.GetInt("a"), 1);
}

TEST_F(PrefStoreFile, ALockedSaveIsLeftAloneAndSavingThatFailsIsToldAndRecovers)
{
    {
        eng::PrefStore store(path, "stamp");
        store.SetInt("a", 1);
        store.Flush();
    }
    const std::string before = Bytes(path);
    sqlite3* other = nullptr;
    // Opened after the first store has closed, so this lock is the only thing that stands in the
    // way of the next open.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    {
        eng::PrefStore store(path, "stamp", 0.2);
        // A lock is told apart from damage: there is no notice here, and further down no file has
        // been moved aside.
        EXPECT_EQ(store.OpenResult(), eng::PrefStore::Opening::Locked);
        EXPECT_TRUE(store.Notice().empty());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        // The same object becomes usable once the lock is gone, and only then does it read the
        // saved values.
        EXPECT_EQ(store.RetryOpen(), eng::PrefStore::Opening::Ready);
        EXPECT_EQ(store.GetInt("a"), 1);

        // Saving fails while the lock is back, is said once, and works again after.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.SetInt("a", 2);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.Failing());
        EXPECT_TRUE(store.Unsaved());
        store.SetInt("b", 3);
        // A second failure in a row, there to show further down that it is not reported again.
        EXPECT_FALSE(store.Flush());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        store.SetInt("c", 4);
        // This flush carries all three keys, including a and b from the two that failed.
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.Failing());
        EXPECT_FALSE(store.Unsaved());
    }
    // Read only after the inner scope, so messages from the store's closing are captured as well.
    const std::string err = testing::internal::GetCapturedStderr();
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(dir / "save.db.broken-stamp"));
    EXPECT_NE(err.find("locked by another program"), std::string::npos) << err;
    EXPECT_NE(err.find("works again"), std::string::npos) << err;
    std::size_t told = 0;
    // Counts every occurrence by searching again one character further on; two failed flushes must
    // give exactly one message.
    for (std::size_t at = err.find("cannot save"); at != std::string::npos; at = err.find("cannot save", at + 1)) ++told;
    EXPECT_EQ(told, 1u) << err;
    EXPECT_EQ(OnDisk("a"), "integer:2");
    EXPECT_EQ(OnDisk("b"), "integer:3");
    (void)before;
}

TEST_F(PrefStoreFile, ASecondProcessOnTheSaveIsRefusedBeforeItCanWrite)
{
    eng::PrefStore store(path, "stamp");
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // The parent's store stays open across the fork, so the child meets a save that is in use by a
    // live process.
    const pid_t child = fork();
    if (child == 0) {
        testing::internal::CaptureStderr();
        eng::PrefStore second(path, "stamp");
        const bool refused = second.OpenResult() == eng::PrefStore::Opening::InUseByGame && !second.Persistent();
        // Written and flushed on purpose although refused, so that the check in the parent can
        // prove it never reaches the file.
        second.SetInt("a", 99);
        second.Flush();
        // Leaves without running destructors, so the child does not close the store it inherited
        // from the parent or go on with the remaining tests.
        _exit(refused ? 0 : 1);
    }
    int raw = 0;
    // The file is looked at only after the child has ended, when its attempt to write is over.
    waitpid(child, &raw, 0);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    EXPECT_EQ(OnDisk("a"), "integer:1");
}

TEST_F(PrefStoreFile, NumbersStoredAsTextOrBeyondAnIntReadAsTheNumbersTheyAre)
{
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The value column is declared without a type, so SQLite keeps each value in the type it
        // was inserted with, and '42' stays text.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                               "INSERT INTO prefs VALUES('text', '42'), ('spaced', ' 7 '), ('real', '0.25'),"
                               "('word', 'many'), ('big', 9000000000), ('small', -9000000000), ('huge', 1e300),"
                               "('nan', NULL), ('blob', x'01');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    testing::internal::CaptureStderr();
    eng::PrefStore store(path, "stamp");
    EXPECT_EQ(store.GetInt("text"), 42);
    EXPECT_EQ(store.GetInt("spaced"), 7);
    EXPECT_FLOAT_EQ(store.GetFloat("real"), 0.25f);
    EXPECT_EQ(store.GetInt("word"), 0);
    // Out of range numbers stop at the nearest int instead of wrapping: 9000000000 reads as
    // 2147483647.
    EXPECT_EQ(store.GetInt("big"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as a plain int literal.
    EXPECT_EQ(store.GetInt("small"), -2147483647 - 1);
    EXPECT_EQ(store.GetInt("huge"), 2147483647);
    EXPECT_EQ(store.GetInt("nan"), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* key : {"'word'", "'big'", "'huge'", "'nan'", "'blob'"})
        EXPECT_NE(err.find(key), std::string::npos) << key << "\n" << err;
    // Text that is wholly a number converts without loss, so it is not reported like the values
    // above.
    EXPECT_EQ(err.find("'text'"), std::string::npos) << err;
    EXPECT_TRUE(store.Notice().empty()) << "such a file is a save, not a damaged one";
}

// A watch counts the writes and deletions under its prefixes, and nothing else.
TEST(PrefStoreWatch, CountsWritesUnderItsPrefixesOnly)
{
    eng::PrefStore store;
    const auto watch = store.WatchPrefixes({"ab_", "c_"});
    // Asking again for the same prefixes gives back the same watch.
    EXPECT_EQ(store.WatchPrefixes({"ab_", "c_"}), watch);
    const auto other = store.WatchPrefixes({"d"});
    EXPECT_NE(other, watch);
    // The numbers are running totals after the write, not the increase it causes, so the order of
    // the cases matters.
    struct Case {
        void (*write)(eng::PrefStore&);
        unsigned long long watched, others;
    };
    const Case cases[] = {
        {[](eng::PrefStore& s) { s.SetInt("ab_1", 1); }, 1, 0},
        {[](eng::PrefStore& s) { s.SetInt("ab_1", 1); }, 2, 0},  // the same value again counts
        {[](eng::PrefStore& s) { s.SetFloat("c_", 2.5f); }, 3, 0},
        {[](eng::PrefStore& s) { s.DeleteKey("ab_1"); }, 4, 0},
        {[](eng::PrefStore& s) { s.SetInt("ab", 1); }, 4, 0},
        {[](eng::PrefStore& s) { s.SetInt("xab_1", 1); }, 4, 0},
        {[](eng::PrefStore& s) { s.SetInt("d_ab_", 1); }, 4, 1},
        {[](eng::PrefStore& s) { s.Flush(); }, 4, 1},
        {[](eng::PrefStore& s) { s.DeleteAll(); }, 5, 2},
    };
    // A key counts only if it begins with the whole prefix: "ab" is too short, "xab_1" has it in
    // the middle, and "d_ab_" counts for "d" alone. DeleteAll adds one to each watch, however many
    // keys it removes.
    for (const Case& c : cases) {
        c.write(store);
        EXPECT_EQ(store.WritesUnder(watch), c.watched);
        EXPECT_EQ(store.WritesUnder(other), c.others);
    }
    // Two stores alive at the same time differ in their serial, even though both are without a
    // file.
    EXPECT_NE(eng::PrefStore().Serial(), store.Serial());
}
