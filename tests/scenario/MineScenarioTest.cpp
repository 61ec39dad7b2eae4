// The mine played headless through its controls, as a player would: the field as
// it opens, strikes and refusals, scrolls, and the result that carries the finds
// home. Each run starts the mine directly with a fixed seed and clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

// The tests share one path: a GameSandbox holds a save, a script of control commands is played
// into it, and the run's exit status, printed text and stored values are then checked. Where a
// test needs a special tool or scroll, Prepare must come first, because it edits rows that only a
// finished run has created. Lines and Field take the text of a dump apart, while Block and Repeat
// build script text. The seed is the same throughout, so random draws repeat from run to run and
// exact numbers can be expected.
const std::string kMine = "--scene 2 --test-hook stage=5 --seed 1 --clock 2027-01-01T10:00:00";
const std::string kFirstMine = "--scene 2 --test-hook stage=1 --seed 1 --clock 2027-01-01T10:00:00";

// Starts the save once (the first pickaxe, 9000 gold), then writes keys into it
// the way another program could, before the run under test.
void Prepare(GameSandbox& game, const std::map<std::string, int>& keys, const std::string& options = kMine)
{
    // This run has to come before the database is opened: on a missing file sqlite3_open would
    // make an empty database, and the insert below would find no prefs table.
    GameRun first = game.Play("wait 0.1\nquit\n", options);
    // A fatal assertion in a helper leaves only the helper. The calling test carries on, already
    // marked as failed.
    ASSERT_EQ(first.status, 0) << first.err;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(game.Save().c_str(), &db), SQLITE_OK);
    for (const auto& [key, value] : keys) {
        sqlite3_stmt* st = nullptr;
        // The replacement works because key is the table's primary key: an existing row is
        // overwritten, a new key is added.
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, value);
        // There is no surrounding transaction, so each row is committed by its own step.
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    // The connection is closed before the caller starts the next run, so the test holds no lock on
    // the save.
    sqlite3_close(db);
}

// The dump lines whose id is exactly `id`.
std::vector<std::string> Lines(const std::string& dump, const std::string& id)
{
    // The closing quote belongs to the text searched for, so Block[1] does not match a longer id
    // that begins with it. An id that is not in the dump gives an empty list, which tests use to
    // mean "not shown".
    std::vector<std::string> out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.find("{\"id\":\"" + id + "\"") == 0) out.push_back(line);
    return out;
}

// The value comes back as raw text, with its brackets or quotes still on: a tint reads as
// [1,1,1,1], a picture as "block/0" in quotes. A missing name gives an empty string.
std::string Field(const std::string& line, const std::string& name)
{
    const std::string key = "\"" + name + "\":";
    std::size_t at = line.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    // The first character of the value decides where it ends: an array at its bracket, a string at
    // its quote, a bare number at the next comma. Brackets and quotes are kept, the comma is not.
    const char close = line[at] == '[' ? ']' : line[at] == '"' ? '"' : ',';
    // The search starts one past the value's first character, because a string opens and closes
    // with the same quote and would otherwise end at once.
    const std::size_t end = line.find(close, at + 1);
    return line.substr(at, end - at + (close == ']' || close == '"' ? 1 : 0));
}

std::string Block(int p) { return "Block[" + std::to_string(p) + "]"; }

// Every copy ends in a newline, so the result can be joined directly to the commands that follow.
std::string Repeat(const std::string& line, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n";
    return out;
}

TEST(MineScenario, TheFieldOpensAtTheEntranceWithItsThreeNeighboursInColour)
{
    GameSandbox game("mine-field");
    GameRun run = game.Play("wait 0.1\nvisible Block[3]\ndump\n", kMine);
    ASSERT_EQ(run.status, 0) << run.err;
    // The answer to visible is printed before the dump, so it is the first six characters of the
    // output.
    EXPECT_EQ(run.out.substr(0, 6), "false\n");
    int hidden = 0;
    // The 56 cells lie in rows of seven, numbered from the top left. The entrance, 3, is in the
    // top row, so its neighbours are 2 and 4 beside it and 3 + 7 = 10 below.
    for (int p = 0; p < 56; ++p) {
        const auto lines = Lines(run.out, Block(p));
        if (p == 3) {
            EXPECT_TRUE(lines.empty()) << "the entrance is open";
            continue;
        }
        // This must be fatal, since lines[0] is read right after it.
        ASSERT_EQ(lines.size(), 1u) << p;
        const std::string tint = Field(lines[0], "tint");
        if (p == 2 || p == 4 || p == 10) {
            EXPECT_EQ(tint, "[1,1,1,1]") << p;
        } else {
            // Equal red, green and blue below full strength make a dark grey, the look of a block
            // that no open cell touches yet.
            EXPECT_EQ(tint, "[0.392157,0.392157,0.392157,1]") << p;
            ++hidden;
        }
    }
    // 56 cells less the entrance and its three neighbours leave 52.
    EXPECT_EQ(hidden, 52);
    EXPECT_EQ(Field(Lines(run.out, "MineName")[0], "text"), "\"樹海\"");
}

TEST(MineScenario, AMineReachedWithoutADepartureIsLooseEarthThroughout)
{
    GameSandbox game("mine-no-stage");
    // The options lack the stage hook that the other runs pass, which is what stands for arriving
    // without a departure.
    GameRun run = game.Play("wait 0.1\ndump\n", "--scene 2 --seed 1 --clock 2027-01-01T10:00:00");
    ASSERT_EQ(run.status, 0) << run.err;
    int earth = 0;
    for (int p = 0; p < 56; ++p)
        for (const std::string& line : Lines(run.out, Block(p))) earth += Field(line, "picture") == "\"block/0\"";
    // A comparison counts as 0 or 1 in the sum. The entrance has no line in the dump and adds
    // nothing, so 55 means that all the remaining blocks have the same picture.
    EXPECT_EQ(earth, 55);
}

TEST(MineScenario, AStrikeSpendsTheNeedAndTheNewGameShowsTheTutorial)
{
    GameSandbox game("mine-strike");
    // The tutorial is asked about before it is closed. The two expect lines fix the starting
    // values, so the strike's effect can be worked out: 600 points less a need of 30 leave 570.
    GameRun run = game.Play("wait 0.1\n"
                            "visible TutorialPanel\n"
                            "tap TutorialFalse()\n"
                            "expect Point 600\n"
                            "expect Need 30\n"
                            "tap Block[2]\n"
                            "text Point\n"
                            "text Durable\n",
                            kMine);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream out(run.out);
    std::string tutorial, point, durable;
    // The expect commands print nothing, so the output is just these three words in script order.
    out >> tutorial >> point >> durable;
    EXPECT_EQ(tutorial, "true");
    EXPECT_EQ(point, "570");
    EXPECT_EQ(game.Stored("upd_0"), durable) << "the wear is saved at once";
    // Wear is a random draw, so one strike takes either nothing or one from the 30.
    EXPECT_TRUE(durable == "30" || durable == "29") << durable;
}

TEST(MineScenario, ARefusedStrikeChangesNothingButShowsWhy)
{
    struct Case {
        const char* what;
        std::map<std::string, int> keys;
        const char* before;  // accepted strikes before the refused one
        const char* points;
        const char* message;
    } cases[] = {
        {"a worn-out pickaxe", {{"upd_0", 0}}, "", "600", "道具の耐久値が足りません"},
        // A greedy tool: the first strike leaves 200 points, too few for a second.
        {"too few dig points", {{"upn_0", 400}}, "tap Block[2]\n", "200", "掘ポイントが足りません"},
    };
    for (const Case& c : cases) {
        GameSandbox game("mine-refused");
        Prepare(game, c.keys);
        GameRun run = game.Play(std::string("wait 0.1\ntap TutorialFalse()\n") + c.before +
                                    "text Durable\n"
                                    "tap Block[4]\n"
                                    "text Durable\ntext Point\nvisible Massage\ntext Massage\n"
                                    "visible Block[4]/DurabilityBar\n"
                                    "wait 1.6\nvisible Massage\n",
                                kMine);
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.err;
        std::istringstream out(run.out);
        std::string durableBefore, durableAfter;
        out >> durableBefore >> durableAfter;
        EXPECT_EQ(durableAfter, durableBefore) << c.what;
        EXPECT_EQ(game.Stored("upd_0"), durableAfter) << c.what;
        std::string rest((std::istreambuf_iterator<char>(out)), {});
        EXPECT_EQ(rest, std::string("\n") + c.points + "\ntrue\n" + c.message + "\nfalse\nfalse\n") << c.what;
    }
}

// A tool of no power scratches the same block at every strike without breaking
// it, so the two runs below take the same wear draws on the same block.
TEST(MineScenario, ADurabilityScrollShowsInfinityAndSparesThePickaxe)
{
    const std::map<std::string, int> keys{{"upp_0", 0}, {"u_scroll_10", 1}};
    const std::string strikes = Repeat("tap Block[2]", 6);

    GameSandbox bare("mine-no-scroll");
    Prepare(bare, keys);
    GameRun worn = bare.Play("wait 0.1\ntap TutorialFalse()\n" + strikes, kMine);
    ASSERT_EQ(worn.status, 0) << worn.err;
    ASSERT_LT(std::stoi(bare.Stored("upd_0")), 30) << "these six strikes wear an unprotected pickaxe";

    GameSandbox guarded("mine-scroll");
    Prepare(guarded, keys);
    GameRun run = guarded.Play("wait 0.1\ntap TutorialFalse()\n"
                               "tap OpneScroll()\n"
                               "tap BoxScroll[10]\n"
                               "expect ItemInfo/Name 耐久++\n"
                               "expect ItemInfo/Amount x1\n"
                               "tap UseScroll()\n"
                               "visible ScrollBox\n"
                               "expect Durable ∞\n" +
                                   strikes + "expect Durable 30\n",
                               kMine);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "false\n");
    EXPECT_EQ(guarded.Stored("upd_0"), "30");
    EXPECT_EQ(guarded.Stored("u_scroll_10"), "0");
}

TEST(MineScenario, ASecondScrollIsRefusedWhileOneIsWorking)
{
    GameSandbox game("mine-two-scrolls");
    Prepare(game, {{"u_scroll_13", 1}, {"u_scroll_0", 1}});
    // Power 33 shows that the first scroll is at work when the second is tried. The refusal leaves
    // the box open, which prints the one "true", and neither the points nor the scroll's amount
    // changes.
    GameRun run = game.Play("wait 0.1\ntap TutorialFalse()\n"
                            "tap OpneScroll()\n"
                            "tap OpneScrollInfo(13)\n"
                            "tap UseScroll()\n"
                            "expect Power 33\n"
                            "tap OpneScroll()\n"
                            "tap OpneScrollInfo(0)\n"
                            "tap UseScroll()\n"
                            "expect Massage 既にスクロールを使用中です\n"
                            "visible ScrollBox\n"
                            "expect Point 600\n"
                            "expect ItemInfo/Amount x1\n",
                            kMine);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "true\n");
    // The refused scroll is still owned, while the one at work has been used up.
    EXPECT_EQ(game.Stored("u_scroll_0"), "1");
    EXPECT_EQ(game.Stored("u_scroll_13"), "0");
}

// Experience goes on past the level table's end (300000): the top level stays, the
// total keeps every block's experience and the next start reads it as it was saved.
TEST(MineScenario, ExperienceBeyondTheLevelTableKeepsGrowing)
{
    // The preparing run and the run under test share these options, so both start in the second
    // mine.
    const std::string secondMine = "--scene 2 --test-hook stage=2 --seed 1 --clock 2027-01-01T10:00:00";
    GameSandbox game("mine-experience");
    Prepare(game, {{"u_EXP", 350000}, {"upp_0", 5000}, {"upn_0", 1}, {"upd_0", 999}, {"upmd_0", 999}, {"FirstAwakeMain", 1}},
            secondMine);
    // Prepare cannot stop this test by itself. Checking the value here does, before the sums below
    // rest on it.
    ASSERT_EQ(game.Stored("u_EXP"), "350000");
    // With this seed the second mine's first two blocks are worth 5 experience each.
    GameRun run = game.Play("wait 0.1\ntry-tap TutorialFalse()\ntext LevelText\ntap Block[2]\ntap Block[1]\n"
                            "text LevelText\n",
                            secondMine);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "99\n99\n");
    // 350000 plus 5 for each of the two broken blocks.
    EXPECT_EQ(game.Stored("u_EXP"), "350010");

    // A separate start in town has to read the large total from the save and still show the top
    // level.
    GameRun town = game.Play("wait 0.5\ntext LevelText\nquit\n", "--scene 1 --seed 1 --clock 2027-01-01T10:00:00");
    ASSERT_EQ(town.status, 0) << town.err;
    EXPECT_EQ(town.out, "99\n");
    // The log must not mention the key, so the start had no complaint about its value.
    EXPECT_EQ(town.err.find("u_EXP"), std::string::npos) << town.err;
    // Starting in town must not have cut the total back to the end of the table.
    EXPECT_EQ(game.Stored("u_EXP"), "350010");
}

// Every cell in an order that only ever strikes revealed blocks: the top row out
// from the entrance, then row after row.
std::string ClearTheField()
{
    std::string script;
    // Cell 3 is open, so 2 touches it, then 1 touches 2 and 0 touches 1. The other side goes
    // outwards in the same way through 4, 5 and 6.
    for (int p : {2, 1, 0, 4, 5, 6}) script += "tap " + Block(p) + "\n";
    // By now the cell above, p - 7, is broken: 7 lies under 0, and 55 under 48. With the six
    // before, that makes 55 strikes.
    for (int p = 7; p < 56; ++p) script += "tap " + Block(p) + "\n";
    return script;
}

TEST(MineScenario, FinishCarriesTheFindsHomeOnce)
{
    GameSandbox game("mine-finish");
    // A tool that breaks any block at one strike and barely tires.
    Prepare(game, {{"upp_0", 5000}, {"upn_0", 1}, {"upd_0", 999}}, kFirstMine);
    GameRun run = game.Play("wait 0.1\ntap TutorialFalse()\n" + ClearTheField() +
                                "wait 2.5\n"
                                "tap Finish()\n"
                                "visible Result\n"
                                "text GoldResult\n"
                                "dump\n"
                                "try-tap Finish()\n",
                            kFirstMine);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream out(run.out);
    std::string shown, gold;
    out >> shown >> gold;
    EXPECT_EQ(shown, "true");
    EXPECT_GT(std::stoi(gold), 0) << "55 blocks of the first mine pay some gold";
    EXPECT_NE(run.out.find("\nabsent\n"), std::string::npos) << "the finish button is gone";
    EXPECT_EQ(game.Stored("a_DigCount"), "55");

    const int goldBefore = 9000;
    EXPECT_EQ(game.Stored("u_item_0"), std::to_string(goldBefore + std::stoi(gold)));
    int boxes = 0;
    for (int id = 1; id <= 35; ++id) {
        // One box a piece, each answering to its item and its piece: BoxItem[2][0], BoxItem[2][1]...
        const std::string item = "BoxItem[" + std::to_string(id) + "]";
        int pieces = 0;
        while (Lines(run.out, item + "[" + std::to_string(pieces) + "]").size() == 1) ++pieces;
        EXPECT_TRUE(Lines(run.out, item).empty()) << "a piece answers to its number too";
        boxes += pieces;
        EXPECT_EQ(game.Stored("u_item_" + std::to_string(id)), std::to_string(pieces)) << "item " << id;
    }
    for (int n = 0; n <= 62; ++n) {
        const bool found = !Lines(run.out, "BoxArtifact[" + std::to_string(n) + "]").empty();
        EXPECT_EQ(game.Stored("u_artifact_" + std::to_string(n)), found ? "1" : "0") << "artifact " << n;
        boxes += found;
    }
    EXPECT_GT(boxes, 0);

    // The next visit: no tutorial once blocks have been broken, a tally of
    // nothing, and the way back to town. The finds stay in the record once.
    GameRun back = game.Play("wait 0.1\nvisible TutorialPanel\ntap Finish()\nexpect GoldResult 0\ntap BackMain()\nscene\n",
                             kFirstMine);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, "false\nMain\n");
    EXPECT_EQ(game.Stored("u_item_0"), std::to_string(goldBefore + std::stoi(gold)));
}

TEST(MineScenario, WithSideInsetsTheBarsFitTheSafeArea)
{
    GameSandbox game("mine-safe-area");
    Prepare(game, {{"a_DigCount", 1}});  // no tutorial over the bars
    // The dump is taken twice because the equipment panel's controls are looked for after it has
    // been opened and given time to move in.
    GameRun run = game.Play("wait 0.5\ndump\ntap OpneEquipment(true)\nwait 0.6\ndump\n",
                            kMine + " --safe-area 60,0,960,1800");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* id : {"TopBar", "FinishButton", "Status", "DurableCell", "LevelBonus", "BottomBar",
                           "EquipmentOpenButton", "ScrollButton", "EquipmentCloseButton", "EqipmentTub[0]"}) {
        const auto lines = Lines(run.out, id);
        ASSERT_FALSE(lines.empty()) << id << " is shown";
        // An id may be in both dumps. The last line is used, which is the state after the panel
        // opened.
        float x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(Field(lines.back(), "rect").c_str(), "[%f,%f,%f,%f]", &x, &y, &w, &h), 4) << id;
        // The area starts at 60 and is 960 wide, so it ends at 1020. Half a pixel is allowed for
        // rounding, and only the horizontal edges are checked.
        EXPECT_GE(x, 60 - 0.5f) << id;
        EXPECT_LE(x + w, 1020 + 0.5f) << id << " sticks out of the safe area";
    }
}

}  // namespace
