// The title played through its controls: what a fresh install writes, what a
// second start leaves alone, the play records, the collector's covers, the volume
// sliders, the save carried to another machine and the debug panel, each checked
// against what the save then holds.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using Store = std::map<std::string, std::string>;

// Every key of the save and its value, as another program reads the file.
Store ReadAll(const GameSandbox& game)
{
    // If the file won't open or has no prefs table, the map stays empty and the failure shows up
    // in the caller's comparison. Values come back as text whatever type SQLite stored, so callers
    // either compare strings or convert them.
    Store all;
    sqlite3* db = nullptr;
    // Read-only mode also means a missing save is not created just by looking at it.
    if (sqlite3_open_v2(game.Save().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                all[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    // The handle needs closing even after a failed open, since SQLite usually allocates one
    // anyway; closing a null handle does nothing.
    sqlite3_close(db);
    return all;
}

// Writes keys into the save between two runs, as a save from a longer game would hold them.
void Write(const GameSandbox& game, const std::map<std::string, double>& values)
{
    sqlite3* db = nullptr;
    // A fatal assertion leaves only this helper, so the calling test runs on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(game.Save().c_str(), &db), SQLITE_OK);
    for (const auto& [key, v] : values) {
        sqlite3_stmt* st = nullptr;
        // The prefs table must already exist, so the callers run the game once before writing.
        // REPLACE overwrites the old row only because key is unique in the table.
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // Whole values are bound as integers, so 1234 is not handed over as 1234.0; 0.25 takes the
        // other branch and stays a double.
        if (v == std::floor(v)) sqlite3_bind_int64(st, 2, static_cast<long long>(v));
        else sqlite3_bind_double(st, 2, v);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << key;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// A missing key becomes -1, a value no volume takes, so the check fails with a readable number
// where std::stod would throw on the word.
double Number(const std::string& text) { return text == "absent" ? -1 : std::stod(text); }

// What a fresh install's first frame writes, started at 2027-01-01 10:00:00.
std::map<std::string, double> FirstStartRecord()
{
    // The record is exact: 19 keys here, 36 items, 21 scrolls and 24 date parts, 100 in all. A key
    // newly written at first start has to be added here, or ExpectStore reports it as unexpected.
    std::map<std::string, double> want{
        {"FirstAwakeFlag", 1},    {"u_ticket", 300},      {"u_minigame_ticket", 3}, {"ScrollNeedGold", 1000},
        {"FirstScrollMake", 0},   {"RepairNeedGold", 50}, {"BlackSmithNeedGold", 300}, {"FirstSubSlot", 0},
        {"FirstPlant2", 0},       {"upc_", 1},            {"upp_0", 3},             {"upq_0", 150},
        {"upn_0", 30},            {"upd_0", 30},          {"upmd_0", 30},           {"upk_0", 0},
        {"upe_0", 0},             {"SE", 1},              {"BGM", 0.5},
    };
    // Both bounds are inclusive, so items run from 0 to 35 and scrolls from 0 to 20. Only item 0
    // starts above zero.
    for (int id = 0; id <= 35; ++id) want["u_item_" + std::to_string(id)] = id == 0 ? 9000 : 0;
    for (int n = 0; n <= 20; ++n) want["u_scroll_" + std::to_string(n)] = 0;
    const char* fields[] = {"year", "month", "day", "hour", "minute", "second"};
    const int never[] = {2000, 12, 12, 12, 12, 12};
    const int now[] = {2027, 1, 1, 10, 0, 0};
    // One index walks the three arrays together: f = 0 gives Pickaxe_year, Ticket_year and Ad_year
    // 2000 and StartTime_year 2027.
    for (int f = 0; f < 6; ++f) {
        for (const char* supply : {"Pickaxe_", "Ticket_", "Ad_"}) want[std::string(supply) + fields[f]] = never[f];
        want[std::string("StartTime_") + fields[f]] = now[f];
    }
    return want;
}

// Checks both directions, first that each wanted key is there with its value, then that nothing
// else is. The checks are non-fatal, so one run lists all the differences. Values are compared as
// numbers, which makes "1" and "1.0" equal.
void ExpectStore(const Store& got, const std::map<std::string, double>& want)
{
    for (const auto& [key, value] : want) {
        auto it = got.find(key);
        if (it == got.end()) {
            ADD_FAILURE() << key << " was not written";
            continue;
        }
        EXPECT_DOUBLE_EQ(std::stod(it->second), value) << key;
    }
    for (const auto& [key, value] : got)
        EXPECT_TRUE(want.count(key)) << key << " = " << value << " was written but is not part of first start";
}

// The line of a dump for the object named id.
std::string DumpLine(const std::string& dump, const std::string& id)
{
    // The pattern must sit at the start of the line and includes the closing quote, so asking for
    // SESlider does not return SESliderValue. With no match the result is empty, and the caller's
    // search in it then fails.
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);)
        if (line.find("{\"id\":\"" + id + "\"") == 0) return line;
    return {};
}

}  // namespace

TEST(TitleScenario, AFreshInstallsFirstFrameWritesExactlyTheFirstStartRecord)
{
    GameSandbox game("title-first-start");
    GameRun run = game.Play("wait 0.1\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectStore(ReadAll(game), FirstStartRecord());
}

TEST(TitleScenario, ASecondStartRewritesOnlyTheStartedFlag)
{
    GameSandbox game("title-second-start");
    // This run exists to create the save that Write then changes.
    ASSERT_EQ(game.Play("wait 0.1\n").status, 0);
    // A game played on since: the flag reads "started" in its own way, values have moved.
    Write(game, {{"FirstAwakeFlag", 7}, {"u_item_0", 1234}, {"upq_0", 99}, {"SE", 0.25}, {"BGM", 0}});
    // Taken after Write, so it holds the moved values; comparing whole maps afterwards catches
    // keys added, lost or changed.
    Store before = ReadAll(game);

    // Another seed and a clock five months later would expose a start date or starting value
    // written a second time.
    GameRun run = game.Play("wait 0.5\n", "--seed 2 --clock 2027-06-01T08:00:00");
    ASSERT_EQ(run.status, 0) << run.err;
    Store after = ReadAll(game);
    // The one permitted change, from 7 back to 1. This comparison is on text, so even a different
    // spelling of the same number would fail.
    before["FirstAwakeFlag"] = "1";
    EXPECT_EQ(after, before);
}

TEST(TitleScenario, TheTapUncoversTheMenuAndThePlayRecordsReadANewGame)
{
    GameSandbox game("title-play-records");
    GameRun run = game.Play(
        "wait 0.1\n"
        "try-tap StartGame()\n"  // behind the wall until the tap
        "tap TapDig()\n"
        "wait 0.7\n"
        "visible TapButton\n"
        "tap OpnePlayData()\n"
        "wait 1\n"
        "text PlayDataTexts[0]\ntext PlayDataTexts[1]\ntext PlayDataTexts[2]\n"
        "text PlayDataTexts[3]\ntext PlayDataTexts[4]\ntext PlayDataTexts[5]\n"
        "text PlayDataTexts[6]\ntext PlayDataTexts[7]\ntext PlayDataTexts[8]\n"
        "visible DataButton\n"
        "tap ClosePlayData()\n"
        "visible PlayDataPanel\n"
        "tap StartGame()\n"
        "wait 0.1\n"
        "scene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Taps and waits print nothing; the 14 lines come from try-tap, visible, text and scene in
    // script order. The start date is the stored StartTime_ without padding or seconds, and the
    // clear date reads as zeros because a first start stores none.
    EXPECT_EQ(run.out,
              "absent\n"
              "false\n"
              "破壊したブロック数 : 0\n"
              "村を移動した回数 : 0\n"
              "修理した回数 : 0\n"
              "製作した道具の数 : 0\n"
              "製作したスクロールの数 : 0\n"
              "採掘へ出発した回数 : 0\n"
              "始めた日付 : 2027:1:1:10:0\n"
              "クリアした日付 : 0:0:0:0:0\n"
              "採掘した遺物 : 0\n"
              "false\n"
              "false\n"
              "Main\n");
}

TEST(TitleScenario, AClearedGameShowsTheDataButtonAndItsCoversLiftByArtifactsHeld)
{
    GameSandbox game("title-records");
    ASSERT_EQ(game.Play("wait 0.1\n").status, 0);
    // 99 is the value the town's clear event leaves in this key. The loop then marks artifacts 0
    // to 51 as held.
    std::map<std::string, double> cleared{{"u_artifact_reward", 99}};
    for (int n = 0; n < 52; ++n) cleared["u_artifact_" + std::to_string(n)] = 1;
    Write(game, cleared);

    // With 52 artifacts held, covers 0 and 1 are gone while 2 and 3 remain. Record 2 therefore
    // cannot be reached and prints "absent", whereas record 1 opens.
    GameRun run = game.Play(
        "tap TapDig()\n"
        "wait 0.7\n"
        "tap DataButton\n"
        "wait 0.1\n"
        "visible DataButtonGuards[0]\nvisible DataButtonGuards[1]\n"
        "visible DataButtonGuards[2]\nvisible DataButtonGuards[3]\n"
        "try-tap OpenRecord(2)\n"
        "tap OpenRecord(1)\n"
        "wait 0.1\n"
        "visible RecordPanel[1]\n"
        "text RecordPanel[1]/Card/Body/Content/Entry[1]/Heading\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "false\nfalse\ntrue\ntrue\nabsent\ntrue\n第1鉱山　平原\n");
}

TEST(TitleScenario, AVolumeSlidIsSavedAtOnceAndHoldsInTheNextScene)
{
    GameSandbox game("title-volume");
    // The script quits straight after the slide, without closing the panel or waiting, so a save
    // put off until later would be missed.
    GameRun run = game.Play(
        "wait 0.1\n"
        "tap TapDig()\n"
        "wait 0.7\n"
        "tap CallSetting(1)\n"
        "slide SESlider 0.3\n"
        "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The tolerance allows for 0.3 having no exact binary form. BGM keeping its first-start 0.5
    // shows that moving one slider leaves the other alone.
    EXPECT_NEAR(Number(game.Stored("SE")), 0.3, 1e-6);
    EXPECT_NEAR(Number(game.Stored("BGM")), 0.5, 1e-6);

    // The mine's own panel starts from the stored volumes.
    run = game.Play("wait 0.2\ntap CallSetting(1)\nwait 0.1\ndump\n", "--seed 1 --scene 2 --test-hook stage=1");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string se = DumpLine(run.out, "SESlider"), bgm = DumpLine(run.out, "BGMSlider");
    // No closing delimiter follows the number, so a dump that prints 0.3 with trailing float
    // digits still matches.
    EXPECT_NE(se.find("\"value\":0.3"), std::string::npos) << se;
    EXPECT_NE(bgm.find("\"value\":0.5"), std::string::npos) << bgm;
    EXPECT_NE(DumpLine(run.out, "SESliderValue").find("\"text\":\"30%\""), std::string::npos);
}

TEST(TitleScenario, TheDebugPanelShowsOnlyWithDebugAndItsButtonsSaveAtOnce)
{
    GameSandbox game("title-debug");
    // Besides showing the button absent without --debug, this run creates the save for the next
    // Write.
    GameRun run = game.Play("wait 0.1\ntry-tap DebugButton1()\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "absent\n");

    // Both values start opposite to what the buttons should leave, so the checks cannot pass on
    // values already there.
    Write(game, {{"a_DigCount", 41}, {"u_artifact_5", 0}});
    run = game.Play("wait 0.1\ntap DebugButton1()\ntap DebugButton2(0)\nquit\n", "--seed 1 --debug");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(game.Stored("a_DigCount"), "0");
    EXPECT_EQ(game.Stored("u_item_0"), "10000");
    EXPECT_EQ(game.Stored("u_item_12"), "10");
    EXPECT_EQ(game.Stored("u_artifact_5"), "1");
    EXPECT_EQ(game.Stored("u_ticket"), "300");

    // The previous run left artifact 5 at 1, so it is cleared again to make sure that the 1 read
    // below comes from DebugButton3.
    Write(game, {{"u_artifact_5", 0}, {"u_artifact_62", 0}});
    run = game.Play("wait 0.1\ntap DebugButton3()\nquit\n", "--seed 1 --debug");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(game.Stored("u_artifact_5"), "1");
    EXPECT_EQ(game.Stored("u_artifact_62"), "1");
}

namespace {

// Takes a path rather than a sandbox so that it can also change an exported copy lying outside the
// save's own place.
void SetStoredInt(const std::string& file, const std::string& key, int value)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO prefs(key, value) VALUES('" + key + "', " + std::to_string(value) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST(TitleScenario, TheSaveGoesOutToDownloadsAndOnlyAWholeSaveComesBack)
{
    GameSandbox game("title-save-transfer");
    // The downloads folder is this sandbox's (each test runs in a process of its own).
    const std::filesystem::path home = game.File("home"), downloads = home / "Downloads";
    // Set before the game is started, so that it inherits them. XDG_CONFIG_HOME overrides the
    // .config folder under HOME, and left set it could lead the lookup of the downloads folder out
    // of the sandbox.
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(game.Prepare({{"FirstAwakeFlag", 1}, {"u_item_0", 4321}}));
    // Each Play begins again at the title, so all three runs need these steps. They print nothing,
    // and the expected output starts with the commands after them.
    const std::string openSettings = "wait 0.1\ntap TapDig()\nwait 0.7\ntap CallSetting(1)\nwait 0.1\n";

    GameRun out = game.Play(openSettings + "tap ExportSave()\ntext SaveTransferMessage\n");
    ASSERT_EQ(out.status, 0) << out.err;
    std::vector<std::filesystem::path> copies;
    for (const auto& e : std::filesystem::directory_iterator(downloads)) copies.push_back(e.path());
    // Fatal, because copies[0] is used from here on.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(out.out, "書き出しました：" + copies[0].string() + "\n");
    EXPECT_EQ(copies[0].extension(), ".db");

    // Something else among the files is refused, and the save is left alone; a file
    // time in the future does not put it before the others.
    SetStoredInt(copies[0].string(), "u_item_0", 777);
    const std::filesystem::path broken = downloads / "delverdom-from-phone.db";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next line sets the file time.
    std::ofstream(broken) << "this is not a database, only some text that is long enough to look like a file";
    std::filesystem::last_write_time(broken, std::filesystem::last_write_time(copies[0]) + std::chrono::hours(1));
    GameRun refused = game.Play(openSettings + "tap ImportSave()\ntext ChoiceCard/ChooseSaveFile(0)/Name\n"
                                "text ChoiceCard/ChooseSaveFile(0)/Detail\ntap ChooseSaveFile(0)\ntext SaveTransferMessage\nscene\n");
    ASSERT_EQ(refused.status, 0) << refused.err;
    // The first 16 bytes of the detail line are taken from the output itself and so match whatever
    // they say; only the text after them is really checked.
    EXPECT_EQ(OutputLines(refused.out),
              (std::vector<std::string>{"delverdom-from-phone.db",
                                        OutputLines(refused.out)[1].substr(0, 16) + "・読み込めないファイル",
                                        "読み込めませんでした：このファイルはセーブデータではないか、壊れています。", "Awake"}));
    EXPECT_EQ(game.Stored("u_item_0"), "4321");

    // The copy (changed meanwhile, as on another machine) is shown beside the save, asked
    // for, and replaces the save; the title starts again on it and says so.
    GameRun back = game.Play(openSettings + "tap ImportSave()\ntext ChoiceCard/ChooseSaveFile(1)/Name\n"
                             "tap ChooseSaveFile(1)\ntext AskCard/ImportGold/Current\ntext AskCard/ImportGold/Chosen\n"
                             "tap ConfirmImport()\nwait 0.2\nscene\nvisible Settings\ntext DoneText\n");
    ASSERT_EQ(back.status, 0) << back.err;
    // The list shows the bare file name, unlike the export message with its full path. The card
    // then shows the current gold, 4321, before the chosen 777.
    EXPECT_EQ(back.out, copies[0].filename().string() + "\n4321\n777\nAwake\nfalse\nセーブデータを読み込みました。\n");
    // Read from the file after the run, so the import has reached the disk and not just the
    // running title.
    EXPECT_EQ(game.Stored("u_item_0"), "777");
}
