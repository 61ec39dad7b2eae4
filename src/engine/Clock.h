// Wall clock of local time with calendar fields. The game stamps dates with it
// and measures hours and minutes between stamps. Headless runs and tests use a
// virtual clock that starts at a given moment and moves with game time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Whether the six fields name a real moment (month 1-12, the month's days, ...).
    bool Valid() const;
    // Seconds since 1970-01-01T00:00:00 of the same (local) calendar.
    std::int64_t ToSeconds() const;
    static DateTime FromSeconds(std::int64_t seconds);
    // "YYYY-MM-DDTHH:MM:SS"; nullopt when the text is not such a moment.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const DateTime&) const = default;
};

// Total hours and total minutes from `from` to `to` (negative when `to` is earlier).
double TotalHours(const DateTime& from, const DateTime& to);
double TotalMinutes(const DateTime& from, const DateTime& to);

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    // Moves the clock by a number of seconds (the virtual clock only; the system clock ignores it).
    virtual void Advance(double seconds) = 0;
    virtual void Set(const DateTime& now) = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    void Advance(double) override {}
    void Set(const DateTime&) override {}
};

// A clock that starts at a given moment and moves only when told.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(const DateTime& start) : seconds_(static_cast<double>(start.ToSeconds())) {}
    DateTime Now() const override;
    void Advance(double seconds) override { seconds_ += seconds; }
    void Set(const DateTime& now) override { seconds_ = static_cast<double>(now.ToSeconds()); }

private:
    double seconds_;
};

// Parses a clock shift like "+1h30m", "-2d", "+45s", "+90m"; nullopt when malformed.
std::optional<double> ParseClockShift(std::string_view text);

}  // namespace eng
