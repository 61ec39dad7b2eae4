#include "engine/SaveFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "../support/TempDir.h"
#include "engine/PrefStore.h"

namespace {

int Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

// A value as any other program reads it, or "absent".
std::string Read(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string out = "absent";
    // Read-only without the create flag: a missing file fails to open and yields "absent" instead
    // of being created by the check.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // sqlite3_column_text returns null for an SQL NULL, so a NULL value also reads as
        // "absent".
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a handle even when opening fails, so the close stands outside the
    // success branch; the statement is finalized before it.
    sqlite3_close(db);
    return out;
}

}  // namespace

TEST(SaveFile, AStatementThatRunsTooLongIsEndedAndTheConnectionStaysUsable)
{
    TempDir dir("savefile-budget");
    sqlite3* db = nullptr;
    ASSERT_EQ(eng::OpenDb(dir.File("a.db"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0.2, &db), SQLITE_OK);
    const auto t0 = std::chrono::steady_clock::now();
    // The recursion has no end condition, so nothing but the 0.2 s budget can stop it.
    EXPECT_EQ(Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n"),
              SQLITE_INTERRUPT);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
    // The next statement has its own time.
    EXPECT_EQ(Exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1)"), SQLITE_OK);
    // Defensive: the schema cannot be written by hand, nor an extension loaded.
    EXPECT_NE(Exec(db, "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='x'"), SQLITE_OK);
    EXPECT_NE(Exec(db, "SELECT load_extension('/nonexistent')"), SQLITE_OK);
    eng::CloseDb(db);
}

TEST(SaveFile, ASaveOfAnotherShapeIsCarriedIntoTheGamesOwnAtTheStartAndNoTriggerRuns)
{
    struct Case {
        const char* what;
        const char* sql;  // after the table is made and holds u_item_0 = 500, 'u_item_8' = '42' as text
    } cases[] = {
        {"triggers that copy, enrich and loop",
         "CREATE TABLE spy(k, v);"
         "CREATE TRIGGER copy AFTER INSERT ON prefs BEGIN INSERT INTO spy VALUES(new.key, new.value);"
         " UPDATE prefs SET value = 99999999 WHERE key = 'u_item_0'; END;"
         "CREATE TRIGGER loop AFTER UPDATE ON prefs BEGIN"
         " SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); END;"},
        {"a view and an index of its own", "CREATE VIEW v AS SELECT * FROM prefs; CREATE INDEX byValue ON prefs(value);"},
        {"no key index, a CHECK", "ALTER TABLE prefs RENAME TO old; CREATE TABLE prefs(key, value CHECK(value <> 7));"
                                  "INSERT INTO prefs SELECT * FROM old; DROP TABLE old;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("savefile-shape");
        const std::string path = dir.File("save.db");
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(Exec(db, std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                           "INSERT INTO prefs VALUES('u_item_0', 500), ('u_item_8', '42'), ('SE', 0.25);") +
                                   c.sql),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        const auto t0 = std::chrono::steady_clock::now();
        {
            eng::PrefStore store(path, "stamp");
            EXPECT_NE(store.Notice().find("save.db.before-repair-stamp"), std::string::npos) << store.Notice();
            EXPECT_EQ(store.GetInt("u_item_8"), 42);
            store.SetInt("u_item_1", 7);
            store.SetInt("u_item_0", 600);
            EXPECT_TRUE(store.Flush());
            EXPECT_TRUE(store.Close());
        }
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 2.0);
        EXPECT_EQ(Read(path, "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_master"),
                  "table prefs, index sqlite_autoindex_prefs_1");
        EXPECT_EQ(Read(path, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"), eng::kPrefsTable);
        EXPECT_EQ(Read(path, "SELECT value FROM prefs WHERE key = 'u_item_0'"), "600");
        EXPECT_EQ(Read(path, "SELECT value FROM prefs WHERE key = 'u_item_1'"), "7");
        EXPECT_EQ(Read(path, "SELECT typeof(value) || value FROM prefs WHERE key = 'u_item_8'"), "text42");
        EXPECT_EQ(Read(path, "SELECT value FROM prefs WHERE key = 'SE'"), "0.25");
        // The file as it was is kept whole, and nothing of it ran.
        const std::string kept = path + ".before-repair-stamp";
        EXPECT_EQ(Read(kept, "SELECT value FROM prefs WHERE key = 'u_item_0'"), "500");
        if (std::string(c.sql).find("spy") != std::string::npos) {
            EXPECT_EQ(Read(kept, "SELECT count(*) FROM spy"), "0");
        }
        // The next start finds the game's own shape and says nothing.
        eng::PrefStore again(path, "later");
        EXPECT_EQ(again.Notice(), "");
        EXPECT_EQ(again.GetInt("u_item_0"), 600);
    }
}
