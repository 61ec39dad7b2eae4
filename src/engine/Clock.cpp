/*
 * Converts between calendar fields and a count of seconds since 1970, so that moments can be
 * shifted and subtracted as plain numbers. Two inverse helpers turn a date into a day number and
 * back, and DateTime adds the time of day. No time zone enters this arithmetic: a day is 86400
 * seconds.
 */
#include "engine/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {

namespace {

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 gives 0 to 399 even on the
    // last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 and 11 are January and February, which belong to the
    // following calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

}  // namespace

bool DateTime::Valid() const
{
    // The month is tested before DaysInMonth uses it as an index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::int64_t DateTime::ToSeconds() const
{
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t s)
{
    // Rounds down, so the rest stays within 0 to 86399 before 1970 too: -1 gives day -1 and rest
    // 86399, which is 1969-12-31T23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rest = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto num = [&](std::size_t at, std::size_t len, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    DateTime t;
    if (!num(0, 4, t.year) || !num(5, 2, t.month) || !num(8, 2, t.day) || !num(11, 2, t.hour) ||
        !num(14, 2, t.minute) || !num(17, 2, t.second))
        return std::nullopt;
    if (!t.Valid()) return std::nullopt;
    return t;
}

std::string DateTime::ToString() const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

double TotalHours(const DateTime& from, const DateTime& to)
{
    return static_cast<double>(to.ToSeconds() - from.ToSeconds()) / 3600.0;
}

double TotalMinutes(const DateTime& from, const DateTime& to)
{
    return static_cast<double>(to.ToSeconds() - from.ToSeconds()) / 60.0;
}

DateTime SystemClock::Now() const
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// Fractions of a second stay in seconds_, so small advances add up; floor rounds down before 1970
// as well, matching FromSeconds.
DateTime VirtualClock::Now() const { return DateTime::FromSeconds(static_cast<std::int64_t>(std::floor(seconds_))); }

// Adds up pairs of number and unit under one leading sign: "+1h30m" is 3600 + 1800 = 5400, "-2d"
// is -172800. Units may repeat and come in any order.
std::optional<double> ParseClockShift(std::string_view text)
{
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const double sign = text[0] == '-' ? -1 : 1;
    double total = 0;
    std::size_t i = 1;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        double n = 0;
        std::size_t digits = 0;
        // A tenth digit ends this loop and then fails as a unit, so longer numbers are refused.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9) {
            n = n * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        if (i >= text.size()) return std::nullopt;
        switch (text[i]) {
        case 'd': total += n * 86400; break;
        case 'h': total += n * 3600; break;
        case 'm': total += n * 60; break;
        case 's': total += n; break;
        default: return std::nullopt;
        }
        ++i;
    }
    return sign * total;
}

}  // namespace eng
