/*
 * Exercises the process-wide clock with the system source, which a null SetSource selects, and
 * with a manual source that the test moves by hand. Wall time, local offset and monotonic time
 * come from the installed source, and DateTime reads its current time and zone offset through it.
 * Both the source and the TZ variable are global state, so they have to be put back before the
 * next test.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/ManualClockSource.h"

using namespace engine;

namespace {

TEST(ClockTest, SystemSourceReadsTheRealClocks) {
    Clock::SetSource(nullptr);
    const int64_t unixSeconds = static_cast<int64_t>(std::time(nullptr));
    const DateTime now = DateTime::UtcNow();
    // The two clocks are read one after the other, so a few seconds of difference are allowed.
    EXPECT_NEAR(static_cast<double>(now.ToUnixTimeSeconds()), static_cast<double>(unixSeconds), 5.0);
    EXPECT_GE(now.Year(), 2024);

    const double a = Clock::MonotonicSeconds();
    const double b = Clock::MonotonicSeconds();
    EXPECT_GE(a, 0.0);
    // Equal readings pass, since two calls can fall within the clock's resolution.
    EXPECT_GE(b, a);
}

// Restores TZ after a test that changes the process time zone.
class ScopedTimeZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // empty optional means TZ was unset, which differs from set but empty.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(ClockTest, SystemSourceOffsetFollowsDaylightSavingAtTheInstant) {
    ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");  // a POSIX rule, no time zone files needed
    SystemClockSource system;
    // The ticks are taken as UTC. Under this rule January is five hours behind and July four, so
    // 12:00 UTC becomes 7:00 and 8:00 local.
    const int64_t winter = DateTime(2024, 1, 15, 12, 0, 0).ticks;
    const int64_t summer = DateTime(2024, 7, 15, 12, 0, 0).ticks;
    EXPECT_EQ(system.LocalUtcOffsetTicksAt(winter), -5 * TimeSpan::TicksPerHour);
    EXPECT_EQ(system.LocalUtcOffsetTicksAt(summer), -4 * TimeSpan::TicksPerHour);

    Clock::SetSource(nullptr);
    EXPECT_EQ(DateTime(winter, DateTimeKind::Utc).ToLocalTime().Hour(), 7);
    EXPECT_EQ(DateTime(summer, DateTimeKind::Utc).ToLocalTime().Hour(), 8);
    EXPECT_EQ(DateTime(2024, 7, 15, 8, 0, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 12);
}

TEST(ClockTest, ManualSourceIsInstalledAndRestored) {
    ManualClockSource manual(DateTime(2030, 5, 5, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(-3),
                             10.0);
    {
        ScopedClockSource scope(manual);
        EXPECT_EQ(Clock::UtcNowTicks(), DateTime(2030, 5, 5).ticks);
        EXPECT_EQ(Clock::LocalUtcOffsetTicks(), -3 * TimeSpan::TicksPerHour);
        EXPECT_EQ(Clock::LocalUtcOffsetTicksAt(0), -3 * TimeSpan::TicksPerHour);
        EXPECT_EQ(Clock::MonotonicSeconds(), 10.0);

        manual.Advance(1.5);
        // A tick is 100 ns, so 1.5 s adds 15,000,000 ticks, and Advance moves the monotonic clock
        // by the same time.
        EXPECT_EQ(Clock::UtcNowTicks(), DateTime(2030, 5, 5).ticks + 15'000'000);
        EXPECT_EQ(Clock::MonotonicSeconds(), 11.5);

        manual.ShiftWallClock(TimeSpan::FromDays(-1));  // the user moves the device clock back
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 5, 4, 0, 0, 1, 500));
        EXPECT_EQ(Clock::MonotonicSeconds(), 11.5);

        manual.SetUtcNow(DateTime(2031, 1, 1));
        manual.SetMonotonicSeconds(99.0);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2031, 1, 1));
        EXPECT_EQ(Clock::MonotonicSeconds(), 99.0);
    }
    // The scope has ended, so the clock may no longer point at the manual source.
    EXPECT_NE(&Clock::Source(), static_cast<IClockSource*>(&manual));
    EXPECT_GE(DateTime::UtcNow().Year(), 2024);

    Clock::SetSource(&manual);
    EXPECT_EQ(&Clock::Source(), static_cast<IClockSource*>(&manual));
    // The clock keeps the address of a local object, so it has to be released before that object
    // goes away.
    Clock::SetSource(nullptr);
    EXPECT_NE(&Clock::Source(), static_cast<IClockSource*>(&manual));

    // LogTest relies on this default start date in the lines it expects in the log file.
    ManualClockSource fresh;
    EXPECT_EQ(fresh.UtcNowTicks(), DateTime(2020, 1, 1).ticks);
    EXPECT_EQ(fresh.MonotonicSeconds(), 0.0);
}

}  // namespace
