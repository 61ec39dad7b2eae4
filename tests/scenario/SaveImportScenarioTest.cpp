// Taking a save back, tried as a hostile player would: each crafted file in the
// Downloads folder is offered through the title's settings, and the test sees what
// the player is told, whether the save changed, that nothing of the file's schema ran
// or reached the save, that the game answered at once, and that going back gives the
// old save's rows exactly.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

namespace fs = std::filesystem;

// A test builds a database with raw SQL, lays it in a Downloads folder inside its own home, plays
// the settings dialogue and compares dumps of the save before and after. Gold tells the saves
// apart: in the big table of cases the player starts with 4321 and most offered files carry 777.
// ImportSandbox has to exist before a file is crafted, since it makes the folder and the save. The
// later tests cover an export onto a full disk, a round trip of a played save, and how many
// replaced saves are kept.
const std::string kOpenSettings = "wait 0.1\ntap TapDig()\nwait 0.7\ntap CallSetting(1)\nwait 0.1\n";
const std::string kChooseFirst = "tap ImportSave()\nwait 0.1\ntap ChooseSaveFile(0)\nwait 0.1\n";

// Every statement of `sql` run on a new database at `path` (in its own connection, with
// the checks another program could switch off switched off).
bool Craft(const std::string& path, const std::string& sql)
{
    // A failed statement is reported here as a test failure, so callers that ignore the result
    // still fail. On a path that already holds a database the statements add to it, which is why
    // some tests remove the file first.
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    char* error = nullptr;
    ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (error) {
        ADD_FAILURE() << "crafting " << path << ": " << error;
        // SQLite allocated the message, so it has to be freed by SQLite too.
        sqlite3_free(error);
    }
    // Even a failed open can leave a handle, so it is closed in either case.
    sqlite3_close(db);
    return ok;
}

// The save as another program reads it: each row as key, type and value, and the schema.
std::string Dump(const std::string& path, const char* sql = "SELECT key || '|' || typeof(value) || '|' || value FROM prefs ORDER BY key")
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out += std::string(sqlite3_column_text(st, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "NULL") + "\n";
        else
            out = std::string("cannot read: ") + sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
std::string Schema(const std::string& path) { return Dump(path, "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_master ORDER BY name"); }

// A save of the game's own with `gold`, as the game writes it.
std::string GameRows(int gold)
{
    // Whole numbers and a fraction are mixed on purpose: Dump prints the type, so a value that
    // came back as another type would be noticed.
    return "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
           "INSERT INTO prefs VALUES('FirstAwakeFlag', 1), ('u_item_0', " + std::to_string(gold) + "), ('u_ticket', 300),"
           " ('upc_', 1), ('upp_0', 3), ('SE', 0.75), ('a_Map3Count', 4), ('u_artifact_13', 1), ('Ticket_year', 2026);";
}

// A run and how long it took by the wall clock, start-up included.
struct Import {
    GameRun run;
    double seconds = 0;
};

// Builds a private home with a Downloads folder and a save holding 4321 gold, then plays the
// import against it. Tests reach through game to the save and through downloads to the folder.
class ImportSandbox {
public:
    explicit ImportSandbox(const std::string& name) : game(name)
    {
        const fs::path home = game.File("home");
        downloads = (home / "Downloads").string();
        fs::create_directories(downloads);
        // The environment of the test process itself is changed, and it must happen before the
        // first run so that the game inherits the sandbox as its home.
        setenv("HOME", home.c_str(), 1);
        // Unset, the configuration folder falls back to one under HOME, so the user's own folder
        // settings cannot lead the game to the real Downloads.
        unsetenv("XDG_CONFIG_HOME");
        EXPECT_TRUE(Craft(game.Save(), GameRows(4321)));
    }
    std::string Offered(const std::string& name = "delverdom-offered.db") const { return downloads + "/" + name; }

    // Opens the settings, offers the first file listed and, when `confirm`, answers 読み込む.
    Import Offer(const std::string& then)
    {
        // A steady clock cannot jump when the system time is changed.
        const auto t0 = std::chrono::steady_clock::now();
        Import out;
        out.run = game.Play(kOpenSettings + kChooseFirst + then, "--seed 1 --clock 2027-01-01T10:00:00");
        out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return out;
    }

    GameSandbox game;
    std::string downloads;
};

// A save of 777 gold and its log, copied to `to` while the game writing them still
// holds them open.
void CopiedWithItsLog(const ImportSandbox& s, const std::string& to)
{
    sqlite3* db = nullptr;
    const std::string live = s.game.File("wal-source-" + fs::path(to).filename().string());
    sqlite3_open(live.c_str(), &db);
    sqlite3_exec(db, ("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;" + GameRows(777)).c_str(), nullptr, nullptr, nullptr);
    fs::copy_file(live, to);
    fs::copy_file(live + "-wal", to + "-wal");
    sqlite3_close(db);
}

// The output is "true" for the question, the scene's name and the closing message, in that order,
// which is the text that a taken file is checked against.
const std::string kAskAndConfirm = "visible SaveImportAsk\ntap ConfirmImport()\nwait 0.2\nscene\ntext DoneText\n";
// After a refusal there is no question to answer, so these commands print "false" and the reason.
const std::string kAskAndRefuse = "visible SaveImportAsk\ntext SaveTransferMessage\n";

}  // namespace

TEST(SaveImportScenario, EachHostileFileIsRefusedOrTakenAsRowsAndNothingOfItRuns)
{
    const std::string loaded = "true\nAwake\nセーブデータを読み込みました。\n";
    auto refused = [](const std::string& why) { return "false\n読み込めませんでした：" + why + "\n"; };
    const std::string notSave = "このファイルはセーブデータではないか、壊れています。";
    const std::string notOurs = "このファイルは地底探訪のセーブデータではありません。";
    const std::string noRecord = "このファイルには地底探訪の記録がありません。";
    const std::string spy = "CREATE TABLE spy(k, v);";
    struct Case {
        const char* what;
        std::function<void(const ImportSandbox&)> craft;
        bool taken;         // the player is asked and the rows replace the save
        std::string said;   // for a refusal: what the player reads
        int gold = 777;     // the gold of the save taken (-1: not a whole number)
        std::string look{};  // script lines run on the question before it is answered,
        std::string seen{};  // and what they print
    } cases[] = {
        {"text, no database", [](const ImportSandbox& s) { std::ofstream(s.Offered()) << std::string(4096, 'x'); }, false, notSave},
        {"empty prefs", [](const ImportSandbox& s) { Craft(s.Offered(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }, false, noRecord},
        {"another program's prefs", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('theme', 'dark'), ('window.width', 800)");
         }, false, noRecord},
        {"prefs(a, b)", [](const ImportSandbox& s) { Craft(s.Offered(), "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES('u_item_0', 777)"); }, false, notOurs},
        {"integer keys", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value); INSERT INTO prefs VALUES(1, 777)");
         }, false, noRecord},
        {"unknown virtual table", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE x(y); PRAGMA writable_schema=ON;"
                                "INSERT INTO sqlite_master VALUES('table', 'prefs', 'prefs', 0, 'CREATE VIRTUAL TABLE prefs USING nosuch(key, value)')");
         }, false, notOurs},
        {"NOT NULL and CHECK shape", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE prefs(key TEXT NOT NULL, value CHECK(value > 0));"
                                "INSERT INTO prefs VALUES('FirstAwakeFlag', 1), ('u_item_0', 777)");
         }, true, ""},
        {"triggers that copy, wipe, enrich and loop", [spy](const ImportSandbox& s) {
             Craft(s.Offered(), GameRows(777) + spy +
                   "CREATE TRIGGER copy AFTER INSERT ON prefs BEGIN INSERT INTO spy VALUES(new.key, new.value); END;"
                   "CREATE TRIGGER rich AFTER INSERT ON prefs BEGIN UPDATE prefs SET value = 99999999 WHERE key = 'u_item_0'; END;"
                   "CREATE TRIGGER wipe BEFORE UPDATE ON prefs BEGIN DELETE FROM prefs; END;"
                   "CREATE TRIGGER loop AFTER DELETE ON prefs BEGIN SELECT count(*) FROM"
                   " (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); END;"
                   "CREATE VIEW v AS SELECT * FROM prefs;");
         }, true, ""},
        {"an expression index that eats memory", [](const ImportSandbox& s) {
             Craft(s.Offered(), GameRows(777) + "CREATE INDEX heavy ON prefs(length(value));"
                   "PRAGMA writable_schema=ON;"
                   "UPDATE sqlite_master SET sql = 'CREATE INDEX heavy ON prefs(length(zeroblob(400000000)) + length(value))' WHERE name = 'heavy';");
         }, true, ""},
        {"a value that takes long to read", [](const ImportSandbox& s) {
             Craft(s.Offered(), GameRows(777) + "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                   " INSERT INTO prefs SELECT 'upq_' || i, i FROM n; PRAGMA writable_schema=ON;"
                   "UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY KEY, v, value AS"
                   " (length(printf(''%.*c'', 900000 + v * 0, ''x''))))' WHERE name = 'prefs';");
         }, false, "ファイルの読み取りに時間がかかりすぎるため、やめました。"},
        {"a key with a NUL inside", [](const ImportSandbox& s) {
             Craft(s.Offered(), GameRows(777) + "INSERT INTO prefs VALUES(CAST(X'755F6974656D5F310078' AS TEXT), 5);"
                                                "INSERT INTO prefs VALUES('u_item_2', CAST(X'3500' AS TEXT));");
         }, true, ""},
        {"more rows than a save holds", [](const ImportSandbox& s) {
             Craft(s.Offered(), GameRows(777) + "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1250001)"
                                                " INSERT INTO prefs SELECT 'junk' || i, i FROM n;");
         }, false, "項目が多すぎます（1250000 件まで）。"},
        {"a file larger than a save", [](const ImportSandbox& s) {
             Craft(s.Offered(), GameRows(777) + "CREATE TABLE filler(b); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 65)"
                                                " INSERT INTO filler SELECT zeroblob(1048576) FROM n;");
         }, false, "ファイルが大きすぎます（64 MB まで）。"},
        {"a read-only file", [](const ImportSandbox& s) {
             Craft(s.Offered(), GameRows(777));
             fs::permissions(s.Offered(), fs::perms::owner_read | fs::perms::group_read);
         }, true, ""},
        {"a game that sits in its -wal", [](const ImportSandbox& s) { CopiedWithItsLog(s, s.Offered()); }, true, ""},
        {"a value over 1 MB", [](const ImportSandbox& s) {
             Craft(s.Offered(), GameRows(777) + "INSERT INTO prefs VALUES('u_item_3', CAST(zeroblob(1100000) AS TEXT));");
         }, false, "1 MB を超える値があるため、読み込めません。"},
        {"a key held twice", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE prefs(key, value); INSERT INTO prefs VALUES('FirstAwakeFlag', 1), ('u_item_0', 777),"
                                " ('u_item_0', 5), ('upc_', 1);");
         }, true, "", 777, "text ImportNote\n", "今のデータは残り、あとで元に戻せます。\n同じ項目が重ねて書かれた 1 件は、最初の値だけを読み込みます。\n"},
        {"a virtual table spelled with a comment and a new line", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE x(y); PRAGMA writable_schema=ON;"
                                "INSERT INTO sqlite_master VALUES('table', 'prefs', 'prefs', 0, 'CREATE /* x */\n VIRTUAL TABLE prefs USING nosuch(key, value)')");
         }, false, notOurs},
        {"figures beyond any whole number", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('FirstAwakeFlag', 1), ('u_item_0', 1e300),"
                                " ('a_Map0Count', 9223372036854775807), ('a_Map1Count', 9223372036854775807), ('u_EXP', -1e300);");
         }, true, "", -1, "text AskCard/ImportGold/Chosen\ntext AskCard/ImportDigs/Chosen\ntext AskCard/ImportLevel/Chosen\n",
         "9223372036854775807\n9223372036854775807\n0\n"},
        {"a save without the first-start flag", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('u_item_0', 777);");
         }, true, "", 777, "text ImportNote\n", "今のデータは残り、あとで元に戻せます。\nこのファイルは記録の一部だけです。ない記録は 0 になります。\n"},
        {"a hot journal of a write cut short", [](const ImportSandbox& s) {
             sqlite3* db = nullptr;
             const std::string live = s.game.File("journal-source.db");
             sqlite3_open(live.c_str(), &db);
             sqlite3_exec(db, (GameRows(777) + "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = 5 WHERE key = 'u_item_0';"
                                               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                                               " INSERT INTO prefs SELECT 'upq_' || i, i FROM n;").c_str(), nullptr, nullptr, nullptr);
             fs::copy_file(live, s.Offered());
             fs::copy_file(live + "-journal", s.Offered() + "-journal");
             sqlite3_close(db);
         }, true, ""},
        {"a -wal that is read-only", [](const ImportSandbox& s) {
             CopiedWithItsLog(s, s.Offered());
             fs::permissions(s.Offered() + "-wal", fs::perms::owner_read | fs::perms::group_read);
             fs::permissions(s.Offered(), fs::perms::owner_read | fs::perms::group_read);
         }, true, ""},
        {"a FIFO beside a save", [](const ImportSandbox& s) {
             ASSERT_EQ(mkfifo(s.Offered("delverdom-zz-fifo.db").c_str(), 0644), 0);
             Craft(s.Offered(), GameRows(777));
         }, true, ""},
        {"a link to the live save itself", [](const ImportSandbox& s) {
             fs::create_symlink(s.game.Save(), s.Offered());
         }, true, "", 4321},
        {"a save from an earlier version (text numbers, rollback journal)", [](const ImportSandbox& s) {
             Craft(s.Offered(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                "INSERT INTO prefs VALUES('FirstAwakeFlag', 1), ('u_item_0', '777'), ('BGM', 0.5), ('upc_', 1)");
         }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportSandbox s("import");
        c.craft(s);
        const std::string before = Dump(s.game.Save());
        const Import got = s.Offer(c.taken ? c.look + kAskAndConfirm : kAskAndRefuse);
        ASSERT_EQ(got.run.status, 0) << got.run.err;
        EXPECT_LT(got.seconds, 8.0) << "the game stopped answering";
        std::cout << "hostile import: " << c.what << ": " << (c.taken ? "taken" : "refused") << " in " << got.seconds
                  << " s of the whole run\n";
        if (!c.taken) {
            EXPECT_EQ(got.run.out, refused(c.said)) << got.run.err;
            EXPECT_EQ(Dump(s.game.Save()), before);
            continue;
        }
        EXPECT_EQ(got.run.out, c.seen + loaded) << got.run.err;
        // Only the game's own table, holding the file's rows of the game's keys.
        EXPECT_EQ(Schema(s.game.Save()), "table prefs: CREATE TABLE prefs(key TEXT PRIMARY KEY, value)\n"
                                         "index sqlite_autoindex_prefs_1: \n");
        const std::string after = Dump(s.game.Save());
        const std::string gold = std::to_string(c.gold) + "\n";
        if (c.gold >= 0) {
            EXPECT_TRUE(after.find("u_item_0|integer|" + gold) != std::string::npos ||
                        after.find("u_item_0|text|" + gold) != std::string::npos) << after;
        }
        EXPECT_EQ(after.find("99999999"), std::string::npos) << after;
        EXPECT_EQ(after.find("u_item_1"), std::string::npos) << "a key cut at its NUL was taken: " << after;
        EXPECT_EQ(after.find("u_item_2"), std::string::npos) << after;
        EXPECT_EQ(after.find("junk"), std::string::npos) << after;
        if (Schema(s.Offered()).find("table spy") != std::string::npos) {
            EXPECT_EQ(Dump(s.Offered(), "SELECT count(*) FROM spy"), "0\n") << "a trigger of the file ran";
        }
        // The save is the game's own file: writable, whatever the file it came from.
        struct stat st {};
        ASSERT_EQ(::stat(s.game.Save().c_str(), &st), 0);
        EXPECT_TRUE(st.st_mode & S_IWUSR);
        // The next start plays on it and saves.
        const GameRun next = s.game.Play("wait 0.1\n", "--scene 1 --seed 1 --clock 2027-01-01T10:00:00");
        EXPECT_EQ(next.status, 0) << next.err;

        // Going back gives the save as it was, row for row.
        const GameRun back = s.game.Play(kOpenSettings + "tap ImportSave()\nwait 0.1\ntap UndoImport()\nwait 0.1\n" + kAskAndConfirm,
                                         "--seed 1 --clock 2027-01-01T10:00:00");
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, loaded);
        EXPECT_EQ(Dump(s.game.Save()), before);
    }
}

TEST(SaveImportScenario, FilesOnlyLookedAtAreNeverWrittenNorAnythingBesideThem)
{
    // Two saves left by a game in the middle of its log, each with a -shm that is a hard
    // link: one to the live save, one to the player's notes. Listing them, choosing one
    // and answering やめる writes nothing through either link and leaves no new file.
    ImportSandbox s("look-only");
    const std::string notes = s.downloads + "/notes.txt";
    std::ofstream(notes) << std::string(40000, 'n');
    for (const char* name : {"delverdom-a.db", "delverdom-b.db"}) CopiedWithItsLog(s, s.Offered(name));
    fs::create_hard_link(s.game.Save(), s.Offered("delverdom-b.db") + "-shm");
    fs::create_hard_link(notes, s.Offered("delverdom-a.db") + "-shm");
    auto listing = [&] {
        std::string names;
        for (const auto& e : fs::directory_iterator(s.downloads))
            names += e.path().filename().string() + " " + std::to_string(fs::file_size(e.path())) + "\n";
        return names;
    };
    const std::string rows = Dump(s.game.Save()), files = listing(), noted = Bytes(notes);
    const Import got = s.Offer("visible SaveImportAsk\ntap CancelImport()\nwait 0.1\ntext SaveTransferMessage\n"
                               "tap ImportSave()\nwait 0.1\ntap ChooseSaveFile(1)\nwait 0.1\ntap CancelImport()\nwait 0.1\n");
    ASSERT_EQ(got.run.status, 0) << got.run.err;
    EXPECT_EQ(got.run.out, "true\n読み込みをやめました。\n");
    EXPECT_TRUE(Bytes(notes) == noted) << "the notes file was written through its link";
    EXPECT_EQ(listing(), files);
    EXPECT_EQ(Dump(s.game.Save()), rows);
    EXPECT_EQ(Schema(s.game.Save()).find("cannot read"), std::string::npos);
}

// The first command is a trial: unshare makes a private user and mount namespace, where mounting
// needs no real root rights and ends with the process. Where the system forbids that, the test is
// skipped.
TEST(SaveImportScenario, AnExportThatCannotBeFinishedLeavesNoFileAndSaysSo)
{
    // A Downloads folder on a small disk of the test's own, too small for the copy.
    if (std::system("unshare -rm sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=16k tmpfs \"$d\"' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "this machine lets no test mount a small disk of its own";
    ImportSandbox s("export-full");
    // The 3001 extra rows make the save larger than the 16 KB disk, so the copy is sure to run out
    // of room.
    std::string rows = GameRows(4321) + "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                                        " INSERT INTO prefs SELECT 'upq_' || i, i FROM n;";
    // The constructor has already made this database, and creating prefs a second time would fail.
    fs::remove(s.game.Save());
    ASSERT_TRUE(Craft(s.game.Save(), rows));
    std::ofstream(s.game.File("script.txt")) << kOpenSettings + "tap ExportSave()\ntext SaveTransferMessage\n";
    // The script's first argument is the folder to cover and the rest is the command to run.
    // Status 90 is kept for a failed mount. The listing is written next to the folder, since the
    // small disk is gone once the script ends, and the game's status is passed on.
    std::ofstream(s.game.File("full.sh"))
        << "d=\"$1\"; shift\nmount -t tmpfs -o size=16k tmpfs \"$d\" || exit 90\n\"$@\"; s=$?\nls -A \"$d\" >\"$d.after\"\nexit $s\n";
    const std::string cmd = "unshare -rm sh '" + s.game.File("full.sh") + "' '" + s.downloads + "' " + DELVERDOM_BINARY +
                            " --headless --save '" + s.game.Save() + "' --script '" + s.game.File("script.txt") +
                            "' --seed 1 --clock 2027-01-01T10:00:00 >'" + s.game.File("out.txt") + "' 2>'" +
                            s.game.File("err.txt") + "'";
    const int raw = std::system(cmd.c_str());
    // The exit status has a meaning only if the process ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_NE(WEXITSTATUS(raw), 90) << "the small disk would not mount";
    // A failed export is a message to the player, not the end of the game.
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream out(s.game.File("out.txt"));
    std::string said;
    std::getline(out, said);
    // The text has to begin with this. The reason after it comes from the system and is not
    // compared.
    EXPECT_EQ(said.rfind("書き出せませんでした：", 0), 0u) << said;
    EXPECT_NE(said.find("書きかけのファイルは消しました。"), std::string::npos) << said;
    std::ifstream left(s.downloads + ".after");
    std::string any;
    // The listing includes hidden names, so a half-written file under a dotted name would count
    // too. An empty listing gives no line at all.
    EXPECT_FALSE(std::getline(left, any)) << "left behind: " << any;
}

TEST(SaveImportScenario, EveryKeyAPlayedGameWritesComesBackThroughAnImport)
{
    // A fresh install's first start and the town's opening: the save then holds keys of
    // every group the game writes; taken back elsewhere, it is the same save.
    ImportSandbox s("round-trip");
    // Without the crafted save the next run is a true first start.
    fs::remove(s.game.Save());
    ASSERT_EQ(s.game.Play("wait 0.1\n").status, 0);
    ASSERT_EQ(s.game.Play("wait 5\n", "--scene 1 --seed 1 --clock 2027-01-01T10:00:00").status, 0);
    const std::string played = Dump(s.game.Save());
    // The bar after the name marks the end of the key, so a longer key that starts alike is not
    // enough.
    for (const char* key : {"StartTime_year|", "Pickaxe_second|", "SE|", "upmd_0|", "u_scroll_20|", "BlackSmithNeedGold|"})
        ASSERT_NE(played.find(key), std::string::npos) << key << "\n" << played;
    fs::copy_file(s.game.Save(), s.Offered());
    // The save is swapped for one with a single gold, so a dump equal to the played one can come
    // only from the import.
    ASSERT_TRUE(Craft(s.game.File("other.db"), GameRows(1)));
    fs::rename(s.game.File("other.db"), s.game.Save());
    // The note is read while the question is open. It must not speak of entries left out, or the
    // game would have failed to know one of its own keys.
    const Import got = s.Offer("text ImportNote\n" + kAskAndConfirm);
    ASSERT_EQ(got.run.status, 0) << got.run.err;
    EXPECT_EQ(got.run.out.find("件は読み込みません"), std::string::npos) << got.run.out;
    // Types are part of the dump, so a number that came back as text would fail here.
    EXPECT_EQ(Dump(s.game.Save()), played);
}

TEST(SaveImportScenario, TheThreeLatestReplacedSavesAreKeptAndGoingBackTakesTheLatest)
{
    ImportSandbox s("kept");
    // The saves replaced in turn hold 4321, 1, 2 and 3 gold. Four are replaced, so one has to go
    // for three to stay.
    for (int gold : {1, 2, 3, 4}) {
        // Crafting adds to an existing database, so the last round's file must go first.
        fs::remove(s.Offered());
        ASSERT_TRUE(Craft(s.Offered(), GameRows(gold)));
        const Import got = s.Offer(kAskAndConfirm);
        ASSERT_EQ(got.run.status, 0) << got.run.err;
    }
    int kept = 0;
    for (const auto& e : fs::directory_iterator(fs::path(s.game.Save()).parent_path()))
        kept += e.path().filename().string().rfind("save.before-import-", 0) == 0;
    // Kept saves lie beside the save and are counted by the start of their names.
    EXPECT_EQ(kept, 3);
    // The save before the last import held the third file's gold.
    const GameRun back = s.game.Play(kOpenSettings + "tap ImportSave()\nwait 0.1\ntap UndoImport()\nwait 0.1\n"
                                     "text AskTitle\ntext AskCard/ImportGold/Current\ntext AskCard/ImportGold/Chosen\n" +
                                     kAskAndConfirm, "--seed 1 --clock 2027-01-01T10:00:00");
    ASSERT_EQ(back.status, 0) << back.err;
    // The card shows the current gold, 4, and the gold to return to, 3, before the same question
    // and messages as an import.
    EXPECT_EQ(back.out, "読み込む前のデータに戻しますか？\n4\n3\ntrue\nAwake\nセーブデータを読み込みました。\n");
    EXPECT_EQ(s.game.Stored("u_item_0"), "3");
}

TEST(SaveImportScenario, TheSaveJustKeptIsNeverPrunedAndGoingBackTakesTheNewestThatOpens)
{
    const std::string goBack = kOpenSettings + "tap ImportSave()\nwait 0.1\ntap UndoImport()\nwait 0.1\n"
                               "text AskCard/ImportGold/Chosen\ntext ImportNote\n" + kAskAndConfirm;
    {
        // Kept saves of an earlier game whose file times run years ahead of the clock.
        ImportSandbox s("kept-ahead");
        for (int gold : {11, 12, 13}) {
            const std::string p = s.game.File("save.before-import-20261231-00000" + std::to_string(gold % 10) + ".db");
            ASSERT_TRUE(Craft(p, GameRows(gold)));
            fs::last_write_time(p, fs::file_time_type::clock::now() + std::chrono::hours(24 * 365 * 3));
        }
        ASSERT_TRUE(Craft(s.Offered(), GameRows(5)));
        ASSERT_EQ(s.Offer(kAskAndConfirm).run.status, 0);
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(fs::path(s.game.Save()).parent_path()))
            if (e.path().filename().string().rfind("save.before-import-", 0) == 0) kept.push_back(e.path().string());
        EXPECT_EQ(kept.size(), 3u);
        EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const std::string& k) {
                      return Dump(k).find("u_item_0|integer|4321") != std::string::npos;
                  }), 1) << "the save just replaced was pruned";
        const GameRun back = s.game.Play(goBack);
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out.rfind("4321\n", 0), 0u) << back.out;
        EXPECT_NE(back.out.find("に残したデータです。"), std::string::npos) << back.out;
        EXPECT_EQ(s.game.Stored("u_item_0"), "4321");
    }
    {
        // The newest kept save cut short by a kill (its journal beside it), and a copy a
        // kill stopped before it got its name: going back passes over both and says so.
        ImportSandbox s("kept-cut");
        ASSERT_TRUE(Craft(s.game.File("save.before-import-20261231-000000.6.db"), GameRows(66)));
        const std::string cut = s.game.File("save.before-import-20261231-000001.7.db");
        std::ofstream(cut) << std::string("SQLite format 3\0", 16) << std::string(100, '\x01');
        std::ofstream(cut + "-journal") << std::string(512, '\x02');
        std::ofstream(s.game.File("save.before-import-20261231-000002.8.db.part")) << "half a copy";
        const GameRun back = s.game.Play(goBack);
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out.rfind("66\n新しい方の 1 件は読めないため、", 0), 0u) << back.out;
        EXPECT_EQ(s.game.Stored("u_item_0"), "66");
    }
}

TEST(SaveImportScenario, AnImportIntoASaveThatCannotTakeACommitGetsThePlayerOut)
{
    // Another program holds the save's write lock throughout, so no commit reaches it:
    // the import keeps the save as the game holds it and puts a sound one in its place.
    ImportSandbox s("import-stuck");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(s.game.Save().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(Craft(s.Offered(), GameRows(777)));
    // The volume slid cannot be saved; the import takes it into the save kept.
    const GameRun got = s.game.Play(kOpenSettings + "slide SESlider 0.3\nwait 0.1\ntext SaveIndicator\n" +
                                        "tap ImportSave()\nwait 0.1\ntap ChooseSaveFile(0)\nwait 0.1\n" + kAskAndConfirm,
                                    "--seed 1 --clock 2027-01-01T10:00:00");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "セーブできません。次の操作のときにもう一度保存します。\ntrue\nAwake\nセーブデータを読み込みました。\n") << got.err;
    EXPECT_EQ(s.game.Stored("u_item_0"), "777");
    const GameRun next = s.game.Play("wait 0.1\n", "--scene 1 --seed 1 --clock 2027-01-01T10:00:00");
    EXPECT_EQ(next.status, 0) << next.err;
    const GameRun back = s.game.Play(kOpenSettings + "tap ImportSave()\nwait 0.1\ntap UndoImport()\nwait 0.1\n" + kAskAndConfirm,
                                     "--seed 1 --clock 2027-01-01T10:00:00");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(s.game.Stored("u_item_0"), "4321");
    EXPECT_EQ(s.game.Stored("SE"), "0.300000011920929");
}
