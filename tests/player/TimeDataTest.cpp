/*
 * Checks the moments TimeData stamps into the store and the elapsed time it works out from them:
 * rounded hours for the pickaxe and the ticket, rounded minutes for the advertisement. A stamp is
 * six integers under one prefix, which the two helpers write and read directly, going round
 * TimeData. The elapsed-time cases save a stamp, move the virtual clock and then ask for the
 * difference. A scene has to be open before its TimeData can be fetched, so the fixture opens the
 * title and then the town.
 */
#include "player/TimeData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "PlayerWorld.h"
#include "../support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Stores the six fields as given, without checking them, so a case can plant a date that does not
// exist. The prefix carries its own underscore: "Ad_" gives "Ad_year".
void WriteStamp(eng::PrefStore& store, const std::string& prefix, const eng::DateTime& at)
{
    store.SetInt(prefix + "year", at.year);
    store.SetInt(prefix + "month", at.month);
    store.SetInt(prefix + "day", at.day);
    store.SetInt(prefix + "hour", at.hour);
    store.SetInt(prefix + "minute", at.minute);
    store.SetInt(prefix + "second", at.second);
}

eng::DateTime ReadStamp(const eng::PrefStore& store, const std::string& prefix)
{
    // The braces fill DateTime by position, so the order must stay year down to second, as in
    // kNow.
    return {store.GetInt(prefix + "year"),   store.GetInt(prefix + "month"),  store.GetInt(prefix + "day"),
            store.GetInt(prefix + "hour"),   store.GetInt(prefix + "minute"), store.GetInt(prefix + "second")};
}

// The town on a started game, its clock at PlayerWorld::kNow (2027-01-01 10:00:00).
class TimeDataTest : public testing::Test, protected FreshPlayerWorld {
protected:
    void SetUp() override
    {
        // Opening the title on the empty store writes the starting record; the town then finds a
        // game already started.
        world.Open(0);
        world.Open(1);
    }
    TimeData& Time() { return world.Time(); }
    void SetClock(const eng::DateTime& at) { world.clock.Set(at); }
};

TEST_F(TimeDataTest, AFreshInstallHasEverySupplyOpenAndTheStartStamped)
{
    // 2000-12-12 12:12:12 to 2027-01-01 10:00:00: 9516 days less 2 h 12 min 12 s.
    EXPECT_EQ(Time().PickaxeSupport(), 9516 * 24 - 2);
    EXPECT_EQ(Time().TicketSupport(), 9516 * 24 - 2);
    EXPECT_EQ(Time().AdSupport(), 9516 * 24 * 60 - 132);
    // The text runs from year to minute, with no padding and no seconds. A first start writes no
    // ClearTime_ fields, and they read as zeros.
    EXPECT_EQ(Time().StartTimeLoad(), "2027:1:1:10:0");
    EXPECT_EQ(Time().ClearTimeLoad(), "0:0:0:0:0");
}

struct Elapsed {
    eng::DateTime now;
    int hours, minutes;
};

// A supply and an advertisement taken at 10:00:00, read at later (and earlier) moments.
TEST_F(TimeDataTest, ElapsedTimeRoundsHalvesToEven)
{
    // All three stamps are taken at 10:00:00 and not again: the loop moves just the clock, so each
    // case measures from the same moment.
    Time().PickaxeSupportSave();
    Time().TicketSupportSave();
    Time().AdSupportSave();

    // Hours and minutes are each rounded from the full difference: 21:29:59 gives 11 h (11.4997)
    // but 690 min (689.98). Hours taken from the rounded minutes would be 11.5 and so 12.
    const std::vector<Elapsed> cases{
        {{2027, 1, 1, 10, 0, 0}, 0, 0},
        {{2027, 1, 1, 10, 29, 29}, 0, 29},
        {{2027, 1, 1, 10, 29, 30}, 0, 30},    // 29.5 min -> 30
        {{2027, 1, 1, 10, 30, 30}, 1, 30},    // 0.5084 h; 30.5 min -> 30
        {{2027, 1, 1, 10, 30, 0}, 0, 30},     // 0.5 h -> 0
        {{2027, 1, 1, 11, 30, 0}, 2, 90},     // 1.5 h -> 2
        {{2027, 1, 1, 21, 29, 59}, 11, 690},  // just short of 11.5 h
        {{2027, 1, 1, 21, 30, 0}, 12, 690},   // 11.5 h -> 12: the supply opens
        {{2027, 1, 1, 22, 30, 0}, 12, 750},   // 12.5 h -> 12
        {{2027, 1, 2, 9, 30, 0}, 24, 1410},   // 23.5 h -> 24, across midnight
        {{2027, 1, 1, 9, 0, 0}, -1, -60},     // the clock set back
        {{2027, 1, 1, 8, 30, 0}, -2, -90},    // -1.5 h -> -2
    };
    for (const Elapsed& c : cases) {
        SetClock(c.now);
        EXPECT_EQ(Time().PickaxeSupport(), c.hours) << c.now.ToString();
        EXPECT_EQ(Time().TicketSupport(), c.hours) << c.now.ToString();
        EXPECT_EQ(Time().AdSupport(), c.minutes) << c.now.ToString();
    }
}

TEST_F(TimeDataTest, EachStampIsTakenOnceAndOnDisk)
{
    const TempDir dir("player-stamps");
    const std::string path = dir.File("save.db");
    {
        eng::PrefStore file(path, "stamp");
        PlayerWorld onDisk(file);
        onDisk.Open(1);
        // Moves the clock off the moment of the first start, so the StartTime_ fields checked
        // below must come from StartTimeSave.
        onDisk.clock.Set({2024, 3, 5, 9, 7, 33});
        TimeData& time = onDisk.Time();
        time.PickaxeSupportSave();
        time.TicketSupportSave();
        time.AdSupportSave();
        time.StartTimeSave();
        time.ClearTimeSave();

        // With no flush or frame after the saves, a second store on the same path finds the stamps
        // only if the save calls commit them.
        eng::PrefStore reader(path, "stamp");
        for (const char* prefix : {"Pickaxe_", "Ticket_", "Ad_", "StartTime_", "ClearTime_"})
            EXPECT_EQ(ReadStamp(reader, prefix), (eng::DateTime{2024, 3, 5, 9, 7, 33})) << prefix;
        EXPECT_EQ(time.StartTimeLoad(), "2024:3:5:9:7");
        EXPECT_EQ(time.ClearTimeLoad(), "2024:3:5:9:7");
    }
}

// A save edited by hand may hold fields that are no date: the supply counts as
// never taken, as on a fresh install, and the game goes on.
TEST_F(TimeDataTest, AStampThatIsNoDateCountsAsNeverTaken)
{
    // Read before the stamps are overwritten, these are the results for 2000-12-12, and each
    // broken stamp has to give the same.
    const int neverHours = Time().PickaxeSupport();
    const int neverMinutes = Time().AdSupport();
    const std::vector<eng::DateTime> broken{
        {0, 0, 0, 0, 0, 0},       {2026, 13, 1, 0, 0, 0},  {2026, 2, 29, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0},   {2026, 1, 1, 0, 60, 0},  {2026, 1, 1, 0, 0, -1}, {-3, 1, 1, 0, 0, 0},
        {2147483647, 1, 1, 0, 0, 0},
    };
    for (const eng::DateTime& at : broken) {
        WriteStamp(store, "Pickaxe_", at);
        WriteStamp(store, "Ad_", at);
        EXPECT_EQ(Time().PickaxeSupport(), neverHours) << at.ToString();
        EXPECT_EQ(Time().AdSupport(), neverMinutes) << at.ToString();
    }
    // The text form only prints the fields.
    WriteStamp(store, "StartTime_", {2026, 13, 1, 25, 61, 0});
    // Written after the scene opened, so StartTimeLoad has to read the store when it is called.
    EXPECT_EQ(Time().StartTimeLoad(), "2026:13:1:25:61");
}

}  // namespace
