// A calendar date and time in 100-nanosecond ticks since 0001-01-01T00:00:00 (proleptic Gregorian), with a
// kind that says whether it is UTC, device-local or unspecified.
//
// Comparisons look at ticks only, never at the kind. Constructors and Add* throw std::out_of_range when a
// component or the result lies outside 0001-01-01 .. 9999-12-31T23:59:59.9999999. AddSeconds and its
// siblings round to the nearest millisecond like TimeSpan::FromSeconds; AddTicks is exact.
// Local time uses the device's time zone from Clock; an Unspecified value is taken as local by
// ToUniversalTime and as UTC by ToLocalTime.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct DateTime {
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    constexpr DateTime() = default;
    // Throws std::out_of_range when ticks lie outside MinValue..MaxValue.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    static bool IsLeapYear(int year);
    // Throws std::out_of_range for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    // The device clocks (through Clock, so tests can inject them).
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Seconds (or milliseconds) since 1970-01-01T00:00:00Z, rounded down. A Local value is converted to
    // UTC first; Utc and Unspecified values are taken as they are.
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;
    // Utc results; std::out_of_range outside the representable years.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);

    // "2026-12-22T19:34:48.123Z" for Utc, "...48.123+01:00" for Local (the device offset at that time),
    // no suffix for Unspecified.
    std::string ToIso8601() const;
    // The same with all seven fraction digits ("2026-12-22T19:34:48.1234567Z"), which round-trips.
    std::string ToRoundTripString() const;
    // Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction of 1 to 7 digits and an optional "Z" (Utc) or
    // "+HH:MM"/"-HH:MM" offset (converted to a Local time); no suffix gives Unspecified. Nothing else is
    // accepted; invalid dates give nullopt.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace engine
