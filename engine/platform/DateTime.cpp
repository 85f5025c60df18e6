/*
 * Implements calendar arithmetic, time zone conversion and ISO text for a date stored as a single
 * tick count. Dates and times of day are validated and turned into ticks by DateToTicks and
 * TimeToTicks, and SplitDate does the reverse for the getters and for Format. Additions pass
 * through CheckedAdd and throw when they leave the range, while clock readings and zone
 * conversions are clamped to it. Time zone offsets come from Clock, so results for local times
 * depend on the installed source.
 */
#include "engine/platform/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/platform/Clock.h"

namespace engine {

namespace {

// Entry m is the number of days before the month after m, so month m runs from days[m - 1] up to
// days[m], and entry 12 is the length of the year.
constexpr int DAYS_TO_MONTH_365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DAYS_TO_MONTH_366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// 400 years hold 97 leap days: 400 * 365 + 97. A century has 24 and a four-year group has one.
constexpr int64_t DAYS_PER_400_YEARS = 146'097;
constexpr int64_t DAYS_PER_100_YEARS = 36'524;
constexpr int64_t DAYS_PER_4_YEARS = 1'461;

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;  // 1-based
};

// Peels off 400-year, 100-year, 4-year and single-year blocks in turn, leaving n as the zero-based
// day of the year. The larger blocks must go first because the leap day rule differs between them.
DateParts SplitDate(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    const int64_t y400 = n / DAYS_PER_400_YEARS;
    n -= y400 * DAYS_PER_400_YEARS;
    int64_t y100 = n / DAYS_PER_100_YEARS;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * DAYS_PER_100_YEARS;
    const int64_t y4 = n / DAYS_PER_4_YEARS;
    n -= y4 * DAYS_PER_4_YEARS;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * 365;
    const int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    // The fourth year of a group is leap unless it closes a century that does not close a 400-year
    // cycle. 1900 has y1 3, y4 24 and y100 2, so it is not leap; 2000 has y100 3 and is.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    // Months have fewer than 32 days, so n / 32 + 1 never overshoots and the loop only steps
    // forward. Day 59 of a common year starts at month 2, moves to 3 because days[2] is 59, and
    // gives 1 March.
    int month = static_cast<int>(n >> 5) + 1;
    while (n >= days[month])
        ++month;
    return {year, month, static_cast<int>(n - days[month - 1]) + 1, static_cast<int>(n) + 1};
}

int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year must be in 1..9999");
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month must be in 1..12");
    const int* days = DateTime::IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    // The month has to be checked before this line, since it indexes the table.
    if (day < 1 || day > days[month] - days[month - 1])
        throw std::out_of_range("DateTime: day is outside the month");
    const int64_t y = year - 1;
    // Counts the whole years before this one with their leap days, then the days inside it. For
    // 1970-01-01 that is 718685 + 492 - 19 + 4 = 719162 days, which times TicksPerDay is
    // UnixEpochTicks.
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// A second of 60 is refused, so leap seconds cannot be represented. The result stays below one
// day, which keeps its sum with a valid date within MaxTicks.
int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23) throw std::out_of_range("DateTime: hour must be in 0..23");
    if (minute < 0 || minute > 59) throw std::out_of_range("DateTime: minute must be in 0..59");
    if (second < 0 || second > 59) throw std::out_of_range("DateTime: second must be in 0..59");
    if (millisecond < 0 || millisecond > 999)
        throw std::out_of_range("DateTime: millisecond must be in 0..999");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// Saturates instead of throwing, so that a clock reading or zone shift at the edge of the range
// still gives a DateTime.
int64_t ClampTicks(int64_t t) {
    return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t);
}

int64_t CheckedAdd(int64_t ticks, int64_t delta) {
    int64_t r;
    // The overflow test comes first because r holds a wrapped value when the addition overflows.
    if (__builtin_add_overflow(ticks, delta, &r) || r < 0 || r > DateTime::MaxTicks)
        throw std::out_of_range("DateTime: the result is outside the representable range");
    return r;
}

std::string Format(const DateTime& t, int fractionDigits) {
    const DateParts d = SplitDate(t.ticks);
    const int64_t timeOfDay = t.ticks % TimeSpan::TicksPerDay;
    char buf[64];
    int len = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day,
                            t.Hour(), t.Minute(), t.Second());
    const int64_t fraction = timeOfDay % TimeSpan::TicksPerSecond;  // 7 digits
    // Three digits are cut, not rounded: .9999999 prints as .999, since rounding up would have to
    // carry into the seconds.
    if (fractionDigits == 3)
        len += std::snprintf(buf + len, sizeof buf - len, ".%03d", static_cast<int>(fraction / 10'000));
    else
        len += std::snprintf(buf + len, sizeof buf - len, ".%07d", static_cast<int>(fraction));
    std::string out(buf, len);
    if (t.kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (t.kind == DateTimeKind::Local) {
        const int64_t offset = t.ticks - t.ToUniversalTime().ticks;
        // The sign is printed separately, so the division works on the magnitude: -3.5 hours is
        // 210 minutes and prints as -03:30.
        const int64_t minutes = (offset < 0 ? -offset : offset) / TimeSpan::TicksPerMinute;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', static_cast<int>(minutes / 60),
                      static_cast<int>(minutes % 60));
        out += buf;
    }
    return out;
}

// Needs exactly count digits and moves pos only on success; value is meaningful only when it
// returns true.
bool ReadDigits(std::string_view s, size_t& pos, size_t count, int& value) {
    if (pos + count > s.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime::DateTime(int64_t t, DateTimeKind k) : ticks(t), kind(k) {
    if (t < 0 || t > MaxTicks) throw std::out_of_range("DateTime: ticks outside the representable range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind k)
    : ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind(k) {}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year must be in 1..9999");
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month must be in 1..12");
    const int* days = IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    return days[month] - days[month - 1];
}

DateTime DateTime::UtcNow() {
    return DateTime(ClampTicks(Clock::UtcNowTicks()), DateTimeKind::Utc);
}
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

// Each calendar getter repeats the full split, so code that needs several parts pays for it each
// time.
int DateTime::Year() const {
    return SplitDate(ticks).year;
}
int DateTime::Month() const {
    return SplitDate(ticks).month;
}
int DateTime::Day() const {
    return SplitDate(ticks).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(ticks).dayOfYear;
}
int DateTime::Hour() const {
    // Tick zero is a midnight, so the total number of hours modulo 24 is the hour of the day. The
    // minute, second and millisecond getters work the same way.
    return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000);
}
// 0001-01-01 was a Monday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // Day zero must map to Monday, which is 1 in the enum, hence the + 1. For 1970-01-01, (719162
    // + 1) % 7 is 4, Thursday.
    return static_cast<engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks % TimeSpan::TicksPerDay);
}

// The other Add methods and both span operators end here. The kind is kept and the shift applies
// to the stored reading, so a Local value is not adjusted when it crosses a daylight-saving
// change.
DateTime DateTime::AddTicks(int64_t value) const {
    return DateTime(CheckedAdd(ticks, value), kind);
}
DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(TimeSpan::FromMilliseconds(value).ticks);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(TimeSpan::FromSeconds(value).ticks);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(TimeSpan::FromMinutes(value).ticks);
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(TimeSpan::FromHours(value).ticks);
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(TimeSpan::FromDays(value).ticks);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // The smallest int64_t has no positive counterpart, so negating it below would overflow.
    if (span.ticks == std::numeric_limits<int64_t>::min())
        throw std::out_of_range("DateTime: the result is outside the representable range");
    return AddTicks(-span.ticks);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The offset depends on the instant; guess the instant with the offset at the local reading, then
    // take the offset that applies there (right for every time except inside a DST gap or overlap).
    const int64_t guess = ticks - Clock::LocalUtcOffsetTicksAt(ticks);
    // Two lookups matter near a change. If the offset goes from +1 to +2 hours at 01:00 UTC, local
    // 01:30 first gets +2 and guesses 23:30; the offset there is +1, which gives the correct
    // 00:30.
    return DateTime(ClampTicks(ticks - Clock::LocalUtcOffsetTicksAt(guess)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    // One lookup is enough in this direction, because the ticks already name the UTC instant.
    return DateTime(ClampTicks(ticks + Clock::LocalUtcOffsetTicksAt(ticks)), DateTimeKind::Local);
}

int64_t DateTime::ToUnixTimeSeconds() const {
    const int64_t t = kind == DateTimeKind::Local ? ToUniversalTime().ticks : ticks;
    // Dividing both terms separately rounds down before 1970 too: half a second before the epoch
    // gives -1, while dividing the difference would truncate to 0.
    return t / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    const int64_t t = kind == DateTimeKind::Local ? ToUniversalTime().ticks : ticks;
    return t / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds =
        MaxTicks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
    // The range check must precede the multiplication, which could overflow for large arguments.
    if (seconds < minSeconds || seconds > maxSeconds)
        throw std::out_of_range("DateTime: Unix time outside the representable range");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t maxMs =
        MaxTicks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMs || milliseconds > maxMs)
        throw std::out_of_range("DateTime: Unix time outside the representable range");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::string DateTime::ToIso8601() const {
    return Format(*this, 3);
}
std::string DateTime::ToRoundTripString() const {
    return Format(*this, 7);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view s) {
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    // Each step advances pos only if it succeeds and the chain stops at the first failure, so the
    // six integers are all set once it is passed.
    if (!ReadDigits(s, pos, 4, year) || !Expect(s, pos, '-') || !ReadDigits(s, pos, 2, month) ||
        !Expect(s, pos, '-') || !ReadDigits(s, pos, 2, day) || !Expect(s, pos, 'T') ||
        !ReadDigits(s, pos, 2, hour) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, minute) ||
        !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, second))
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int digits = 0;
        // An eighth digit is left unread and then fails the suffix checks below, so the text is
        // rejected rather than shortened.
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (s[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales the fraction to ticks: ".5" reads as 5 and becomes 5000000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    int64_t local;
    try {
        local = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0) + fraction;
    } catch (const std::out_of_range&) {
        // The helpers throw for values such as 30 February, which for a parser is ordinary bad
        // input.
        return std::nullopt;
    }
    if (pos == s.size()) return DateTime(local, DateTimeKind::Unspecified);
    if (s[pos] == 'Z' && pos + 1 == s.size()) return DateTime(local, DateTimeKind::Utc);
    if (s[pos] != '+' && s[pos] != '-') return std::nullopt;
    const int sign = s[pos] == '-' ? -1 : 1;
    ++pos;
    int offH, offM;
    if (!ReadDigits(s, pos, 2, offH) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, offM) ||
        pos != s.size())
        return std::nullopt;
    if (offH > 14 || offM > 59) return std::nullopt;
    // The offset is local minus UTC, so it is subtracted: 12:00+02:00 is 10:00 UTC.
    const int64_t utc = local - sign * (offH * TimeSpan::TicksPerHour + offM * TimeSpan::TicksPerMinute);
    // The offset can push a valid reading past either end, where the constructor would throw
    // instead of returning nullopt.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    // The instant is kept but the written offset is not; the result shows the device's own local
    // time.
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace engine
