/*
 * Drives TrustedClock through whole update cycles with a hand-moved device clock and a loopback
 * NTP server. GetTime starts a query, WaitForQuery lets its thread finish, and Update plays the
 * next frame, which takes the result over. Because the fake clocks move only when told to,
 * intervals and resulting times can be checked to the tick. The cases cover a good answer,
 * fallback without network, due refreshes, and shutdown during a query.
 */
#include <gtest/gtest.h>

#include "engine/platform/ManualClockSource.h"
#include "src/time/TrustedClock.h"
#include "tests/time/NtpResponder.h"
#include "tests/time/TestResolvers.h"

namespace {

using namespace std::chrono_literals;

constexpr int64_t SECOND = 10'000'000;
constexpr int64_t DAY = 86'400 * SECOND;
constexpr int64_t TICKS_2024 = 638'396'640'000'000'000;
constexpr int64_t DEVICE_START = 638'500'000'000'000'000;  // somewhere in 2024, away from the server's time

// The device clock starts in 2024, away from the server's time, two hours ahead of UTC in local time.
engine::ManualClockSource MakeDeviceClock() {
    // The monotonic clock starts at 100.25 s; the odd quarter shows whether times are cut to whole
    // seconds.
    return engine::ManualClockSource(engine::DateTime(DEVICE_START, engine::DateTimeKind::Utc),
                                     engine::TimeSpan::FromHours(2), 100.25);
}

// Member order matters: the fake clock source is installed before the clock is built, and since
// destruction runs backwards, the clock is gone before its resolver, the fake source and the
// server.
class TrustedClockTest : public testing::Test {
protected:
    void SetUp() override {
        resolver->SetAddresses(std::vector<IpEndPoint>{server.EndPoint()});
        clock.settings.attemptDelay = 0;
        // One attempt per query, so an offline query fails directly instead of repeating the
        // lookup.
        clock.settings.maxRetry = 1;
        // Records the outcome of each result that is taken over, in order, so tests can check both
        // how many were applied and whether they succeeded.
        clock.onResultApplied = [this](bool success) { applied.push_back(success); };
    }
    // Lets the running query finish without touching the clocks, then runs one frame.
    void FinishQueryAndUpdate() {
        // A failing ASSERT leaves this helper, not the calling test.
        ASSERT_TRUE(clock.WaitForQuery(10s));
        clock.Update();
    }
    // Makes later lookups fail; an answer already applied is untouched.
    void GoOffline() { resolver->SetAddresses(std::nullopt); }

    NtpResponder server;
    engine::ManualClockSource fake = MakeDeviceClock();
    engine::ScopedClockSource useFake{fake};
    std::shared_ptr<FixedResolver> resolver = std::make_shared<FixedResolver>();
    TrustedClock clock{resolver};
    std::vector<bool> applied;
};

TEST_F(TrustedClockTest, BeforeTheFirstResultItReadsTheDeviceClockWithLowConfidence) {
    EXPECT_EQ(clock.Status(), TimeStatus::Uninitialized);
    EXPECT_EQ(clock.UtcNowTicks(), DEVICE_START);
    clock.GetTime();
    EXPECT_EQ(clock.Status(), TimeStatus::Updating);
    // Moves the wall clock while the query runs. With no result applied yet, the readings must
    // still follow the device.
    fake.ShiftWallClock(engine::TimeSpan(5 * SECOND));
    ASSERT_TRUE(clock.WaitForQuery(10s));
    EXPECT_EQ(clock.Status(), TimeStatus::Updating);  // until a frame takes the result over
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    EXPECT_EQ(clock.TimeTicks(), DEVICE_START + 5 * SECOND);
}

TEST_F(TrustedClockTest, AnswerIsAppliedOnTheNextFrameStampedWithItsArrival) {
    clock.GetTime();
    ASSERT_TRUE(clock.WaitForQuery(10s));
    // The monotonic clock goes from 100.25 to 130.25 s between the answer's arrival and its use.
    fake.Advance(30);  // frames came late: the answer is 30 s old when it is applied
    clock.Update();

    EXPECT_EQ(clock.Status(), TimeStatus::Success);
    EXPECT_TRUE(clock.ConfidenceIsHigh());
    EXPECT_EQ(applied, std::vector<bool>{true});
    const int64_t network = clock.LastNetworkTicks();
    EXPECT_GE(network, TICKS_2024 + SECOND / 2);  // the server's 2024-01-01 00:00:00.5 + half the exchange
    EXPECT_LT(network, TICKS_2024 + SECOND);
    // The stamp is the arrival at 100.25 s cut to whole seconds, not the 130 s of the applying
    // frame. The 30 s difference is therefore added to the network time instead of being lost.
    EXPECT_EQ(clock.LastGameTicks(), 100 * SECOND);
    EXPECT_EQ(clock.UtcNowTicks(), network + 30 * SECOND);
    // Local time is UTC plus the device's two-hour offset.
    EXPECT_EQ(clock.NowTicks(), clock.UtcNowTicks() + 2 * 3600 * SECOND);

    // Runs on with the monotonic clock in whole seconds.
    fake.Advance(0.5);  // 130.75
    clock.Update();
    // 130.75 s is still second 130, so the reading does not move; at 131.25 s it steps by one.
    EXPECT_EQ(clock.UtcNowTicks(), network + 30 * SECOND);
    fake.Advance(0.5);  // 131.25
    clock.Update();
    EXPECT_EQ(clock.UtcNowTicks(), network + 31 * SECOND);
}

TEST_F(TrustedClockTest, MovingTheDeviceClockDoesNotMoveTheTrustedTime) {
    clock.GetTime();
    FinishQueryAndUpdate();
    const int64_t before = clock.UtcNowTicks();
    // A day forward, then two days back: neither may show in the trusted time.
    fake.ShiftWallClock(engine::TimeSpan(DAY));
    clock.Update();
    EXPECT_EQ(clock.UtcNowTicks(), before);
    fake.ShiftWallClock(engine::TimeSpan(-2 * DAY));
    // Sets the monotonic clock by itself, so the one second gained can come from nowhere else.
    fake.SetMonotonicSeconds(fake.MonotonicSeconds() + 1);
    clock.Update();
    EXPECT_EQ(clock.UtcNowTicks(), before + SECOND);
}

TEST_F(TrustedClockTest, RefreshesEveryFifteenMinutesAfterAnAnswer) {
    clock.GetTime();
    FinishQueryAndUpdate();
    // From second 100 to second 1000 is exactly 900, and a refresh needs more than the interval;
    // one second later it is due.
    fake.Advance(900);  // exactly the interval: not yet due
    clock.Update();
    EXPECT_FALSE(clock.QueryRunning());
    fake.Advance(1);
    clock.Update();
    EXPECT_TRUE(clock.QueryRunning());
    EXPECT_EQ(clock.Status(), TimeStatus::Updating);
    FinishQueryAndUpdate();
    EXPECT_EQ(server.RequestCount(), 2u);
    // Two entries: the refresh is reported like the first answer.
    EXPECT_EQ(applied, (std::vector<bool>{true, true}));
}

TEST_F(TrustedClockTest, WithoutNetworkItFallsBackAndRetriesEveryMinute) {
    GoOffline();
    clock.GetTime();
    FinishQueryAndUpdate();
    EXPECT_EQ(clock.Status(), TimeStatus::Failed);
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    EXPECT_EQ(applied, std::vector<bool>{false});
    EXPECT_EQ(clock.UtcNowTicks(), DEVICE_START);

    // From then on it runs from the device's value at that moment, not from the device clock.
    fake.ShiftWallClock(engine::TimeSpan(DAY));
    // The same strict limit as with the online interval: 60 s is not yet due, 61 s is.
    fake.SetMonotonicSeconds(fake.MonotonicSeconds() + 60);
    clock.Update();
    EXPECT_EQ(clock.UtcNowTicks(), DEVICE_START + 60 * SECOND);
    EXPECT_FALSE(clock.QueryRunning());
    fake.SetMonotonicSeconds(fake.MonotonicSeconds() + 1);
    clock.Update();
    EXPECT_TRUE(clock.QueryRunning());
    FinishQueryAndUpdate();
    EXPECT_EQ(applied, (std::vector<bool>{false, false}));
    // The second failure does not read the device clock again, which is a day ahead by now; it
    // carries the first fallback value forward by 61 s.
    EXPECT_EQ(clock.UtcNowTicks(), DEVICE_START + 61 * SECOND);
}

TEST_F(TrustedClockTest, AFailedRefreshCarriesTheTimeForward) {
    clock.GetTime();
    FinishQueryAndUpdate();
    // Kept before going offline, as the base for the expected times after the failure.
    const int64_t network = clock.LastNetworkTicks();
    GoOffline();
    fake.Advance(901);
    clock.Update();  // starts the refresh
    FinishQueryAndUpdate();
    EXPECT_EQ(clock.Status(), TimeStatus::Failed);
    EXPECT_FALSE(clock.ConfidenceIsHigh());
    // A failed refresh lowers the confidence but not the time: the earlier answer plus the 901 s
    // that have passed still counts.
    EXPECT_EQ(clock.UtcNowTicks(), network + 901 * SECOND);
    EXPECT_EQ(clock.LastGameTicks(), clock.UnscaledTicks());  // the offline interval counts from here
    fake.Advance(5);
    clock.Update();
    EXPECT_EQ(clock.UtcNowTicks(), network + 906 * SECOND);
}

TEST_F(TrustedClockTest, ANetworkAnswerCorrectsAFallbackTime) {
    GoOffline();
    fake.ShiftWallClock(
        engine::TimeSpan(3 * DAY));  // the player moved the device clock before the game started
    clock.GetTime();
    FinishQueryAndUpdate();
    EXPECT_EQ(clock.UtcNowTicks(), DEVICE_START + 3 * DAY);
    resolver->SetAddresses(std::vector<IpEndPoint>{server.EndPoint()});
    // One second beyond the 60 s offline interval, so the next frame starts a query.
    fake.Advance(61);
    clock.Update();
    FinishQueryAndUpdate();
    EXPECT_EQ(clock.Status(), TimeStatus::Success);
    // The device's starting time lies about 120 days after the server's, and the shift adds three
    // more, so this bound holds only if the answer has replaced the fallback and moved the time
    // back.
    EXPECT_LT(clock.UtcNowTicks(), TICKS_2024 + 2 * SECOND);
}

TEST_F(TrustedClockTest, GetTimeWhileUpdatingStartsNoSecondQuery) {
    // The server stays silent, so the first query is still waiting when GetTime is called again.
    server.SetScript({Behaviour::Silence});
    clock.settings.receiveTimeout = 5.0f;
    clock.GetTime();
    // Makes sure that the request is out; the count of 1 at the end then shows that the repeated
    // calls added none.
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    clock.GetTime();
    clock.GetTime();
    EXPECT_EQ(clock.Status(), TimeStatus::Updating);
    clock.Shutdown();  // cancels the pending 5 s receive
    EXPECT_FALSE(clock.QueryRunning());
    EXPECT_EQ(server.RequestCount(), 1u);
    // After Shutdown, GetTime must not start a query again.
    clock.GetTime();
    EXPECT_FALSE(clock.QueryRunning());
}

TEST_F(TrustedClockTest, FocusTakesOverAFinishedQuery) {
    clock.GetTime();
    ASSERT_TRUE(clock.WaitForQuery(10s));
    // With a finished query waiting, this call applies its result and starts no new one; the next
    // call does that.
    clock.GetTime();  // as on regaining focus
    EXPECT_EQ(clock.Status(), TimeStatus::Success);
    EXPECT_EQ(applied, std::vector<bool>{true});
    clock.GetTime();  // and a new query once none runs
    EXPECT_EQ(clock.Status(), TimeStatus::Updating);
}

TEST(TrustedClockIntervals, ReadAndWriteInWholeSeconds) {
    TrustedClock clock(std::make_shared<FixedResolver>());
    EXPECT_EQ(clock.RefreshInterval(), 900);
    EXPECT_EQ(clock.RefreshIntervalOffline(), 60);
    clock.SetRefreshInterval(30);
    // The interval is stored in ticks: 30 s * 10'000'000.
    EXPECT_EQ(clock.intervalTicks, 300'000'000);
    // 2.5999999 s reads as 2: the getter cuts the fraction off and does not round.
    clock.intervalOfflineTicks = 25'999'999;
    EXPECT_EQ(clock.RefreshIntervalOffline(), 2);
}

TEST(TrustedClockShutdown, DestroyingDuringAPendingReceiveReturns) {
    NtpResponder server({Behaviour::Silence});
    engine::ManualClockSource fake = MakeDeviceClock();
    engine::ScopedClockSource useFake{fake};
    auto resolver = std::make_shared<FixedResolver>();
    resolver->SetAddresses(std::vector<IpEndPoint>{server.EndPoint()});
    auto clock = std::make_unique<TrustedClock>(resolver);
    clock->GetTime();  // default settings: 5 s receive, 7 s between attempts
    // The destructor has to meet a receive in progress, not a query that has yet to send.
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    // Must end the query without waiting out the receive or going on to another attempt, which the
    // single request confirms.
    clock.reset();
    EXPECT_EQ(server.RequestCount(), 1u);
}

}  // namespace
