/*
 * Checks the line ApiTimer writes, first from given tick counts and then from a real scope timed
 * on a manual clock, where time moves only when the test advances it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/ManualClockSource.h"
#include "src/core/ApiTimer.h"

namespace {

TEST(ApiTimerTest, LineShowsTicksBelowTheThresholdAndWholeMillisecondsFromIt) {
    struct Case {
        int64_t ticks;
        const char* expected;
    };
    // A millisecond is 1,000,000 ticks, so 10,000 ticks is 0.01 ms and shows as 0ms, and
    // 1,234,567,890 ticks is 1234.57 ms and shows as 1235ms.
    const Case cases[] = {
        {0, "Profiled Load: 0 ticks extra"},
        {9'999, "Profiled Load: 9999 ticks extra"},
        {10'000, "Profiled Load: 0ms extra"},
        {2'500'000, "Profiled Load: 3ms extra"},  // 2.5 ms: halves away from zero
        {1'234'567'890, "Profiled Load: 1235ms extra"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApiTimer::FormatLine("Load", c.ticks, "extra"), c.expected);
}

TEST(ApiTimerTest, MeasuresItsScopeOnTheMonotonicClockAndWritesOnce) {
    engine::ManualClockSource clock;
    engine::ScopedClockSource scoped(clock);
    clock.SetMonotonicSeconds(100);
    ApiTimer t("Scope");
    t.addMessage = "(3 items)";
    clock.Advance(0.012);
    EXPECT_TRUE(t.GetStopwatch().IsRunning());
    t.Dispose();
    EXPECT_EQ(t.Line(), "Profiled Scope: 12ms (3 items)");
    EXPECT_FALSE(t.GetStopwatch().IsRunning());
    // The clock moves on after the first Dispose, so a second one that measured again would show
    // 5012ms.
    clock.Advance(5);
    t.Dispose();
    EXPECT_EQ(t.Line(), "Profiled Scope: 12ms (3 items)");
    EXPECT_EQ(t.GetStopwatch().ElapsedTicks(), 12'000'000);
}

}  // namespace
