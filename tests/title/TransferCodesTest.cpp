// The save's keys as the transfer codes carry them: a new game holds exactly the
// rows the codes are made against, every key a played save holds has its place in
// the order (and is one the import takes), and saves of every stage of a game, a
// big inventory included, come back from their codes exactly, types and all.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../player/PlayerWorld.h"
#include "engine/QrCode.h"
#include "engine/TransferCode.h"
#include "player/SaveKeys.h"
#include "title/SaveImport.h"

namespace {

namespace tc = eng::transfer;

eng::SaveRows RowsOf(const eng::PrefStore& store)
{
    eng::SaveRows rows;
    for (const auto& [key, value] : store.Entries()) {
        if (auto* i = std::get_if<long long>(&value)) rows.emplace(key, *i);
        else rows.emplace(key, std::get<double>(value));
    }
    return rows;
}

bool Placed(const tc::KeyOrder& order, const std::string& key)
{
    for (const std::string& k : order.named)
        if (k == key) return true;
    for (const std::string& prefix : order.columns)
        if (key.rfind(prefix, 0) == 0 && key.size() > prefix.size() &&
            key.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            return true;
    return false;
}

// A game at some stage, played through the record's own save operations.
enum class Stage { New, Middle, Cleared, HundredPickaxes };

eng::SaveRows Played(Stage stage)
{
    FreshPlayerWorld w;
    w.world.Open(0);
    UserData& user = w.world.User();
    if (stage == Stage::New) return RowsOf(w.store);
    user.u_item.Set(0, 123456);
    user.u_item.Set(7, 12);
    user.u_ticket = 41;
    user.u_EXP = 5321;
    user.u_scroll.Set(3, 2);
    user.FirstScrollMake = 1;
    user.FirstPlant1 = user.FirstPlant2 = user.FirstPlant5 = user.FirstAwakeMain = 1;
    user.a_DigCount = 812;
    user.a_Map0Count = 40;
    user.a_Map3Count = 7;
    user.u_achievement.Set(5, 1);
    for (int a : {0, 4, 13, 29}) user.u_artifact.Set(a, 1);
    user.u_artifact_reward = 2;
    if (stage == Stage::Cleared) {
        for (int a = 0; a < 63; ++a) user.u_artifact.Set(a, 1);
        user.u_artifact_reward = 99;
        for (int n = 0; n < 72; ++n) user.u_achievement.Set(n, 1);
        w.world.Time().ClearTimeSave();
    }
    user.ItemSave();
    user.ScrollSave();
    user.ArtifactSave();
    user.EXPSave();
    user.GuildSave();
    user.FlagSave();
    user.BlackSmithSave();
    user.AchievementSave();
    w.world.Time().PickaxeSupportSave();
    w.store.SetFloat("SE", 0.3f);
    w.store.SetInt("Vibration", 0);
    const int pickaxes = stage == Stage::HundredPickaxes ? 100 : 6;
    for (int n = 1; n < pickaxes; ++n) user.AddPickaxe(3 + n * 13 % 400, 100 + n * 7 % 600, 10 + n % 40, 30 + n * 37 % 470, n % 3);
    user.upe.Set(0, pickaxes - 1);
    user.PickaxeSave();
    w.store.Flush();
    return RowsOf(w.store);
}

TEST(TransferCodeKeys, ANewGameHoldsExactlyTheRowsCodesAreMadeAgainst)
{
    eng::SaveRows rows = Played(Stage::New);
    for (const char* field : {"year", "month", "day", "hour", "minute", "second"})
        EXPECT_EQ(rows.erase(std::string("StartTime_") + field), 1u) << field;
    EXPECT_TRUE(rows == SaveKeyOrder().base);
    for (const auto& [key, cell] : SaveKeyOrder().base) EXPECT_EQ(rows.at(key).index(), cell.index()) << key;
}

TEST(TransferCodeKeys, EveryKeyHasOnePlaceAndIsOneTheImportTakes)
{
    const tc::KeyOrder& order = SaveKeyOrder();
    std::set<std::string> seen;
    for (const std::string& key : order.named) {
        EXPECT_TRUE(title::IsGameKey(key)) << key;
        EXPECT_TRUE(seen.insert(key).second) << key << " twice";
    }
    for (const std::string& prefix : order.columns) EXPECT_TRUE(title::IsGameKey(prefix + "12345")) << prefix;
    for (Stage stage : {Stage::Middle, Stage::Cleared, Stage::HundredPickaxes})
        for (const auto& [key, cell] : Played(stage)) EXPECT_TRUE(Placed(order, key)) << key << " has no place";
}

TEST(TransferCodeKeys, EveryStageOfAGameComesBackExactly)
{
    const tc::KeyOrder& order = SaveKeyOrder();
    const struct {
        const char* what;
        Stage stage;
    } stages[] = {{"a new game", Stage::New},
                  {"a game in the middle", Stage::Middle},
                  {"a cleared game", Stage::Cleared},
                  {"a hundred pickaxes", Stage::HundredPickaxes}};
    for (const auto& s : stages) {
        const eng::SaveRows rows = Played(s.stage);
        // As the settings make them: parts a version-20 QR code holds.
        const tc::Made made = tc::Make(order, rows, 1798794000, 898);
        ASSERT_FALSE(made.parts.empty()) << s.what;
        std::vector<tc::Part> parts;
        for (const std::string& p : made.parts) parts.push_back(tc::ReadPart(order, p));
        const tc::Rows got = tc::ReadRows(order, parts);
        ASSERT_EQ(got.problem, tc::Problem::None) << s.what;
        EXPECT_TRUE(got.rows == rows) << s.what;
        for (const auto& [key, cell] : rows) EXPECT_EQ(got.rows.at(key).index(), cell.index()) << s.what << " " << key;
        // The figures of the codes as the desktop shows them (not checked: they are the
        // save's, not the code's to hold).
        std::cout << s.what << ": " << rows.size() << " rows, " << made.rowsCarried << " carried, " << made.packedBytes
                  << " bytes deflated;";
        const std::string head = std::string("https://delverdom.org/") + tc::kFragment;
        for (const std::string& p : made.parts) {
            eng::QrSymbol symbol;
            ASSERT_TRUE(eng::MakeQr(head, p, 20, symbol)) << s.what;
            std::cout << " a link of " << head.size() + p.size() << " characters in QR version " << symbol.version << ";";
        }
        std::cout << "\n";
    }
}

}  // namespace
