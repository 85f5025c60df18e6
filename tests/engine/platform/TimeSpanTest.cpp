/*
 * Checks TimeSpan as a signed count of 100-nanosecond ticks: how factories and constructors
 * produce ticks, how components and totals read them back, and how operators behave at the limits.
 * Results out of range throw instead of wrapping, and the exception type depends on the path
 * taken.
 */
#include "engine/platform/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace engine;

namespace {

TEST(TimeSpanTest, TickConstants) {
    EXPECT_EQ(TimeSpan::TicksPerMillisecond, 10'000);
    EXPECT_EQ(TimeSpan::TicksPerSecond, 10'000'000);
    EXPECT_EQ(TimeSpan::TicksPerMinute, 600'000'000);
    EXPECT_EQ(TimeSpan::TicksPerHour, 36'000'000'000);
    EXPECT_EQ(TimeSpan::TicksPerDay, 864'000'000'000);
}

TEST(TimeSpanTest, FactoriesRoundToWholeMillisecondsAwayFromZero) {
    struct Case {
        TimeSpan span;
        int64_t ticks;
    };
    // Values are rounded in milliseconds before they become ticks: 1.0004 s is 1000.4 ms, so 1000
    // ms or 10'000'000 ticks. FromTicks() skips that step, which is why 7 ticks survive.
    const Case cases[] = {
        {TimeSpan::FromMilliseconds(2.5), 30'000},  {TimeSpan::FromMilliseconds(-2.5), -30'000},
        {TimeSpan::FromMilliseconds(2.4), 20'000},  {TimeSpan::FromSeconds(1.0004), 10'000'000},
        {TimeSpan::FromSeconds(1.5), 15'000'000},   {TimeSpan::FromSeconds(-0.25), -2'500'000},
        {TimeSpan::FromMinutes(1.5), 900'000'000},  {TimeSpan::FromHours(2), 72'000'000'000},
        {TimeSpan::FromDays(0.5), 432'000'000'000}, {TimeSpan::FromTicks(7), 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.span.ticks, c.ticks);
}

TEST(TimeSpanTest, FactoriesRejectNanAndOverflow) {
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    // 1e10 days would be 8.64e21 ticks, far above the int64_t limit of about 9.22e18.
    EXPECT_THROW(TimeSpan::FromDays(1e10), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromMilliseconds(-1e300), std::overflow_error);
    // 20'000'000 days is about 1.73e19 ticks; the component constructor reports this as
    // out_of_range, not as the factories' overflow_error.
    EXPECT_THROW(TimeSpan(20'000'000, 0, 0, 0), std::out_of_range);
}

TEST(TimeSpanTest, ComponentsTruncateTowardZeroAndTotalsAreFractional) {
    const TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).TotalMinutes(), 90.0);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).TotalSeconds(), 5400.0);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).TotalMilliseconds(), 5'400'000.0);
    // Three arguments mean hours, minutes and seconds, while four start with days.
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);

    const TimeSpan negative = -TimeSpan::FromHours(36);
    // Both parts carry the sign, so -1 day and -12 hours add up to -36 hours; flooring would give
    // -2 days and +12 hours.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -12);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromHours(36));
}

TEST(TimeSpanTest, ArithmeticComparisonAndOverflow) {
    const TimeSpan a = TimeSpan::FromSeconds(10), b = TimeSpan::FromSeconds(4);
    EXPECT_EQ((a + b).ticks, 140'000'000);
    EXPECT_EQ((a - b).ticks, 60'000'000);
    TimeSpan c = a;
    c += b;
    c -= TimeSpan::FromSeconds(1);
    EXPECT_EQ(c, TimeSpan::FromSeconds(13));
    EXPECT_LT(b, a);
    EXPECT_GT(a, TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::Zero().ticks, 0);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    // int64_t holds one more negative value than positive ones, so the smallest span has no
    // opposite.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
}

}  // namespace
