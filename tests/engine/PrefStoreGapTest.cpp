// Closing the gap a removed entry leaves in numbered keys (a discarded pickaxe):
// reads see it at once, the file gets it in steps and in one commit.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "engine/PrefStore.h"

namespace {

constexpr int kCount = 400;
const std::vector<std::string> kPrefixes{"a_", "b_"};

class PrefStoreGap : public testing::Test {
protected:
    void SetUp() override
    {
        temp.emplace(std::string("gap-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        path = (temp->Path() / "save.db").string();
        eng::PrefStore store(path, "stamp");
        Fill(store);
        ASSERT_TRUE(store.Flush());
    }

    // a_n holds n, b_n holds 1000 + n; b_7 is missing.
    static void Fill(eng::PrefStore& store)
    {
        for (int n = 0; n < kCount; ++n) {
            store.SetInt("a_" + std::to_string(n), n);
            if (n != 7) store.SetInt("b_" + std::to_string(n), 1000 + n);
        }
        store.SetInt("count", kCount);
    }

    // What the store reads after pickaxe 5 is gone: every number above moved down one,
    // the last kept, and a missing key moved down reading 0.
    static void ExpectRenumbered(const eng::PrefStore& store, const std::string& where)
    {
        for (int n = 0; n < kCount; ++n) {
            const int a = n < 5 ? n : n == kCount - 1 ? n : n + 1;
            const int b = n == 6 ? 0 : n < 5 ? 1000 + n : n == kCount - 1 ? 1000 + n : 1000 + n + 1;
            ASSERT_EQ(store.GetInt("a_" + std::to_string(n), -1), a) << where << " a_" << n;
            ASSERT_EQ(store.GetInt("b_" + std::to_string(n), -1), b) << where << " b_" << n;
        }
    }

    // What another program reading the file sees under key (-1: nothing).
    long long OnDisk(const std::string& key)
    {
        sqlite3* db = nullptr;
        long long out = -1;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    std::optional<TempDir> temp;
    std::string path;
};

TEST_F(PrefStoreGap, ReadsSeeTheGapClosedAtOnceAndTheFileGetsItWholeInOneCommit)
{
    eng::PrefStore store(path, "stamp");
    const long long commits = store.Commits();
    store.CloseGap(kPrefixes, 5, kCount);
    // b_7 moved down to b_6 reads 0 (and is there); b_7 itself takes b_8.
    ExpectRenumbered(store, "at once");
    EXPECT_TRUE(store.HasKey("b_6"));
    EXPECT_TRUE(store.Unsaved());

    // A flush meanwhile joins the gap's commit.
    store.SetInt("count", kCount - 1);
    EXPECT_TRUE(store.Flush());
    int steps = 0;
    while (store.Step(0)) {
        ++steps;
        ASSERT_EQ(OnDisk("a_5"), 5) << "nothing reaches the file before the last step";
        ASSERT_EQ(OnDisk("count"), kCount);
        ExpectRenumbered(store, "step " + std::to_string(steps));
    }
    EXPECT_GT(steps, 1) << "a long gap is written over several steps";
    EXPECT_FALSE(store.Stepping());
    EXPECT_FALSE(store.Unsaved());
    EXPECT_EQ(store.Commits(), commits + 1);
    EXPECT_EQ(OnDisk("a_5"), 6);
    EXPECT_EQ(OnDisk("b_6"), 0);
    EXPECT_EQ(OnDisk("a_" + std::to_string(kCount - 1)), kCount - 1);
    EXPECT_EQ(OnDisk("count"), kCount - 1);

    eng::PrefStore again(path, "stamp");
    ExpectRenumbered(again, "read again");
}

TEST_F(PrefStoreGap, AWriteUnderItAReadOfTheWholeStoreOrClosingFinishesItFirst)
{
    struct Case {
        const char* what;
        void (*act)(eng::PrefStore&);
    };
    const Case cases[] = {
        {"a write under a prefix", [](eng::PrefStore& s) { s.SetInt("a_3", 77); }},
        {"the whole map", [](eng::PrefStore& s) { (void)s.Entries(); }},
        {"closing", [](eng::PrefStore& s) { s.Close(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        {
            eng::PrefStore store(path, "stamp");
            store.CloseGap(kPrefixes, 5, kCount);
            c.act(store);
            EXPECT_FALSE(store.Stepping()) << c.what;
            if (std::string(c.what) != "closing") {
                EXPECT_EQ(store.Entries().at("a_200"), eng::PrefStore::Value(201LL)) << c.what;
                store.Flush();
            }
        }
        EXPECT_EQ(OnDisk("a_5"), 6) << c.what;
        EXPECT_EQ(OnDisk("a_" + std::to_string(kCount - 2)), kCount - 1) << c.what;
    }
    EXPECT_EQ(OnDisk("a_3"), 3);
}

TEST_F(PrefStoreGap, AGameKilledMidwayLeavesTheFileAsBeforeTheGap)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::PrefStore store(path, "stamp");
        store.CloseGap(kPrefixes, 5, kCount);
        store.SetInt("count", kCount - 1);
        store.Flush();
        store.Step(0);
        _exit(store.Stepping() ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    eng::PrefStore store(path, "stamp");
    for (int n = 0; n < kCount; ++n) ASSERT_EQ(store.GetInt("a_" + std::to_string(n)), n);
    EXPECT_EQ(store.GetInt("count"), kCount);
}

TEST_F(PrefStoreGap, InsideAnActionItCommitsWithTheActionsEnd)
{
    eng::PrefStore store(path, "stamp");
    store.BeginAction();
    store.CloseGap(kPrefixes, 5, kCount);
    store.SetInt("count", kCount - 1);
    store.Flush();
    store.Settle();
    ExpectRenumbered(store, "settled in the action");
    EXPECT_EQ(OnDisk("a_5"), 5) << "the action is not over";
    store.EndAction();
    EXPECT_FALSE(store.Stepping());
    EXPECT_EQ(OnDisk("a_5"), 6);
    EXPECT_EQ(OnDisk("count"), kCount - 1);
}

TEST(PrefStoreGapInMemory, AStoreWithoutAFileRenumbersItsMap)
{
    eng::PrefStore store;
    for (int n = 0; n < 50; ++n) store.SetInt("a_" + std::to_string(n), n);
    store.CloseGap({"a_"}, 0, 50);
    EXPECT_EQ(store.GetInt("a_0"), 1);
    while (store.Step(0)) {
    }
    for (int n = 0; n < 49; ++n) EXPECT_EQ(store.Entries().at("a_" + std::to_string(n)), eng::PrefStore::Value(n + 1LL));
    EXPECT_EQ(store.GetInt("a_49"), 49);
    EXPECT_FALSE(store.Unsaved());
}

}  // namespace
