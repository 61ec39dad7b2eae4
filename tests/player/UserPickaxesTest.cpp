#include "player/UserData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "PlayerWorld.h"

namespace {

// One pickaxe's six values: power, quality, need, durability, maximum, kind.
using Pickaxe = std::vector<int>;

Pickaxe Column(const UserData& u, int n) { return {u.upp[n], u.upq[n], u.upn[n], u.upd[n], u.upmd[n], u.upk[n]}; }

std::vector<Pickaxe> Columns(const UserData& u)
{
    std::vector<Pickaxe> out;
    for (int n = 0; n < u.upc; ++n) out.push_back(Column(u, n));
    return out;
}

std::vector<int> Slots(const UserData& u)
{
    std::vector<int> out;
    for (int s = 0; s < u.upce; ++s) out.push_back(u.upe[s]);
    return out;
}

std::vector<int> Numbers(int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(i);
    return v;
}

// Every column and the slot map hold exactly their numbers, no more.
void ExpectNoGaps(const UserData& u)
{
    for (const PickaxeColumn* column : {&u.upp, &u.upq, &u.upn, &u.upd, &u.upmd, &u.upk})
        EXPECT_EQ(column->Keys(), Numbers(u.upc));
    EXPECT_EQ(u.upe.Keys(), Numbers(u.upce));
}

// The way the blacksmith and the supply desk add a pickaxe.
void AddPickaxe(UserData& u, const Pickaxe& values)
{
    u.upc = u.upc + 1;
    const int n = u.upc - 1;
    u.upp.Set(n, values[0]);
    u.upq.Set(n, values[1]);
    u.upn.Set(n, values[2]);
    u.upd.Set(n, values[3]);
    u.upmd.Set(n, values[4]);
    u.upk.Set(n, values[5]);
    u.PickaxeSave();
}

const Pickaxe kStarting{3, 150, 30, 30, 30, 0};
const Pickaxe kHammer{40, 200, 25, 80, 90, 1};
const Pickaxe kShovel{2, 2, 20, 30, 30, 2};
const Pickaxe kForged{120, 400, 10, 300, 310, 0};

// A player with four pickaxes and two slots (artifact 10 opens the second),
// equipped with pickaxes 0 and 3.
UserData& User(FreshPlayerWorld& w) { return w.world.User(); }

class UserPickaxes : public testing::Test, protected FreshPlayerWorld {
protected:
    void SetUp() override
    {
        store.SetInt("u_artifact_10", 1);
        world.Open(0);
        UserData& u = world.User();
        AddPickaxe(u, kHammer);
        AddPickaxe(u, kShovel);
        AddPickaxe(u, kForged);
        u.upe.Set(1, 3);
        u.PickaxeSave();
    }
    UserData& User() { return world.User(); }
};

TEST_F(UserPickaxes, DiscardingRenumbersThePickaxesAboveAndTheirSlots)
{
    UserData& u = User();
    u.DestroyPickaxe(1);

    EXPECT_EQ(u.upc, 3);
    EXPECT_EQ(Columns(u), (std::vector<Pickaxe>{kStarting, kShovel, kForged}));
    EXPECT_EQ(Slots(u), (std::vector<int>{0, 2}));
    ExpectNoGaps(u);
    EXPECT_EQ(store.GetInt("upc_"), 3);
    EXPECT_EQ(store.GetInt("upe_1"), 2);
    EXPECT_EQ(store.GetInt("upp_2"), kForged[0]);

    // The next scene reads the same inventory.
    world.Open(2);
    EXPECT_EQ(Columns(User()), (std::vector<Pickaxe>{kStarting, kShovel, kForged}));
    EXPECT_EQ(Slots(User()), (std::vector<int>{0, 2}));
    ExpectNoGaps(User());
}

// A long inventory: the record and every read of the save see the renumbering at
// once, and the next scene reads the same.
TEST_F(UserPickaxes, DiscardingFromALongListIsSeenAtOnceAndTheSaveFollows)
{
    UserData& u = User();
    for (int n = 4; n < 1000; ++n) u.AddPickaxe(n, n + 1, n % 50 + 1, n + 3, n % 3);
    u.PickaxeSave();
    // The town as the player enters it, its record read from the save.
    world.Open(1);
    std::vector<Pickaxe> want = Columns(User());
    want.erase(want.begin() + 2);
    User().DestroyPickaxe(2);

    EXPECT_EQ(Columns(User()), want);
    EXPECT_EQ(Slots(User()), (std::vector<int>{0, 2}));
    ExpectNoGaps(User());
    for (int n : {2, 3, 500, 997}) EXPECT_EQ(store.GetInt("upmd_" + std::to_string(n)), want[n][4]) << n;
    EXPECT_EQ(store.GetInt("upc_"), 999);

    world.Open(2);
    EXPECT_EQ(Columns(User()), want);
    EXPECT_EQ(Slots(User()), (std::vector<int>{0, 2}));
}

TEST_F(UserPickaxes, DiscardingTheLastOneOnlyShortensTheList)
{
    UserData& u = User();
    u.upe.Set(1, 2);
    u.PickaxeSave();
    u.DestroyPickaxe(3);

    EXPECT_EQ(Columns(u), (std::vector<Pickaxe>{kStarting, kHammer, kShovel}));
    EXPECT_EQ(Slots(u), (std::vector<int>{0, 2}));
    ExpectNoGaps(u);

    // The old last number's keys stay behind until a new pickaxe takes the number.
    EXPECT_EQ(store.GetInt("upp_3"), kForged[0]);
    AddPickaxe(u, kShovel);
    EXPECT_EQ(store.GetInt("upp_3"), kShovel[0]);
    EXPECT_EQ(Column(u, 3), kShovel);
}

TEST_F(UserPickaxes, DiscardingNoPickaxeChangesNothing)
{
    UserData& u = User();
    const auto before = store.Entries();
    for (int number : {99, 4, -1}) {
        u.DestroyPickaxe(number);
        EXPECT_EQ(u.upc, 4) << number;
        EXPECT_EQ(store.Entries(), before) << number;
    }
    EXPECT_EQ(Columns(u), (std::vector<Pickaxe>{kStarting, kHammer, kShovel, kForged}));
}

TEST_F(UserPickaxes, AForgedOrSuppliedPickaxeComesNextAtFullDurability)
{
    UserData& u = User();
    EXPECT_EQ(u.AddPickaxe(7, 8, 9, 50, 1), 4);
    EXPECT_EQ(u.upc, 5);
    EXPECT_EQ(Column(u, 4), (Pickaxe{7, 8, 9, 50, 50, 1}));
    u.PickaxeSave();
    world.Open(1);
    EXPECT_EQ(Column(User(), 4), (Pickaxe{7, 8, 9, 50, 50, 1}));
    ExpectNoGaps(User());
}

TEST_F(UserPickaxes, ANewSlotStartsOnPickaxeZero)
{
    UserData& u = User();
    u.u_artifact.Set(11, 1);  // a third slot, from the next scene on
    u.ArtifactSave();
    EXPECT_EQ(u.upce, 2);

    world.Open(1);
    EXPECT_EQ(User().upce, 3);
    EXPECT_EQ(Slots(User()), (std::vector<int>{0, 3, 0}));
    EXPECT_FALSE(store.HasKey("upe_2"));
}

TEST_F(UserPickaxes, TheSavedInventoryComesBackIdentical)
{
    UserData& u = User();
    u.upd.Set(2, 7);  // worn by a strike
    u.PickaxeSave();
    const std::vector<Pickaxe> columns = Columns(u);
    const std::vector<int> slots = Slots(u);

    for (int scene : {2, 1, 0}) {
        world.Open(scene);
        EXPECT_EQ(Columns(User()), columns) << "scene " << scene;
        EXPECT_EQ(Slots(User()), slots) << "scene " << scene;
        ExpectNoGaps(User());
    }
    EXPECT_EQ(columns[2][3], 7);
}

// Opening a pickaxe list reads the pickaxes again only when the save may hold other
// ones than the record: a value the record holds but the save does not (put there
// with Load, as if read) shows whether a load read the columns again.
TEST_F(UserPickaxes, ALoadReadsThePickaxesAgainOnlyAfterAWriteBehindTheRecordsBack)
{
    UserData& u = User();
    u.PickaxeLoad();  // the first start wrote the first pickaxe's keys itself
    u.upq.Load(2, 4242);
    store.SetInt("u_EXP", 5);
    store.SetInt("u_item_0", 7);
    store.SetInt("upcX", 1);
    u.PickaxeLoad();
    EXPECT_EQ(u.upq[2], 4242) << "no pickaxe key was written";

    // The record's own saves are no reason either.
    u.upd.Set(3, 12);
    u.PickaxeSave();
    u.PickaxeLoad();
    EXPECT_EQ(u.upq[2], 4242);
    EXPECT_EQ(u.upd[3], 12);

    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"a changed value", [&] { store.SetInt("upq_3", 5); }, [&] { EXPECT_EQ(u.upq[3], 5); }},
        {"a real", [&] { store.SetFloat("upp_1", 7.5f); }, [&] { EXPECT_EQ(u.upp[1], 7); }},
        {"a deleted key", [&] { store.DeleteKey("upk_1"); }, [&] { EXPECT_EQ(u.upk[1], 0); }},
        {"the slots", [&] { store.SetInt("upe_1", 2); }, [&] { EXPECT_EQ(u.upe[1], 2); }},
        {"a pickaxe changed in memory only", [&] { u.upp.Set(0, 1); }, [&] { EXPECT_EQ(u.upp[0], kStarting[0]); }},
        {"the count", [&] { store.SetInt("upc_", 3); }, [&] { EXPECT_EQ(u.upc, 3); }},
        {"everything", [&] { store.DeleteAll(); }, [&] { EXPECT_EQ(u.upc, 0); }},
    };
    for (const Case& c : cases) {
        u.upq.Load(2, 4242);
        c.write();
        u.PickaxeLoad();
        c.expect();
        if (u.upc > 2) {
            EXPECT_EQ(u.upq[2], kShovel[1]) << c.what;
        }
        ExpectNoGaps(u);
    }
}

// A value the game never makes, written behind the record's back, is corrected and
// logged as at any load, and so is a slot naming no pickaxe; a save of the record's
// own changes in between does not hide the write.
TEST_F(UserPickaxes, AWriteBehindTheRecordsBackIsCheckedAsAnyLoadChecksIt)
{
    UserData& u = User();
    u.PickaxeLoad();
    store.SetInt("upd_1", -4);
    store.SetInt("upq_0", 9);
    u.upd.Set(2, 7);
    u.PickaxeSave();
    store.SetInt("upe_1", 99);
    testing::internal::CaptureStderr();
    u.PickaxeLoad();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(u.upd[1], 0);
    EXPECT_EQ(u.upe[1], 0);
    EXPECT_EQ(u.upq[0], 9);
    EXPECT_EQ(u.upd[2], 7);
    EXPECT_NE(err.find("\"upd_1\""), std::string::npos) << err;
    EXPECT_NE(err.find("\"upe_1\""), std::string::npos) << err;

    // The corrected value reaches the save with the next save of the pickaxes.
    u.PickaxeSave();
    EXPECT_EQ(store.GetInt("upd_1"), 0);
    u.upq.Load(2, 4242);
    u.PickaxeLoad();
    EXPECT_EQ(u.upq[2], 4242);
}

// A save of as many pickaxes as `count`, each with values of its own, slot 0 on `equipped`.
void StorePickaxes(eng::PrefStore& store, int count, int equipped)
{
    store.SetInt("FirstAwakeFlag", 1);
    store.SetInt("upc_", count);
    for (int n = 0; n < count; ++n) {
        const Pickaxe values{3 + n % 400, 100 + n % 600, 10 + n % 40, 30, 30 + n % 7, n % 3};
        const char* prefixes[] = {"upp_", "upq_", "upn_", "upd_", "upmd_", "upk_"};
        for (int c = 0; c < 6; ++c) store.SetInt(prefixes[c] + std::to_string(n), values[static_cast<std::size_t>(c)]);
    }
    store.SetInt("upe_0", equipped);
    store.Flush();
}

// Nothing bounds the inventory: every stored pickaxe loads, the slot naming pickaxe
// 10,000 keeps it, and the next pickaxe added takes the next number, over nothing.
TEST(UserPickaxesLarge, EveryStoredPickaxeLoadsAndTheNextOneOverwritesNone)
{
    for (int count : {10001, 100000}) {
        FreshPlayerWorld w;
        StorePickaxes(w.store, count, 10000);
        w.world.Open(1);
        UserData& u = w.world.User();
        ASSERT_EQ(u.upc, count);
        EXPECT_EQ(u.upe[0], 10000);
        EXPECT_EQ(Column(u, 10000), (Pickaxe{3 + 10000 % 400, 100 + 10000 % 600, 10 + 10000 % 40, 30,
                                             30 + 10000 % 7, 10000 % 3}));
        EXPECT_EQ(u.upk[count - 1], (count - 1) % 3);
        const Pickaxe before = Column(u, count - 1);

        AddPickaxe(u, kShovel);
        EXPECT_EQ(u.upc, count + 1);
        EXPECT_EQ(w.store.GetInt("upc_"), count + 1);
        EXPECT_EQ(Column(u, count - 1), before);
        EXPECT_EQ(w.store.GetInt("upp_" + std::to_string(count)), kShovel[0]);
        EXPECT_EQ(w.store.GetInt("upe_0"), 10000);

        w.world.Open(2);
        EXPECT_EQ(User(w).upc, count + 1) << count;
        EXPECT_EQ(Column(User(w), count), kShovel);
        EXPECT_EQ(User(w).upe[0], 10000);
    }
}

// A count raised by hand far beyond the pickaxes held reads as the pickaxes the
// save holds, found without walking the whole raised count.
TEST(UserPickaxesLarge, ATamperedCountReadsAsThePickaxesPresent)
{
    FreshPlayerWorld w;
    StorePickaxes(w.store, 3, 2);
    w.store.SetInt("upc_", 2147483647);
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    w.world.Open(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.world.User().upc, 3);
    EXPECT_EQ(w.world.User().upe[0], 2);
    EXPECT_NE(err.find("\"upc_\""), std::string::npos) << err;
    EXPECT_LT(seconds, 5.0) << "the count is not walked to its end";

    // A count below the pickaxes present (a discard leaves the old last one's keys) holds.
    w.store.SetInt("upc_", 2);
    w.store.SetInt("upe_0", 1);
    w.world.Open(2);
    EXPECT_EQ(w.world.User().upc, 2);
}

// Loading walks the save's keys: a missing value reads 0, a real reads as the store
// reads it, and a key that only looks like a pickaxe's ("upp_01") is no pickaxe.
TEST(UserPickaxesLarge, OddKeysLoadAsTheStoreReadsThem)
{
    FreshPlayerWorld w;
    StorePickaxes(w.store, 3, 0);
    w.store.DeleteKey("upp_1");
    w.store.SetFloat("upq_2", 12.75f);
    w.store.SetInt("upp_01", 999);
    w.store.SetInt("upn_3", 5);  // beyond the count: not read
    w.store.Flush();
    w.world.Open(1);
    const UserData& u = w.world.User();
    EXPECT_EQ(u.upc, 3);
    EXPECT_EQ(u.upp[1], 0);
    EXPECT_EQ(u.upq[1], 100 + 1);
    EXPECT_EQ(u.upq[2], 12);
    EXPECT_EQ(u.upp[0], 3);
    EXPECT_EQ(u.upp.Keys(), Numbers(3));
}

// Saving after a change writes the pickaxes changed, not the inventory.
TEST(UserPickaxesLarge, ASaveWritesOnlyThePickaxesThatChanged)
{
    FreshPlayerWorld w;
    StorePickaxes(w.store, 1000, 999);
    w.world.Open(2);
    UserData& u = w.world.User();
    // A hand-made change in the store behind the record's back shows what is rewritten.
    w.store.SetInt("upq_5", 1);
    u.upd.Set(999, 12);  // a strike's wear
    u.PickaxeSave();
    EXPECT_EQ(w.store.GetInt("upd_999"), 12);
    EXPECT_EQ(w.store.GetInt("upq_5"), 1) << "pickaxe 5 did not change, so it is not written";
    EXPECT_EQ(u.upd[999], 12);

    u.upmd.At(7) -= 1;  // a repair's failed point
    u.upd.Set(7, u.upmd[7]);
    u.PickaxeSave();
    EXPECT_EQ(w.store.GetInt("upmd_7"), 30 + 7 % 7 - 1);
    EXPECT_EQ(w.store.GetInt("upd_7"), 29);
    EXPECT_EQ(w.store.GetInt("upq_5"), 1);
}

}  // namespace
