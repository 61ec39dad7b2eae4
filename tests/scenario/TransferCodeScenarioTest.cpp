// Carrying a game by QR code, played through the title's settings as a player would:
// the code on screen is read back from a screenshot by a real decoder, taken on a
// second game through 「コードで読み込む」 and the import's own question, and the
// second game then holds the first one's rows exactly. A big save comes as a series
// taken part by part across runs; too big a save is sent to the file export; a code
// taken twice, damaged, cut short or foreign is told and changes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

namespace fs = std::filesystem;

const std::string kOpenSettings = "wait 0.1\ntap TapDig()\nwait 0.7\ntap CallSetting(1)\nwait 0.1\n";

// A settled player with `pickaxes` pickaxes of values of their own, as a long game's.
std::map<std::string, int> Player(int pickaxes)
{
    auto keys = WithOpenSupplies(SettledPlayer({{"u_item_0", 123456}, {"u_EXP", 5321}, {"a_DigCount", 812},
                                                {"u_artifact_13", 1}, {"a_Map0Count", 40}}));
    keys["upc_"] = pickaxes;
    for (int n = 0; n < pickaxes; ++n) {
        const std::string at = std::to_string(n);
        const int top = 30 + n * 37 % 470;
        keys["upp_" + at] = 3 + n * 13 % 400;
        keys["upq_" + at] = 100 + n * 7 % 600;
        keys["upn_" + at] = 10 + n % 40;
        keys["upd_" + at] = top - n % 3 * 5;
        keys["upmd_" + at] = top;
        keys["upk_" + at] = n % 3;
    }
    return keys;
}

// The save as another program reads it: key, type and value a line.
std::string Rows(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key || '|' || typeof(value) || '|' || value FROM prefs ORDER BY key", -1, &st,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + std::string("\n");
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// The links a run printed (`text TransferText` shows one over several lines).
std::vector<std::string> Links(const std::string& out)
{
    std::vector<std::string> links;
    bool in = false;
    for (const std::string& line : OutputLines(out)) {
        if (line.rfind("http", 0) == 0) {
            links.push_back(line);
            in = true;
        } else if (in && !line.empty() && line.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUV") == std::string::npos) {
            links.back() += line;
        } else {
            in = false;
        }
    }
    return links;
}

std::string Decoded(const std::string& png)
{
    FILE* pipe = popen(("zbarimg --quiet --raw '" + png + "' 2>/dev/null").c_str(), "r");
    std::string read;
    char buf[512];
    for (std::size_t n; pipe && (n = fread(buf, 1, sizeof buf, pipe)) > 0;) read.append(buf, n);
    if (pipe) pclose(pipe);
    while (!read.empty() && (read.back() == '\n' || read.back() == '\r')) read.pop_back();
    return read;
}

std::string Take(const std::string& link)
{
    return "clipboard " + link + "\ntap TakeTransferCode()\ntap PasteTransferCode()\nwait 0.1\n";
}

bool KeptOne(const GameSandbox& game)
{
    for (const auto& e : fs::directory_iterator(fs::path(game.Save()).parent_path()))
        if (e.path().filename().string().rfind("save.before-import-", 0) == 0) return true;
    return false;
}

TEST(TransferCodeScenario, TheCodeOnScreenIsReadByACameraAndTakenOnAnotherGame)
{
    GameSandbox from("transfer-from");
    ASSERT_TRUE(from.Prepare(Player(6)));
    const GameRun shown = from.Play(kOpenSettings + "tap ShowTransferCode()\nwait 0.1\ntext TransferText\nvisible TransferQr\n"
                                    "visible NextTransferPart()\nscreenshot " + from.File("code.png") +
                                    "\ntap CopyTransferCode()\ntext TransferNote\n");
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto links = Links(shown.out);
    ASSERT_EQ(links.size(), 1u) << shown.out;
    const std::string link = links[0];
    EXPECT_EQ(link.rfind("https://delverdom.org/#transfer=", 0), 0u) << link;
    EXPECT_NE(shown.out.find("true\nfalse\n"), std::string::npos) << "one code, no series: " << shown.out;
    EXPECT_NE(shown.out.find("コピーしました"), std::string::npos) << shown.out;
    EXPECT_EQ(Decoded(from.File("code.png")), link) << "the QR code on screen does not read as the link under it";

    GameSandbox to("transfer-to");
    const GameRun fresh = to.Play("wait 0.5\n");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    const std::string before = Rows(to.Save());
    const GameRun taken = to.Play(kOpenSettings + Take(link) + "visible SaveImportAsk\ntext AskCard/ImportGold/Current\n"
                                  "text AskCard/ImportGold/Chosen\ntap ConfirmImport()\nwait 0.3\ntext DoneText\n");
    ASSERT_EQ(taken.status, 0) << taken.err;
    EXPECT_NE(taken.out.find("true\n9000\n123456\n"), std::string::npos) << "the import did not ask with both saves: " << taken.out;
    EXPECT_EQ(Rows(to.Save()), Rows(from.Save())) << "the game taken differs from the one shown";
    EXPECT_TRUE(KeptOne(to)) << "the replaced save was not kept";

    // The same link again (a second scan): told, nothing changes; the way back is there.
    const std::string after = Rows(to.Save());
    const GameRun again = to.Play(kOpenSettings + Take(link) + "visible SaveImportAsk\ntext TakeText\n"
                                  "tap CloseTransferTake()\ntap ImportSave()\nwait 0.1\nvisible UndoImport()\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("false\nこのコードはもう読み込みました。"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("true\n"), std::string::npos) << "no way back offered: " << again.out;
    EXPECT_EQ(Rows(to.Save()), after);
    EXPECT_NE(before, after);
}

TEST(TransferCodeScenario, ABigSaveComesAsASeriesTakenPartByPartAcrossStarts)
{
    GameSandbox from("transfer-series-from");
    ASSERT_TRUE(from.Prepare(Player(100)));
    const GameRun shown = from.Play(kOpenSettings + "tap ShowTransferCode()\nwait 0.1\ntext TransferPart\n"
                                    "text TransferText\ntap NextTransferPart()\ntext TransferPart\ntext TransferText\n");
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto links = Links(shown.out);
    ASSERT_EQ(links.size(), 2u) << shown.out;
    EXPECT_NE(shown.out.find("1 / 2 枚目"), std::string::npos);
    EXPECT_NE(shown.out.find("2 / 2 枚目"), std::string::npos);

    GameSandbox to("transfer-series-to");
    ASSERT_TRUE(to.Prepare(Player(1)));
    const std::string before = Rows(to.Save());
    // The second part first; the game asks for the first, and remembers the second
    // when it starts again (a phone's camera opens each link in a page of its own).
    const GameRun second = to.Play(kOpenSettings + Take(links[1]) + "visible SaveImportAsk\ntext TakeText\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("false\n2 枚のうち 2 枚目を読み込みました（1 / 2）。\nつづけて 1 枚目"), std::string::npos)
        << second.out;
    EXPECT_EQ(Rows(to.Save()), before);
    const GameRun first = to.Play(kOpenSettings + Take(links[1]) + "text TakeText\n" + Take(links[0]) +
                                  "visible SaveImportAsk\ntap ConfirmImport()\nwait 0.3\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("2 枚目はもう読み込んであります。"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("true\n"), std::string::npos) << "the whole series did not ask: " << first.out;
    EXPECT_EQ(Rows(to.Save()), Rows(from.Save()));
}

TEST(TransferCodeScenario, ASaveTooBigForCodesIsSentToTheFile)
{
    GameSandbox game("transfer-too-big");
    ASSERT_TRUE(game.Prepare(Player(1000)));
    const GameRun run = game.Play(kOpenSettings + "tap ShowTransferCode()\nwait 0.1\ntext TransferGuide\nvisible TransferQr\n"
                                  "visible CopyTransferCode()\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("QRコードでは移せません"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("「書き出す」でファイルにして"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("false\nfalse\n"), std::string::npos) << "a code or its copy is still offered: " << run.out;
}

TEST(TransferCodeScenario, CodesThatAreNotWholeOrNotOursAreToldAndChangeNothing)
{
    GameSandbox from("transfer-hostile-from");
    ASSERT_TRUE(from.Prepare(Player(3)));
    const auto links = Links(from.Play(kOpenSettings + "tap ShowTransferCode()\nwait 0.1\ntext TransferText\n").out);
    ASSERT_EQ(links.size(), 1u);
    const std::string link = links[0];
    const std::size_t code = link.find('=') + 1;
    std::string flipped = link;
    flipped[code + 30] = flipped[code + 30] == 'A' ? 'B' : 'A';
    std::string foreign = link;
    foreign.replace(code, 2, "VV");  // another mark, in the same letters
    const struct {
        const char* what;
        std::string text;
        const char* said;
    } cases[] = {
        {"damaged", flipped, "壊れている"},
        {"cut short", link.substr(0, link.size() - 9), "途中で切れています"},
        {"another program's", foreign, "別のアプリのコード"},
        {"no code at all", "https://example.org/some/page", "引き継ぎコードではありません"},
        {"far too long", link.substr(0, code) + std::string(5000, '0'), "長すぎます"},
    };
    GameSandbox to("transfer-hostile-to");
    ASSERT_TRUE(to.Prepare(Player(1)));
    const std::string before = Rows(to.Save());
    std::string script = kOpenSettings;
    for (const auto& c : cases) script += Take(c.text) + "visible SaveImportAsk\ntext TakeText\ntap CloseTransferTake()\n";
    const GameRun run = to.Play(script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t at = 0;
    for (const auto& c : cases) {
        const std::size_t found = run.out.find(std::string("false\n"), at);
        ASSERT_NE(found, std::string::npos) << c.what << " was asked about: " << run.out;
        const std::size_t said = run.out.find(c.said, found);
        EXPECT_NE(said, std::string::npos) << c.what << ": " << run.out.substr(found);
        EXPECT_NE(run.out.find("今のデータはそのままです。", found), std::string::npos) << c.what;
        at = said == std::string::npos ? found + 1 : said;
    }
    EXPECT_EQ(Rows(to.Save()), before);
}

TEST(TransferCodeScenario, TheLinkLeadsWhereTheOptionSays)
{
    GameSandbox game("transfer-address");
    ASSERT_TRUE(game.Prepare(Player(1)));
    const GameRun run = game.Play(kOpenSettings + "tap ShowTransferCode()\nwait 0.1\ntext TransferText\n",
                                  "--seed 1 --clock 2027-01-01T10:00:00 --transfer-address https://games.example.net/delverdom/");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto links = Links(run.out);
    ASSERT_EQ(links.size(), 1u) << run.out;
    EXPECT_EQ(links[0].rfind("https://games.example.net/delverdom/#transfer=", 0), 0u) << links[0];
    for (const char* bad : {"ftp://example.net/", "https://example.net/#x", "example.net"}) {
        const GameRun refused = game.Play("quit\n", std::string("--transfer-address '") + bad + "'");
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find("--transfer-address"), std::string::npos) << refused.err;
    }
}

}  // namespace
