/*
 * Checks when Timer and GameTimer count as running, done and part way through. The Timer tests
 * either set the engine's elapsed time directly, to hit exact instants, or step frames, to show
 * that the time scale applies. GameTimer reads a source the test supplies, so pausing is simply a
 * source that stops growing.
 */
#include <gtest/gtest.h>

#include "src/core/GameTimer.h"
#include "src/core/Timer.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::testing::FrameHarness;

class TimerTest : public ::testing::Test {
protected:
    FrameHarness h;
    // Writes the time without running a frame, so it can also move backwards.
    void SetNow(double seconds) { h.GetEngine().GetTime().elapsed = seconds; }
};

TEST_F(TimerTest, NotStartedAnswersItsNotStartedValue) {
    Timer plain(2);
    EXPECT_FALSE(plain.IsDone());
    EXPECT_FALSE(plain.IsRunning());
    // The second argument is the answer IsDone gives while the timer is not started, both before
    // Start and after Stop.
    Timer autoStart(2, true);
    EXPECT_TRUE(autoStart.IsDone());
    EXPECT_FALSE(autoStart.IsRunning());
    autoStart.Start();
    EXPECT_FALSE(autoStart.IsDone());
    autoStart.Stop();
    EXPECT_TRUE(autoStart.IsDone());
    EXPECT_EQ(autoStart.start, -1);
    EXPECT_EQ(autoStart.end, -1);
    EXPECT_FLOAT_EQ(Timer().duration, 1);
}

TEST_F(TimerTest, ExpiresStrictlyAfterTheEndAndLatches) {
    Timer t(2);
    SetNow(10);
    t.Start();
    EXPECT_TRUE(t.IsRunning());
    struct Step {
        double now;
        bool done;
        float lerp;
    };
    const Step steps[] = {
        {10.0, false, 0.0f},  {11.0, false, 0.5f}, {12.0, false, 1.0f},  // at the end: not yet done
        {12.001, true, 1.0f}, {5.0, true, 0.0f},  // latched, even if the clock goes back
    };
    // The run goes from 10 to 12, so at 11 the lerp is 1 / 2 = 0.5. At 5 the lerp is held at 0
    // while the done state stays latched.
    for (const Step& s : steps) {
        SetNow(s.now);
        EXPECT_EQ(t.IsDone(), s.done) << s.now;
        EXPECT_EQ(static_cast<bool>(t), s.done) << s.now;
        EXPECT_FLOAT_EQ(t.LerpValue(), s.lerp) << s.now;
        EXPECT_FLOAT_EQ(static_cast<float>(t), s.lerp) << s.now;
    }
    EXPECT_TRUE(t.IsRunning());  // stays running after expiry until stopped
    // Start clears the latch and counts from the present time of 5, so the new end is 7.
    t.Start();
    EXPECT_FALSE(t.IsDone());
    SetNow(7.001);
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TimerTest, StartOnceRunsItsOwnLengthAndKeepsTheDuration) {
    Timer t(1);
    SetNow(0);
    t.StartOnce(5);
    SetNow(4);
    EXPECT_FALSE(t.IsDone());
    SetNow(5.01);
    EXPECT_TRUE(t.IsDone());
    EXPECT_FLOAT_EQ(t.duration, 1);
    // Started at 5.01 with the kept duration of 1, it ends at 6.01. Had the one-off length of 5
    // replaced the duration, it would still run at 6.02.
    t.Start();
    SetNow(6.02);
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TimerTest, RunsOnScaledFrameTime) {
    Timer t(0.5f);
    t.Start();
    // 29 frames at 60 per second are 0.483 s, short of 0.5, and two more make 0.517 s.
    h.Step(29);
    EXPECT_FALSE(t.IsDone());
    h.Step(2);
    EXPECT_TRUE(t.IsDone());
    Timer slow(0.5f);
    slow.Start();
    engine::Time::SetTimeScale(0.5f);
    h.Step(40);  // 0.33 s of scaled time
    EXPECT_FALSE(slow.IsDone());
    // 62 frames in total at half speed are 0.517 s of scaled time.
    h.Step(22);
    EXPECT_TRUE(slow.IsDone());
}

TEST_F(TimerTest, ToStringWritesTheRemainingTimeThenExtra) {
    Timer t(5);
    SetNow(0);
    t.StartOnce(2.25f);
    // 2.25 s remain; the half rounds away from zero, giving 2.3. Past the end the value goes
    // negative: 2.25 - 3 = -0.75, shown as -0.8.
    EXPECT_EQ(t.ToString(1, "s"), "2.3s");
    EXPECT_EQ(t.ToString(0, ""), "2");
    EXPECT_EQ(t.ToString(3, " left"), "2.250 left");
    SetNow(3);
    EXPECT_EQ(t.ToString(1, "s"), "-0.8s");
}

TEST(GameTimerTest, RunsOnTheGameTimeAndStopsWhilePaused) {
    float gameTime = 0;
    bool paused = false;
    // The source is static and captures a local by reference, so it has to be removed before this
    // test returns.
    GameTimer::SetGameTimeSource([&] { return gameTime; });
    auto frame = [&](float dt) {
        if (!paused) gameTime += dt;
    };
    GameTimer t(1);
    t.Start();
    frame(0.6f);
    EXPECT_FALSE(t.IsDone());
    paused = true;
    // Fifty seconds of paused frames must add nothing, so the lerp stays at 0.6. The 0.5 after the
    // pause then takes the time to 1.1, past the end.
    for (int i = 0; i < 100; ++i)
        frame(0.5f);
    EXPECT_FALSE(t.IsDone());
    EXPECT_FLOAT_EQ(t.LerpValue(), 0.6f);
    paused = false;
    frame(0.5f);
    EXPECT_TRUE(t.IsDone());

    GameTimer::SetGameTimeSource(nullptr);
    EXPECT_FALSE(GameTimer::HasGameTimeSource());
    EXPECT_EQ(GameTimer::GameTime(), 0);
}

}  // namespace
