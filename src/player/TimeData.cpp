/*
 * Turns moments of the wall clock into six integers in the save store and back into elapsed time
 * or text. Saves go through Stamp, which hands the current moment to WriteStamp and then flushes.
 * The elapsed-time queries read through TakenAt, which replaces an invalid date, while the text
 * queries take the raw fields. The store is the only shared state, so both directions must build
 * the same keys from prefix and field name.
 */
#include "player/TimeData.h"

#include <algorithm>
#include <climits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rounding.h"

namespace {

// The six fields of a stamp, in the order they are written.
constexpr const char* kYear = "year";
constexpr const char* kMonth = "month";
constexpr const char* kDay = "day";
constexpr const char* kHour = "hour";
constexpr const char* kMinute = "minute";
constexpr const char* kSecond = "second";

// Whole units, halves to even, kept within half an int however far the clock was
// moved, so that the guild's "hours still to wait" (12 minus this) cannot overflow.
int WholeUnits(double units)
{
    constexpr double kFar = INT_MAX / 2;
    const double rounded = eng::RoundHalfEven(units);
    // The clamp must come before the cast, since converting a double outside int's range is
    // undefined. At the lower bound, 12 minus -1073741823 is 1073741835, which still fits.
    return static_cast<int>(std::clamp(rounded, -kFar, kFar));
}

}  // namespace

void TimeData::PickaxeSupportSave() { Stamp("Pickaxe_"); }
void TimeData::TicketSupportSave() { Stamp("Ticket_"); }
void TimeData::AdSupportSave() { Stamp("Ad_"); }
void TimeData::StartTimeSave() { Stamp("StartTime_"); }
void TimeData::ClearTimeSave() { Stamp("ClearTime_"); }

int TimeData::PickaxeSupport() const
{
    // The stamp goes first and now second, so elapsed time is positive. 11.5 hours already gives
    // 12, and 12.5 gives 12 as well.
    return WholeUnits(eng::TotalHours(TakenAt("Pickaxe_"), GetEngine().WallClock().Now()));
}

int TimeData::TicketSupport() const
{
    return WholeUnits(eng::TotalHours(TakenAt("Ticket_"), GetEngine().WallClock().Now()));
}

int TimeData::AdSupport() const
{
    return WholeUnits(eng::TotalMinutes(TakenAt("Ad_"), GetEngine().WallClock().Now()));
}

std::string TimeData::StartTimeLoad() const { return StampText("StartTime_"); }
std::string TimeData::ClearTimeLoad() const { return StampText("ClearTime_"); }

void TimeData::FirstSetUp()
{
    // A real date, unlike zeroed fields, so TakenAt accepts it without logging an error. The clear
    // stamp is left unwritten here.
    WriteStamp("Pickaxe_", kNeverTaken);
    WriteStamp("Ticket_", kNeverTaken);
    WriteStamp("Ad_", kNeverTaken);
    StartTimeSave();
    GetEngine().Prefs().Flush();
}

void TimeData::Stamp(const std::string& prefix)
{
    WriteStamp(prefix, GetEngine().WallClock().Now());
    GetEngine().Prefs().Flush();
}

// Leaves flushing to the caller, so several stamps can share one flush.
void TimeData::WriteStamp(const std::string& prefix, const eng::DateTime& at)
{
    auto& prefs = GetEngine().Prefs();
    prefs.SetInt(prefix + kYear, at.year);
    prefs.SetInt(prefix + kMonth, at.month);
    prefs.SetInt(prefix + kDay, at.day);
    prefs.SetInt(prefix + kHour, at.hour);
    prefs.SetInt(prefix + kMinute, at.minute);
    prefs.SetInt(prefix + kSecond, at.second);
}

eng::DateTime TimeData::ReadStamp(const std::string& prefix) const
{
    const auto& prefs = GetEngine().Prefs();
    return eng::DateTime{
        .year = prefs.GetInt(prefix + kYear),
        .month = prefs.GetInt(prefix + kMonth),
        .day = prefs.GetInt(prefix + kDay),
        .hour = prefs.GetInt(prefix + kHour),
        .minute = prefs.GetInt(prefix + kMinute),
        .second = prefs.GetInt(prefix + kSecond),
    };
}

eng::DateTime TimeData::TakenAt(const std::string& prefix) const
{
    const eng::DateTime at = ReadStamp(prefix);
    if (at.Valid()) return at;
    eng::log::Error("TimeData: the stamp \"" + prefix + "\" reads " + std::to_string(at.year) + "-" +
                    std::to_string(at.month) + "-" + std::to_string(at.day) + " " + std::to_string(at.hour) + ":" +
                    std::to_string(at.minute) + ":" + std::to_string(at.second) +
                    ", which is no date; it counts as never taken");
    return kNeverTaken;
}

std::string TimeData::StampText(const std::string& prefix) const
{
    // Reads past TakenAt, so an unwritten stamp shows zeros instead of the kNeverTaken date.
    // Numbers are not padded: 5 March 2024, 09:07 gives 2024:3:5:9:7.
    const eng::DateTime at = ReadStamp(prefix);
    return std::to_string(at.year) + ":" + std::to_string(at.month) + ":" + std::to_string(at.day) + ":" +
           std::to_string(at.hour) + ":" + std::to_string(at.minute);
}
