// The pickaxe lists of players with 30, 10,001 and 100,000 pickaxes, played through
// the controls: the inventory, the equipment chooser and the repair list each open
// on the first pickaxes, scroll to the last by wheel and back by drag, and the box
// tapped at the end, by the last pickaxe's number, opens that pickaxe's card.
// Every box answers to its own pickaxe's number, whatever its kind.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <regex>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

// A settled player holding `count` pickaxes; pickaxe n has power n + 1, so its card
// tells which it is, and the kinds take turns.
bool PrepareManyPickaxes(const std::string& save, int count)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(save.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); BEGIN", nullptr, nullptr, nullptr) ==
                  SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?, ?)", -1, &st, nullptr) == SQLITE_OK;
    auto put = [&](const std::string& key, int value) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, value);
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    };
    for (const auto& [key, value] : SettledPlayer({{"FirstPlant2", 1}, {"RepairNeedGold", 50}, {"upc_", count}}))
        put(key, value);
    for (int n = 0; ok && n < count; ++n) {
        const std::string id = std::to_string(n);
        put("upp_" + id, n + 1);
        put("upq_" + id, 100);
        put("upn_" + id, 10);
        put("upd_" + id, 20);
        put("upmd_" + id, 30);
        put("upk_" + id, n % 3);
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The pickaxe numbers of the boxes a dump shows for a list of the given status.
std::vector<int> ShownPickaxes(const std::string& dump, int status)
{
    std::vector<int> shown;
    const std::regex box("\"op\":\"OpnePickaxeInfo\\((\\d+)," + std::to_string(status) + "\\)\"");
    for (std::sregex_iterator it(dump.begin(), dump.end(), box), end; it != end; ++it)
        shown.push_back(std::stoi((*it)[1]));
    return shown;
}

// Whether every pickaxe box of a dump answers to the number its tap opens: the box
// named BoxPickaxe[n] opens pickaxe n's card.
bool NamedByTheirNumbers(const std::string& dump)
{
    const std::regex box("\"id\":\"BoxPickaxe\\[(\\d+)\\]\",.*\"op\":\"OpnePickaxeInfo\\((\\d+),");
    int boxes = 0;
    for (const std::string& line : OutputLines(dump)) {
        if (line.find("\"id\":\"BoxPickaxe[") == std::string::npos) continue;
        std::smatch m;
        if (!std::regex_search(line, m, box) || m[1] != m[2]) {
            ADD_FAILURE() << line;
            return false;
        }
        ++boxes;
    }
    return boxes > 0;
}

// Whether the numbers run one after another from the first.
bool Consecutive(const std::vector<int>& numbers)
{
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[i - 1] + 1) return false;
    return !numbers.empty();
}

struct PickaxeList {
    const char* name;
    std::string open;  // the taps that open the list
    int status;        // what its boxes open the card for
    int middleY;       // a point on the list, on the canvas
};

const PickaxeList kLists[] = {
    {"inventory", "tap ChoiceUI(3)\nwait 1\ntap OpneItemBox()\ntap SwitchItemTub(1)\n", 1, 1222},
    {"equipment chooser", "tap ChoiceUI(3)\nwait 1\ntap OpneEquipment()\ntap OpneEquipmentBox(0)\n", 3, 1338},
    {"repair list", "tap ChoiceUI(2)\nwait 1\ntap OpneRepairBox()\n", 2, 1289},
};

void PlayTheLists(int count)
{
    for (const PickaxeList& list : kLists) {
        SCOPED_TRACE(list.name);
        GameSandbox game("long-lists");
        ASSERT_TRUE(PrepareManyPickaxes(game.Save(), count));
        // The wheel's lines reach the end of any of these lists.
        // (Three pickaxe boxes a row, 318 units apart; a wheel line scrolls 90.)
        const std::string lines = std::to_string(-(count / 3 * 318 / 90 + 10));
        const std::string y = std::to_string(list.middleY), up = std::to_string(list.middleY - 200);
        const std::string last = "BoxPickaxe[" + std::to_string(count - 1) + "]";
        // The last box is not built until the list comes near it.
        GameRun run = game.Play(list.open + "wait 0.2\ntry-tap " + last + "\ndump\nscene\n" +
                                // Far past the end: the list stops at its last row.
                                "wheel 540 " + y + " " + lines + "\ndump\nscene\n" + "tap " + last + "\nwait 0.1\ntext PIP\n" +
                                // A finger drawn down the list by 600 units goes back up almost two rows.
                                "drag 540 " + up + " 540 " + std::to_string(list.middleY + 400) + "\ndump\n",
                                kTown);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.out.rfind("absent\n", 0), 0u) << run.out.substr(0, 200);
        const std::string opened = run.out.substr(7, run.out.find("Main\n") - 7);
        const std::string rest = run.out.substr(7 + opened.size() + 5);
        const std::string atEnd = rest.substr(0, rest.find("Main\n"));
        const std::string afterDrag = rest.substr(rest.find("\n", atEnd.size() + 5) + 1);

        const std::vector<int> first = ShownPickaxes(opened, list.status);
        EXPECT_TRUE(Consecutive(first));
        EXPECT_EQ(first.front(), 0);
        EXPECT_LT(first.size(), 60u) << "only the rows on screen are built";
        EXPECT_TRUE(NamedByTheirNumbers(opened));

        const std::vector<int> end = ShownPickaxes(atEnd, list.status);
        EXPECT_TRUE(Consecutive(end));
        EXPECT_EQ(end.back(), count - 1);
        EXPECT_LT(end.size(), 60u);
        EXPECT_TRUE(NamedByTheirNumbers(atEnd));
        EXPECT_NE(rest.find(std::to_string(count) + "\n"), std::string::npos) << "the last pickaxe's card: " << rest;

        const std::vector<int> dragged = ShownPickaxes(afterDrag, list.status);
        EXPECT_TRUE(Consecutive(dragged));
        EXPECT_LT(dragged.back(), end.back());
        EXPECT_GT(dragged.front(), count - 60);
        EXPECT_TRUE(NamedByTheirNumbers(afterDrag));
    }
}

// Thirty pickaxes of three kinds take turns (0, 1, 2, 0...), so ten boxes share each
// kind's template: each list still taps any one of them by its number, before and
// after a scroll, and the card is that pickaxe's (pickaxe n has power n + 1).
TEST(LongListsScenario, ThirtyPickaxesOfThreeKindsAreEachTappedByTheirNumber)
{
    for (const PickaxeList& list : kLists) {
        SCOPED_TRACE(list.name);
        GameSandbox game("thirty-pickaxes");
        ASSERT_TRUE(PrepareManyPickaxes(game.Save(), 30));
        const std::string y = std::to_string(list.middleY);
        GameRun run = game.Play(list.open + "wait 0.2\n" +
                                    // Pickaxes 3 and 0 are both of kind 0.
                                    "tap BoxPickaxe[3]\nwait 0.1\ntext PIP\ntap BoxPickaxe[0]\nwait 0.1\ntext PIP\n" +
                                    "wheel 540 " + y + " -40\ntap BoxPickaxe[29]\nwait 0.1\ntext PIP\ndump\n" +
                                    "wheel 540 " + y + " 40\ntap BoxPickaxe[4]\nwait 0.1\ntext PIP\n",
                                kTown);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = OutputLines(run.out);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], "4");
        EXPECT_EQ(lines[1], "1");
        EXPECT_EQ(lines[2], "30");
        EXPECT_EQ(lines.back(), "5");
        const std::string atEnd = run.out.substr(run.out.find("30\n") + 3);
        EXPECT_EQ(ShownPickaxes(atEnd, list.status).back(), 29);
        EXPECT_TRUE(NamedByTheirNumbers(atEnd));
    }
}

TEST(LongListsScenario, TenThousandAndOnePickaxesOpenOnTheFirstScrollToTheLastAndBack) { PlayTheLists(10001); }

TEST(LongListsScenario, AHundredThousandPickaxesOpenOnTheFirstScrollToTheLastAndBack) { PlayTheLists(100000); }

}  // namespace
