/*
 * Pins down the date type: calendar fields to ticks and back, range checks, arithmetic, Unix time,
 * zone conversion and ISO 8601 text. A value is a count of 100 ns ticks from the start of year 1
 * plus a kind, and comparison looks at the ticks alone, so the kind is checked separately where it
 * matters. Tests that depend on the current time or the zone offset use a fixture that installs a
 * manual clock; the others work on fixed dates.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/ManualClockSource.h"

using namespace engine;

namespace {

// The components used to build a date, with the weekday and day of the year that must be derived
// from them.
struct CalendarCase {
    int year, month, day, hour, minute, second, ms;
    DayOfWeek dayOfWeek;
    int dayOfYear;
};

TEST(DateTimeCalendar, ComponentsRoundTripThroughTicks) {
    // Both ends of the range are here, and leap years show in dayOfYear: 29 February 2000 is 31 +
    // 29 = 60, and 1 March 1900 is 31 + 28 + 1 = 60 as well.
    const CalendarCase cases[] = {
        {2026, 12, 22, 19, 34, 48, 123, DayOfWeek::Tuesday, 356},
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {2000, 2, 29, 12, 0, 0, 0, DayOfWeek::Tuesday, 60},  // divisible by 400: leap
        {2024, 12, 31, 23, 59, 59, 999, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
        {1900, 3, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 60},  // divisible by 100: not leap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms, DateTimeKind::Utc);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        EXPECT_EQ(t.Millisecond(), c.ms);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.kind, DateTimeKind::Utc);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).ticks, DateTime::UnixEpochTicks);
    // 737,424 days lie between the start of year 1 and this date, at 864,000,000,000 ticks a day.
    EXPECT_EQ(DateTime(2020, 1, 1).ticks, 637'134'336'000'000'000);
    // A millisecond has 10,000 ticks, so the last tick of the range lies 9,999 after its last
    // whole millisecond.
    EXPECT_EQ(DateTime::MaxValue().ticks, DateTime(9999, 12, 31, 23, 59, 59, 999).ticks + 9'999);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
}

TEST(DateTimeCalendar, BadComponentsThrowOutOfRange) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Each row has a single wrong component, mostly one step outside its range, so a missing check
    // for that component fails its own row. Day limits depend on the month and year: 29 February
    // fails in 1900, and 30 February fails even in a leap year.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},   {2024, 1, 0, 0, 0, 0, 0},  {1900, 2, 29, 0, 0, 0, 0},
        {2024, 2, 30, 0, 0, 0, 0},   {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, -1, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi
                                        << ":" << c.s << "." << c.ms);
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::out_of_range);
    }
    // The tick constructor has to check its range too, one tick outside either end.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 13), std::out_of_range);
}

TEST(DateTimeArithmetic, AddAcrossBoundariesAndRejectOverflow) {
    EXPECT_EQ(DateTime(2023, 12, 31, 12, 0, 0).AddDays(1), DateTime(2024, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 1).AddHours(-1), DateTime(2024, 2, 29, 23, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).AddMinutes(90), DateTime(2024, 1, 1, 1, 30, 0));
    // Fractions round to whole milliseconds: 1.0004 s is 1000.4 ms and becomes 1000, while 2.5 ms
    // becomes 3. AddTicks is exact.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1.0004), DateTime(2024, 1, 1, 0, 0, 1, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(2.5), DateTime(2024, 1, 1, 0, 0, 0, 3));
    EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(1).ticks, DateTime(2024, 1, 1).ticks + 1);
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local).AddDays(1).kind, DateTimeKind::Local);

    // 2024 is a leap year, so 29 February lies between the two dates and the difference is two
    // days, not one.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan::FromDays(2));
    EXPECT_EQ(DateTime(2024, 3, 1) + TimeSpan::FromHours(6), DateTime(2024, 3, 1, 6, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 1) - TimeSpan::FromHours(6), DateTime(2024, 2, 29, 18, 0, 0));
    DateTime t(2024, 3, 1);
    t += TimeSpan::FromDays(1);
    t -= TimeSpan::FromHours(12);
    EXPECT_EQ(t, DateTime(2024, 3, 1, 12, 0, 0));

    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), std::out_of_range);
    // Subtracting the most negative span is a huge step forward, which has to end in the same
    // exception.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), std::out_of_range);
    // Ten million days are over 27,000 years, far past year 9999.
    EXPECT_THROW(DateTime(2024, 1, 1).AddDays(1e7), std::out_of_range);
}

TEST(DateTimeArithmetic, ComparisonsIgnoreKindAndDateDropsTheTime) {
    const DateTime utc(2024, 5, 6, 7, 8, 9, 10, DateTimeKind::Utc);
    const DateTime local(utc.ticks, DateTimeKind::Local);
    // Same ticks but different kinds compare equal, although with a nonzero offset they name
    // different instants.
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(utc, DateTime::MinValue());
    EXPECT_EQ(utc.Date(), DateTime(2024, 5, 6, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(utc.Date().kind, DateTimeKind::Utc);
    EXPECT_EQ(utc.TimeOfDay(), TimeSpan(0, 7, 8, 9, 10));
}

TEST(DateTimeUnix, ConvertsSecondsAndMilliseconds) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::UnixEpoch().kind, DateTimeKind::Utc);
    const DateTime t = DateTime::FromUnixTimeSeconds(1'797'968'088);
    EXPECT_EQ(t, DateTime(2026, 12, 22, 19, 34, 48, 0, DateTimeKind::Utc));
    EXPECT_EQ(t.kind, DateTimeKind::Utc);
    EXPECT_EQ(t.ToUnixTimeSeconds(), 1'797'968'088);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'797'968'088'123).ToUnixTimeMilliseconds(),
              1'797'968'088'123);
    // Rounds down, also before the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    // 1.999 s gives 1 and -0.5 s gives -1, which together rule out rounding to nearest (2) and
    // cutting toward zero (0).
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc).ToUnixTimeSeconds(), 1);
    // Year 1 starts 62,135,596,800 s before the epoch. One second earlier is out of range, and so
    // is 253,402,300,800, the first second of year 10000.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62'135'596'800), DateTime::MinValue());
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62'135'596'801), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253'402'300'800), std::out_of_range);
}

// At 23:30 UTC with an offset of one hour the local date is already the next day, so mixing up UTC
// and local time shows in the date.
class DateTimeLocal : public testing::Test {
protected:
    ManualClockSource clock{DateTime(2020, 1, 1, 23, 30, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(1)};
    // Declared after clock, because it refers to it: members are built in this order and destroyed
    // in reverse, so the clock outlives its installation.
    ScopedClockSource scope{clock};
};

TEST_F(DateTimeLocal, NowAndTodayFollowTheDeviceClockAndZone) {
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2020, 1, 1, 23, 30, 0));
    EXPECT_EQ(DateTime::UtcNow().kind, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2020, 1, 2, 0, 30, 0));
    EXPECT_EQ(DateTime::Now().kind, DateTimeKind::Local);
    // Today is midnight of the local date, 2 January, while the UTC date is still the 1st.
    EXPECT_EQ(DateTime::Today(), DateTime(2020, 1, 2));
    EXPECT_EQ(DateTime::Today().kind, DateTimeKind::Local);
    clock.Advance(3600);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2020, 1, 2, 0, 30, 0));
}

TEST_F(DateTimeLocal, ConversionsUseTheOffsetAndTreatUnspecifiedSensibly) {
    const DateTime utc(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 6, 1, 13, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().kind, DateTimeKind::Utc);
    // Converting a value to the kind it already has must not apply the offset a second time.
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    // Unspecified: local for ToUniversalTime, UTC for ToLocalTime.
    const DateTime plain(2024, 6, 1, 12, 0, 0);
    // The same 12:00 therefore goes back an hour to 11:00 in one call and forward an hour to 13:00
    // in the other.
    EXPECT_EQ(plain.ToUniversalTime(), DateTime(2024, 6, 1, 11, 0, 0));
    EXPECT_EQ(plain.ToLocalTime(), DateTime(2024, 6, 1, 13, 0, 0));
    // Local times count in Unix time at their UTC instant.
    EXPECT_EQ(local.ToUnixTimeSeconds(), utc.ToUnixTimeSeconds());
    // The ends of the range clamp instead of throwing.
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue());
    // Midnight of the first day at +01:00 would be an hour before the first tick, so it stops at
    // tick 0.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
}

TEST_F(DateTimeLocal, Iso8601FormatsPerKind) {
    const DateTime utc(2026, 12, 22, 19, 34, 48, 123, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToIso8601(), "2026-12-22T19:34:48.123Z");
    // ToIso8601 writes three fraction digits and the round-trip form seven, one per tick: .123
    // plus 4,567 ticks is .1234567.
    EXPECT_EQ(utc.AddTicks(4567).ToRoundTripString(), "2026-12-22T19:34:48.1234567Z");
    // An unspecified kind gets no suffix, neither Z nor an offset.
    EXPECT_EQ(DateTime(2026, 1, 2, 3, 4, 5, 6).ToIso8601(), "2026-01-02T03:04:05.006");
    EXPECT_EQ(utc.ToLocalTime().ToIso8601(), "2026-12-22T20:34:48.123+01:00");
    clock.SetLocalUtcOffset(-TimeSpan(5, 30, 0));
    // The minus sign covers hours and minutes together: 19:34 less 5:30 is 14:04.
    EXPECT_EQ(utc.ToLocalTime().ToIso8601(), "2026-12-22T14:04:48.123-05:30");
}

TEST_F(DateTimeLocal, ParseIso8601AcceptsTheWrittenFormsOnly) {
    const DateTime utc(2026, 12, 22, 19, 34, 48, 123, DateTimeKind::Utc);
    // Covers the three kinds, and ticks below a millisecond. Ticks and kind are compared one by
    // one, since equality ignores the kind.
    for (const DateTime t : {utc, utc.AddTicks(4567), utc.ToLocalTime(), DateTime(utc.ticks)}) {
        auto back = DateTime::ParseIso8601(t.ToRoundTripString());
        ASSERT_TRUE(back.has_value()) << t.ToRoundTripString();
        EXPECT_EQ(back->ticks, t.ticks);
        EXPECT_EQ(back->kind, t.kind);
    }
    auto noFraction = DateTime::ParseIso8601("2024-02-29T00:00:00Z");
    ASSERT_TRUE(noFraction);
    EXPECT_EQ(*noFraction, DateTime(2024, 2, 29));
    auto shortFraction = DateTime::ParseIso8601("2024-02-29T00:00:00.5");
    ASSERT_TRUE(shortFraction);
    // Fraction digits count by place, so .5 means 500 ms, not 5.
    EXPECT_EQ(shortFraction->Millisecond(), 500);
    auto offset = DateTime::ParseIso8601("2024-06-01T12:00:00+03:00");  // 09:00Z, local +1h
    ASSERT_TRUE(offset);
    // The offset in the text fixes the instant, but the result is given in the device's zone, so
    // +03:00 itself is not kept.
    EXPECT_EQ(offset->kind, DateTimeKind::Local);
    EXPECT_EQ(*offset, DateTime(2024, 6, 1, 10, 0, 0));

    // These are near misses: an impossible date, a space for the T, hour 24, a point without
    // digits, eight fraction digits, a doubled Z, a one-digit offset hour, an offset that is too
    // large, a short year, and missing seconds. They give an empty result, not an exception.
    for (const char* bad :
         {"", "2024-02-30T00:00:00Z", "2024-13-01T00:00:00", "2024-01-01 00:00:00", "2024-01-01T24:00:00",
          "2024-01-01T00:00:00.", "2024-01-01T00:00:00.12345678", "2024-01-01T00:00:00ZZ",
          "2024-01-01T00:00:00+1:00", "2024-01-01T00:00:00+15:00", "24-01-01T00:00:00", "2024-01-01T00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
    }
}

}  // namespace
