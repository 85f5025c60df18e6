/*
 * Checks how time spans become display text and how the serializable form converts to and from
 * TimeSpan. The formatter picks a days, hours or seconds text by the largest whole unit that is
 * not zero, then fills it from a fixed list of arguments. The serializable type stores ticks, and
 * its constructors differ in unit and rounding.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/TimeSpan.h"
#include "src/util/Format.h"
#include "src/util/TimeFormatter.h"
#include "src/util/TimeSpanSerializable.h"

namespace {

using engine::TimeSpan;

// Negative cases negate the finished span, so every component turns negative together.
TimeSpan Span(int days, int hours, int minutes, int seconds, int ms = 0) {
    return TimeSpan(days, hours, minutes, seconds, ms);
}

TEST(TimeFormatterTest, DefaultsPickTheLargestWholeUnit) {
    struct Case {
        TimeSpan span;
        const char* expected;
    };
    // The unit is chosen before rounding: 23:59:59.999 has no whole day, so it shows its rounded
    // total as 24 hours and not as 1 days.
    const Case cases[] = {
        {Span(3, 4, 0, 0), "3 days"},    {Span(1, 0, 0, 0), "1 days"},
        {Span(0, 2, 40, 0), "3 hours"},  // total hours 2.67 to the nearest
        {Span(0, 2, 30, 0), "3 hours"},  // 2.5: halves away from zero
        {Span(0, 1, 0, 0), "1 hours"},   {Span(0, 0, 7, 5), "7:05"},
        {Span(0, 0, 0, 45), "0:45"},     {Span(0, 0, 59, 59, 600), "59:59"},  // components are whole units
        {Span(0, 0, 0, 0), "0:00"},      {Span(0, 23, 59, 59, 999), "24 hours"},
        {-Span(0, 0, 7, 5), "-7:-05"},   {-Span(2, 5, 0, 0), "-2 days"},
        {-Span(0, 3, 0, 0), "-3 hours"},
    };
    TimeFormatter f;
    for (const Case& c : cases)
        EXPECT_EQ(f.Format(c.span), c.expected) << c.span.ticks;
}

TEST(TimeFormatterTest, DesignerTextsUseTheSixArguments) {
    TimeFormatter f;
    f.formatDays = "{0}d {1}h";
    f.formatHours = "{1}h {3}m ({4:0.0} min)";
    f.formatSeconds = "{4:F2}m {5}s";
    EXPECT_EQ(f.Format(Span(2, 5, 0, 0)), "2d 5h");
    // {4} is the total in minutes, 90 for one and a half hours, while {3} is only the minutes
    // component, 30.
    EXPECT_EQ(f.Format(Span(0, 1, 30, 0)), "1h 30m (90.0 min)");
    EXPECT_EQ(f.Format(Span(0, 0, 1, 30)), "1.50m 30s");
    // The arguments are numbered 0 to 5, so {6} has none; the error comes from Format, not from
    // setting the text.
    f.formatSeconds = "{6}";
    EXPECT_THROW(f.Format(Span(0, 0, 1, 0)), FormatError);
}

TEST(TimeSpanSerializableTest, ConstructorsAndViews) {
    EXPECT_EQ(TimeSpanSerializable().ticks, 0);
    EXPECT_EQ(TimeSpanSerializable(1.5).ticks, 15'000'000);
    EXPECT_EQ(TimeSpanSerializable(0.0004).ticks, 0);       // below half a millisecond
    EXPECT_EQ(TimeSpanSerializable(0.0005).ticks, 10'000);  // half a millisecond rounds away from zero
    // Seconds are rounded to whole milliseconds of 10'000 ticks, so -1.5 ms becomes -2 ms.
    EXPECT_EQ(TimeSpanSerializable(-0.0015).ticks, -20'000);
    // An integer argument means minutes and a double means seconds, so 3 and 3.0 build different
    // spans.
    EXPECT_EQ(TimeSpanSerializable(int32_t{3}).ticks, 3 * TimeSpan::TicksPerMinute);
    EXPECT_FLOAT_EQ(TimeSpanSerializable(2.25).Seconds(), 2.25f);
    EXPECT_EQ(TimeSpanSerializable::TICKS_PER_SECOND, 10'000'000.0f);

    TimeSpanSerializable s = TimeSpan::FromSeconds(90);
    TimeSpan back = s;
    EXPECT_EQ(back.ticks, s.ticks);
    EXPECT_EQ(s.Span().Minutes(), 1);
    // SetSpan keeps single ticks, without the millisecond rounding of the double constructor.
    s.SetSpan(TimeSpan(7));
    EXPECT_EQ(s.ticks, 7);
}

}  // namespace
