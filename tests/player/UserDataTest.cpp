/*
 * Checks how a UserData record is filled from the store when a scene opens, and what it writes
 * back. The store is what carries a game from scene to scene: each scene builds a new record, so
 * the cases set keys, open a scene and fetch the record again with User(). They cover the first
 * start, the fields worked out from held artifacts, the level curve, the save groups and the
 * correction of impossible stored values. The last case covers the amount helpers, which cap sums
 * at the top of int and compute costs in a wider type.
 */
#include "player/UserData.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "PlayerWorld.h"
#include "player/Amount.h"
#include "../support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Save = std::map<std::string, eng::PrefStore::Value>;

// Int and Real fix the argument type, so an expected entry goes into Value as a whole number or as
// a real by choice and not by how the literal is written.
eng::PrefStore::Value Int(long long v) { return v; }
eng::PrefStore::Value Real(double v) { return v; }

// Everything a fresh install holds after the title's first frame, with the clock at PlayerWorld::kNow.
Save StartingSave()
{
    // Compared with the store's full contents, so a key added to or dropped from the first start
    // has to be changed here too.
    Save s;
    s["FirstAwakeFlag"] = Int(1);
    // Both ends count, which makes 36 item keys; item 0 is the gold and starts at 9000.
    for (int id = 0; id <= 35; ++id) s["u_item_" + std::to_string(id)] = Int(id == 0 ? 9000 : 0);
    s["u_ticket"] = Int(300);
    s["u_minigame_ticket"] = Int(3);
    // One pickaxe is held, and the seven keys ending in _0 that follow belong to it or to the
    // first slot.
    s["upc_"] = Int(1);
    s["upp_0"] = Int(3);
    s["upq_0"] = Int(150);
    s["upn_0"] = Int(30);
    s["upd_0"] = Int(30);
    s["upmd_0"] = Int(30);
    s["upk_0"] = Int(0);
    s["upe_0"] = Int(0);
    s["ScrollNeedGold"] = Int(1000);
    s["FirstScrollMake"] = Int(0);
    for (int n = 0; n <= 20; ++n) s["u_scroll_" + std::to_string(n)] = Int(0);
    s["RepairNeedGold"] = Int(50);
    s["BlackSmithNeedGold"] = Int(300);
    s["FirstSubSlot"] = Int(0);
    s["FirstPlant2"] = Int(0);
    // The supplies get 2000-12-12 12:12:12, so far back that they are open at once. Since the five
    // fields after the year are all 12, one loop fills them.
    for (const char* prefix : {"Pickaxe_", "Ticket_", "Ad_"}) {
        const std::string p = prefix;
        s[p + "year"] = Int(2000);
        for (const char* field : {"month", "day", "hour", "minute", "second"}) s[p + field] = Int(12);
    }
    s["StartTime_year"] = Int(2027);
    s["StartTime_month"] = Int(1);
    s["StartTime_day"] = Int(1);
    s["StartTime_hour"] = Int(10);
    s["StartTime_minute"] = Int(0);
    s["StartTime_second"] = Int(0);
    // 1.0 and 0.5 are exact in binary, so the comparison holds whether a volume passed through a
    // float or a double.
    s["SE"] = Real(1.0);
    s["BGM"] = Real(0.5);
    return s;
}

// Opens no scene itself: the cases choose the first scene, and one must set configure before it.
class UserDataFirstStart : public testing::Test, protected FreshPlayerWorld {};

TEST_F(UserDataFirstStart, FreshInstallWritesExactlyTheStartingRecord)
{
    world.Open(0);
    // Comparing whole maps catches extra keys as well as missing ones. Artifacts, achievements and
    // experience, for example, get no key at a first start.
    EXPECT_EQ(store.Entries(), StartingSave());

    // The record in memory is the one just written.
    UserData& user = world.User();
    EXPECT_EQ(user.u_item[0], 9000);
    EXPECT_EQ(user.u_ticket, 300);
    EXPECT_EQ(user.u_minigame_ticket, 3);
    EXPECT_EQ(user.upc, 1);
    // One slot exists without any artifact, and it holds pickaxe 0.
    EXPECT_EQ(user.upe.Keys(), std::vector<int>{0});
    EXPECT_EQ(user.upe[0], 0);
    EXPECT_EQ((std::vector<int>{user.upp[0], user.upq[0], user.upn[0], user.upd[0], user.upmd[0], user.upk[0]}),
              (std::vector<int>{3, 150, 30, 30, 30, 0}));
    EXPECT_EQ(user.ScrollNeedGold, 1000);
    EXPECT_EQ(user.RepairNeedGold, 50);
    EXPECT_EQ(user.BlackSmithNeedGold, 300);
}

TEST_F(UserDataFirstStart, LaterStartsRewriteOnlyTheFlag)
{
    world.Open(0);
    // Progress made since, and a flag value other than 1 to see it rewritten.
    store.SetInt("u_ticket", 7);
    // A missing key shows whether a later start fills in defaults again; it must stay missing.
    store.DeleteKey("BGM");
    store.SetInt("FirstAwakeFlag", 2);
    Save expected = store.Entries();
    // The stored 2 still counts as started, so nothing else is reset and the flag alone goes back
    // to 1.
    expected["FirstAwakeFlag"] = Int(1);

    // The title comes last as well, since opening it again must not start the game over.
    for (int scene : {1, 2, 0}) {
        world.Open(scene);
        EXPECT_EQ(store.Entries(), expected) << "scene " << scene;
        EXPECT_EQ(world.User().u_ticket, 7);
    }
}

TEST_F(UserDataFirstStart, TheSceneCanWriteTheVolumesItself)
{
    int calls = 0;
    // Has to be set before Open, because the scene runs it while building the record. It puts the
    // hook on each later scene's record too, so the count below stays at 1 through the start check
    // and not for want of a hook.
    world.configure = [&](UserData& user) {
        user.FirstSettingHook = [&] {
            ++calls;
            store.SetFloat("SE", 0.25f);
        };
    };
    world.Open(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(store.GetFloat("SE"), 0.25f);
    // With a hook in place the default volumes are not written at all: the hook set SE only, so
    // BGM has no key.
    EXPECT_FALSE(store.HasKey("BGM"));

    world.Open(1);
    EXPECT_EQ(calls, 1);  // never again once started
}

TEST_F(UserDataFirstStart, AFreshInstallOpenedInTheMineStillStarts)
{
    world.Open(2);  // no TimeData in this scene
    Save expected = StartingSave();
    // Without a TimeData the four stamps are not written, 24 keys in all; the rest of the start is
    // the same.
    for (const char* prefix : {"Pickaxe_", "Ticket_", "Ad_", "StartTime_"})
        for (const char* field : {"year", "month", "day", "hour", "minute", "second"})
            expected.erase(std::string(prefix) + field);
    EXPECT_EQ(store.Entries(), expected);

    // The supplies read as never taken, so they are open in the town.
    world.Open(1);
    // 12 hours is where a supply opens, so the check asks for that limit and not for an exact age.
    EXPECT_GE(world.Time().PickaxeSupport(), 12);
    EXPECT_GE(world.Time().AdSupport(), 30);
}

TEST(UserDataSaveFile, TheFirstFrameLeavesTheWholeStartOnDisk)
{
    const TempDir dir("player-first-start");
    const std::string path = dir.File("save.db");
    {
        eng::PrefStore store(path, "stamp");
        PlayerWorld world(store);
        world.Open(0);
        // A second reader sees only what was committed.
        eng::PrefStore reader(path, "stamp");
        EXPECT_EQ(reader.Entries(), StartingSave());
    }
}

// --- Fields the held artifacts give ------------------------------------------

struct DerivedCase {
    const char* name;
    std::vector<int> held;  // artifact numbers stored as held
    // Only a stored 1 counts as held. AllStoredAsTwo puts 2 in all 63 and must give the same
    // results as holding none.
    int value = 1;          // the stored value of each
    // With nothing held these are 1, 600 and 0; with all 63 they reach 4, 2100 and 3.
    int upce, digPointMax, blackSmithSlots;
    std::vector<int> openMaps;     // map indexes with MapPermit 1
    std::vector<int> openRecipes;  // recipes with u_scroll_recipe 1
};

// Both ends are included, so Range(0, 11) has 12 entries; a start above the end gives an empty
// list.
std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// Keeps the map's own order, so the expected lists have to be written in ascending order to match.
std::vector<int> KeysWithOne(const IntTable& map)
{
    std::vector<int> keys;
    for (const auto& [k, v] : map)
        if (v == 1) keys.push_back(k);
    return keys;
}

class UserDataDerived : public testing::TestWithParam<DerivedCase> {};

TEST_P(UserDataDerived, FollowTheArtifactsHeld)
{
    const DerivedCase& c = GetParam();
    FreshPlayerWorld w;
    // Stored before the scene opens, because the record works out its derived fields while
    // loading. The first start then runs on this store and leaves the artifact keys alone.
    for (int n : c.held) w.store.SetInt("u_artifact_" + std::to_string(n), c.value);
    w.world.Open(1);
    UserData& user = w.world.User();

    EXPECT_EQ(user.upce, c.upce);
    // upe has one entry for each slot, so its size must follow upce.
    EXPECT_EQ(user.upe.Count(), static_cast<std::size_t>(c.upce));
    EXPECT_EQ(user.DigPointMax, c.digPointMax);
    EXPECT_EQ(user.BlackSmithSlotCount, c.blackSmithSlots);
    // All 12 maps have an entry whatever is held; a closed map is one whose value is not 1, not a
    // missing key.
    EXPECT_EQ(user.MapPermit.Keys(), Range(0, 11));
    EXPECT_EQ(KeysWithOne(user.MapPermit), c.openMaps);
    EXPECT_EQ(user.u_scroll_recipe.Keys(), Range(0, 20));
    EXPECT_EQ(KeysWithOne(user.u_scroll_recipe), c.openRecipes);
}

// In "Some", 10 raises the slots from 1 to 2, 34 the points from 600 to 1000 and 28 the material
// slots from 0 to 1. Map 0 is open in each case, even with nothing held. The lambda turns each
// name into part of the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDataDerived,
    testing::Values(
        DerivedCase{"None", {}, 1, 1, 600, 0, {0}, {}},
        DerivedCase{"All63", Range(0, 62), 1, 4, 2100, 3, Range(0, 11), Range(0, 20)},
        DerivedCase{"AllStoredAsTwo", Range(0, 62), 2, 1, 600, 0, {0}, {}},
        // 10 a slot, 34 +400 points, 28 a material slot, 13 recipes 0-3, 18 recipes 14/17/20,
        // 35 and 45 the first and last maps.
        DerivedCase{"Some", {10, 34, 28, 13, 18, 35, 45}, 1, 2, 1000, 1, {0, 1, 11}, {0, 1, 2, 3, 14, 17, 20}}),
    [](const testing::TestParamInfo<DerivedCase>& info) { return info.param.name; });

// --- Level ---------------------------------------------------------------------

TEST(UserDataLevel, FollowsTheExperienceCurveAndStopsAtTheTop)
{
    FreshPlayerWorld w;
    w.store.SetInt("u_EXP", 61631);
    w.world.Open(1);
    UserData& user = w.world.User();
    EXPECT_EQ(user.u_EXP, 61631);
    EXPECT_EQ(user.u_Level(), 79);

    // Pairs of experience and level on both sides of a step: 30 is still level 0 and 31 is level
    // 1. At 61631 the level goes from 77 straight to 79, so code must not count on meeting each
    // level in turn.
    const std::vector<std::pair<int, int>> cases{
        {-5, 0},      {0, 0},      {30, 0},     {31, 1},      {70, 1},      {71, 2},
        {61630, 77},  {61631, 79}, {99010, 98}, {99011, 99},  {300000, 99},
        {300001, 99}, {INT_MAX, 99},  // beyond the table: the top level, no failure
    };
    for (const auto& [exp, level] : cases) {
        // Set in memory, so -5 reaches u_Level itself; the same value in the store would be
        // corrected to 0 on loading. The level is worked out from u_EXP at each call.
        user.u_EXP = exp;
        EXPECT_EQ(user.u_Level(), level) << "experience " << exp;
    }
}

// --- Save groups ------------------------------------------------------------

// Each group written in one scene comes back in the next under the saved game's keys.
TEST(UserDataSaveStore, EveryGroupComesBackInTheNextScene)
{
    FreshPlayerWorld w;
    w.world.Open(0);
    UserData& user = w.world.User();

    // The maps are changed at their highest index (35, 20, 62 and 71), so a save or load loop that
    // stops one short loses the value.
    user.u_item.Set(35, 4);
    user.u_ticket = 12;
    user.u_minigame_ticket = 9;
    // Each group has its own save call, and a changed field reaches the next scene only if its
    // group was saved.
    user.ItemSave();
    user.u_scroll.Set(20, 2);
    user.FirstScrollMake = 1;
    user.ScrollSave();
    user.u_artifact.Set(62, 1);
    user.u_artifact_reward = 99;
    user.ArtifactSave();
    user.u_EXP = 4321;
    user.EXPSave();
    user.FirstSubSlot = 1;
    user.FirstPlant2 = 1;
    user.BlackSmithSave();
    user.FirstPlant1 = 1;
    user.GuildSave();
    user.FirstPlant5 = 1;
    user.FirstAwakeMain = 1;
    user.FlagSave();
    user.a_Qualiryt700 = 5;
    user.a_RipairCount = 6;
    user.a_Map11Count = 7;
    user.a_PlantCount = 8;
    user.u_achievement.Set(71, 1);
    user.AchievementSave();
    user.u_update_time = 3;
    user.UpdateDataSave();

    // These spellings, a_Qualiryt700 and a_RipairCount among them, are the keys in players' saves;
    // renaming one would cut existing saves off from their values. The entries with 0 were not
    // changed above and show that a group writes all its fields.
    const std::map<std::string, int> keys{
        {"u_item_35", 4},         {"u_ticket", 12},        {"u_minigame_ticket", 9}, {"u_scroll_20", 2},
        {"FirstScrollMake", 1},   {"u_artifact_62", 1},    {"u_artifact_reward", 99}, {"u_EXP", 4321},
        {"FirstSubSlot", 1},      {"FirstPlant2", 1},      {"FirstPlant1", 1},       {"FirstPlant5", 1},
        {"FirstAwakeMain", 1},    {"a_Qualiryt700", 5},    {"a_RipairCount", 6},     {"a_Map11Count", 7},
        {"a_PlantCount", 8},      {"u_achievement_71", 1}, {"u_update_time", 3},     {"a_Gold", 0},
        {"u_achievement_0", 0},   {"u_artifact_0", 0},
    };
    for (const auto& [key, value] : keys) {
        // Needed for the zero entries, where the value alone would not prove that the key was
        // written.
        EXPECT_TRUE(w.store.HasKey(key)) << key;
        EXPECT_EQ(w.store.GetInt(key), value) << key;
    }

    w.world.Open(1);
    UserData& next = w.world.User();
    EXPECT_EQ(next.u_item[35], 4);
    // ItemSave wrote the whole item group, so the untouched gold must come through unchanged.
    EXPECT_EQ(next.u_item[0], 9000);
    EXPECT_EQ(next.u_ticket, 12);
    EXPECT_EQ(next.u_minigame_ticket, 9);
    EXPECT_EQ(next.u_scroll[20], 2);
    EXPECT_EQ(next.FirstScrollMake, 1);
    // ScrollSave ran without a change to the price, so the starting 1000 must survive it; the same
    // goes for 300 at the blacksmith.
    EXPECT_EQ(next.ScrollNeedGold, 1000);
    EXPECT_EQ(next.u_artifact[62], 1);
    EXPECT_EQ(next.u_artifact_reward, 99);
    EXPECT_EQ(next.u_EXP, 4321);
    EXPECT_EQ(next.BlackSmithNeedGold, 300);
    // Five flags saved as 1 add up to 5; losing one gives 4.
    EXPECT_EQ(next.FirstSubSlot + next.FirstPlant2 + next.FirstPlant1 + next.FirstPlant5 + next.FirstAwakeMain, 5);
    EXPECT_EQ(next.a_Qualiryt700, 5);
    EXPECT_EQ(next.a_RipairCount, 6);
    EXPECT_EQ(next.a_Map11Count, 7);
    EXPECT_EQ(next.a_PlantCount, 8);
    EXPECT_EQ(next.u_achievement[71], 1);
    EXPECT_EQ(next.u_update_time, 3);
    // The repair price is read only by the repair desk.
    EXPECT_EQ(next.RepairNeedGold, 0);
    // Outside the first start the price stays 0 in memory until this call, so it has to come
    // before any use of RepairNeedGold.
    next.RepaireStatusLoad();
    EXPECT_EQ(next.RepairNeedGold, 50);
}

TEST(UserDataSaveStore, TheMapsHoldTheirFullRanges)
{
    FreshPlayerWorld w;
    w.world.Open(2);
    UserData& user = w.world.User();
    // The store has no artifact or achievement keys at this point, yet the loaded maps must still
    // hold each index.
    EXPECT_EQ(user.u_item.Keys(), Range(0, 35));
    EXPECT_EQ(user.u_scroll.Keys(), Range(0, 20));
    EXPECT_EQ(user.u_artifact.Keys(), Range(0, 62));
    EXPECT_EQ(user.u_achievement.Keys(), Range(0, 71));
}

}  // namespace

// Plants one impossible value at a time in a started game and opens the town. The record must hold
// the corrected value and the log must name the key, while the store keeps the bad value.
TEST(UserDataCheckedLoad, ImpossibleValuesAreCorrectedAndLoggedByKey)
{
    // The reader picks the field that belongs to the key, so one loop can check plain fields and
    // map entries alike.
    struct Case {
        const char* key;
        int stored;
        std::function<int(UserData&)> read;
        int expected;
    } cases[] = {
        {"u_item_0", -40, [](UserData& u) { return u.u_item[0]; }, 0},
        {"u_ticket", -1, [](UserData& u) { return u.u_ticket; }, 0},
        {"u_scroll_2", -7, [](UserData& u) { return u.u_scroll[2]; }, 0},
        {"a_DigCount", -3, [](UserData& u) { return u.a_DigCount; }, 0},
        {"u_achievement_5", 4, [](UserData& u) { return u.u_achievement[5]; }, 1},
        {"FirstPlant2", 9, [](UserData& u) { return u.FirstPlant2; }, 1},
        {"u_EXP", -5, [](UserData& u) { return u.u_EXP; }, 0},
        {"u_artifact_reward", 12, [](UserData& u) { return u.u_artifact_reward; }, 99},
        {"u_artifact_reward", -2, [](UserData& u) { return u.u_artifact_reward; }, 0},
        {"upc_", 2147483647, [](UserData& u) { return u.upc; }, 1},  // the one pickaxe the save holds
        {"upc_", -4, [](UserData& u) { return u.upc; }, 1},  // a started game holds its first pickaxe
        {"upk_0", 7, [](UserData& u) { return u.upk[0]; }, 2},
        {"upd_0", 50, [](UserData& u) { return u.upd[0]; }, 30},  // never above the maximum
        {"upp_0", -9, [](UserData& u) { return u.upp[0]; }, 0},
        {"upe_0", 3, [](UserData& u) { return u.upe[0]; }, 0},  // no pickaxe 3: back to the first
    };
    for (const auto& c : cases) {
        // A new world for each case keeps one bad value from being logged again in the next.
        FreshPlayerWorld w;
        w.world.Open(0);  // a first start: one pickaxe of 30 durability
        w.store.SetInt(c.key, c.stored);
        // Starts after the first start, so the text holds just what the town's opening logs.
        testing::internal::CaptureStderr();
        w.world.Open(1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.read(w.world.User()), c.expected) << c.key << " " << c.stored;
        // The quotes on both sides keep a key from matching a longer one: "u_item_1" is not found
        // in "u_item_11".
        EXPECT_NE(err.find(std::string("\"") + c.key + "\""), std::string::npos) << c.key << ": " << err;
        // The store keeps what it read until the group's next ordinary save.
        EXPECT_EQ(w.store.GetInt(c.key), c.stored) << c.key;
    }
}

// The largest value of each kind that the game itself can write (additions stop at
// the int's top) survives a quit and a start unchanged, and nothing is logged.
TEST(UserDataCheckedLoad, TheLargestValueOfEachKindTheGameWritesLoadsUnchanged)
{
    // Flags and map entries with a fixed range use their own top, such as 1, 2 or 99; counts and
    // prices use INT_MAX.
    struct Case {
        const char* key;
        int largest;
        std::function<int(UserData&)> read;
    } cases[] = {
        {"u_item_0", INT_MAX, [](UserData& u) { return u.u_item[0]; }},  // gold
        {"u_item_35", INT_MAX, [](UserData& u) { return u.u_item[35]; }},
        {"u_ticket", INT_MAX, [](UserData& u) { return u.u_ticket; }},
        {"u_minigame_ticket", INT_MAX, [](UserData& u) { return u.u_minigame_ticket; }},
        {"u_scroll_20", INT_MAX, [](UserData& u) { return u.u_scroll[20]; }},
        {"u_EXP", INT_MAX, [](UserData& u) { return u.u_EXP; }},
        {"a_DigCount", INT_MAX, [](UserData& u) { return u.a_DigCount; }},
        {"a_PlantCount", INT_MAX, [](UserData& u) { return u.a_PlantCount; }},
        {"a_Map11Count", INT_MAX, [](UserData& u) { return u.a_Map11Count; }},
        {"u_achievement_71", 1, [](UserData& u) { return u.u_achievement[71]; }},
        {"u_artifact_62", 1, [](UserData& u) { return u.u_artifact[62]; }},
        {"u_artifact_reward", 99, [](UserData& u) { return u.u_artifact_reward; }},
        {"FirstAwakeMain", 1, [](UserData& u) { return u.FirstAwakeMain; }},
        {"u_update_time", INT_MAX, [](UserData& u) { return u.u_update_time; }},
        {"ScrollNeedGold", INT_MAX, [](UserData& u) { return u.ScrollNeedGold; }},
        {"BlackSmithNeedGold", INT_MAX, [](UserData& u) { return u.BlackSmithNeedGold; }},
        {"upp_0", INT_MAX, [](UserData& u) { return u.upp[0]; }},
        {"upq_0", INT_MAX, [](UserData& u) { return u.upq[0]; }},
        {"upn_0", INT_MAX, [](UserData& u) { return u.upn[0]; }},
        {"upmd_0", INT_MAX, [](UserData& u) { return u.upmd[0]; }},
        {"upk_0", 2, [](UserData& u) { return u.upk[0]; }},
    };
    for (const auto& c : cases) {
        const TempDir dir("player-largest");
        const std::string path = dir.File("save.db");
        {
            eng::PrefStore store(path, "stamp");
            PlayerWorld world(store);
            world.Open(0);  // a first start
            store.SetInt(c.key, c.largest);
            // Durability goes up with its maximum to make the pickaxe full. Raising upd_0 alone
            // would not do, as a load cuts it down to upmd_0.
            if (std::string(c.key) == "upmd_0") store.SetInt("upd_0", c.largest);  // a full pickaxe
            // The keys were set directly and no save group follows, so they are flushed here
            // before the game is opened again.
            store.Flush();
            world.Open(1);
            EXPECT_EQ(c.read(world.User()), c.largest) << c.key;
        }  // quit
        // A new store on the same path stands for the next start of the game; the first one closed
        // at the end of the block above.
        eng::PrefStore store(path, "stamp");
        PlayerWorld world(store);
        testing::internal::CaptureStderr();
        for (int scene : {0, 1, 2}) {
            world.Open(scene);
            EXPECT_EQ(c.read(world.User()), c.largest) << c.key << " in scene " << scene;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        // Looks for the class name and not for empty output, so that messages from elsewhere do
        // not fail the case.
        EXPECT_EQ(err.find("UserData"), std::string::npos) << c.key << ": " << err;
        EXPECT_EQ(store.GetInt(c.key), c.largest) << c.key;
    }
}

// The RepairNeedGold price is read only where a repair is priced.
TEST(UserDataCheckedLoad, TheRepairPriceLoadsAsStoredToo)
{
    // Repair has its own case because opening a scene does not load this price: without
    // RepaireStatusLoad the field would still be 0.
    FreshPlayerWorld w;
    w.world.Open(0);
    w.store.SetInt("RepairNeedGold", INT_MAX);
    w.world.Open(1);
    w.world.User().RepaireStatusLoad();
    EXPECT_EQ(w.world.User().RepairNeedGold, INT_MAX);
}

TEST(UserDataAmount, AdditionsStopAtTheIntsTopAndCostsAreExact)
{
    EXPECT_EQ(AddAmount(1999999950, 100), 2000000050);  // beyond the old bound of two thousand million
    // The plain sum would pass the top by 5, so the result is held at INT_MAX instead of wrapping
    // to a negative amount.
    EXPECT_EQ(AddAmount(INT_MAX - 5, 10), INT_MAX);
    EXPECT_EQ(AddAmount(INT_MAX, INT_MAX), INT_MAX);
    // 3 - 5 would be -2; an amount stops at 0 at the lower end.
    EXPECT_EQ(AddAmount(3, -5), 0);
    // AddTo changes its argument in place: the first call lands exactly on INT_MAX, the second
    // must leave it there.
    int count = INT_MAX - 1;
    AddTo(count, 1);
    AddTo(count, 1);
    EXPECT_EQ(count, INT_MAX);
    // 2147483647 squared is far beyond int but fits in 64 bits, so Cost has to widen before it
    // multiplies. Callers should compare the result in that width and not store it in an int
    // first.
    EXPECT_EQ(Cost(INT_MAX, INT_MAX), 4611686014132420609LL);
    EXPECT_EQ(Cost(50, 30), 1500);
}
