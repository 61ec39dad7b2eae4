/*
 * Checks calendar arithmetic, the parsing of moments and the virtual clock that moves only when
 * told to. Time differences are signed and follow real month lengths and leap years. Parsed shifts
 * feed the same Advance call as elapsed game time.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

namespace {

using eng::DateTime;

TEST(Clock, DifferencesCountHoursAndMinutesAcrossMonthsAndLeapDays)
{
    struct Case {
        DateTime from, to;
        double hours;
    } cases[] = {
        {{2027, 1, 1, 10, 0, 0}, {2027, 1, 1, 22, 0, 0}, 12},
        {{2027, 1, 31, 23, 30, 0}, {2027, 2, 1, 0, 0, 0}, 0.5},
        {{2028, 2, 28, 12, 0, 0}, {2028, 3, 1, 12, 0, 0}, 48},  // 2028 is a leap year
        {{2027, 2, 28, 12, 0, 0}, {2027, 3, 1, 12, 0, 0}, 24},
        {{2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}, 1.0 / 3600},
        {{2027, 1, 1, 10, 0, 0}, {2027, 1, 1, 9, 0, 0}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(eng::TotalHours(c.from, c.to), c.hours) << c.from.ToString();
        EXPECT_DOUBLE_EQ(eng::TotalMinutes(c.from, c.to), c.hours * 60) << c.from.ToString();
    }
}

TEST(Clock, ParsesMomentsAndRejectsImpossibleOnes)
{
    auto t = DateTime::Parse("2027-03-04T05:06:07");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (DateTime{2027, 3, 4, 5, 6, 7}));
    EXPECT_EQ(t->ToString(), "2027-03-04T05:06:07");
    // Each text breaks one rule: 2027 has no 29 February, months stop at 12, hours at 23 and
    // seconds at 59, and a month needs two digits.
    for (const char* bad : {"2027-02-29T00:00:00", "2027-13-01T00:00:00", "2027-01-01T24:00:00", "2027-1-01T00:00:00",
                            "tomorrow", "", "2027-01-01T00:00:60"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    EXPECT_FALSE((DateTime{2027, 4, 31, 0, 0, 0}.Valid()));
    EXPECT_TRUE((DateTime{2028, 2, 29, 23, 59, 59}.Valid()));
}

TEST(Clock, TheVirtualClockMovesWithGameTimeAndScriptShifts)
{
    eng::VirtualClock clock({2027, 1, 1, 10, 0, 0});
    clock.Advance(90.5);
    // 90.5 s is one minute and 30.5 s; Now shows whole seconds, so the half is not seen.
    EXPECT_EQ(clock.Now(), (DateTime{2027, 1, 1, 10, 1, 30}));
    clock.Advance(*eng::ParseClockShift("+1h30m"));
    EXPECT_EQ(clock.Now(), (DateTime{2027, 1, 1, 11, 31, 30}));
    clock.Advance(*eng::ParseClockShift("-2d"));
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 30, 11, 31, 30}));
    // A shift needs one leading sign, then digits each closed by a known unit; in +1h30 the 30 has
    // none.
    for (const char* bad : {"1h", "+", "+h", "+1x", "+1h30", "+-1h"}) EXPECT_FALSE(eng::ParseClockShift(bad)) << bad;
}

}  // namespace
