#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "src/util/FPSCounter.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::testing::FrameHarness;
using Performance::FPSCounter;

class FPSCounterTest : public ::testing::Test {
protected:
    FrameHarness h;
    // One frame, then one sample.
    float Frame(FPSCounter& c, float dt = engine::testing::FRAME) {
        h.Step(1, dt);
        c.Update();
        return c.FrameRate();
    }
};

TEST_F(FPSCounterTest, GroupedModeFillsItsRingOfTwenty) {
    FPSCounter c;
    EXPECT_EQ(c.fpsSamples.size(), 20u);
    EXPECT_EQ(Frame(c), 3);  // (60 + 19 x 0.001) / 20, truncated
    for (int i = 2; i < 20; ++i)
        EXPECT_LT(Frame(c), 60) << i;
    EXPECT_EQ(Frame(c), 60);  // the twentieth sample
    EXPECT_EQ(Frame(c), 60);
    EXPECT_EQ(c.sampleIndex, 1);
}

// Frame times set by the test, exact and unclamped (the engine clamps a frame to 1/3 s and its clock
// rounds frame times to ticks, which would move the ties).
class SetFrameTimeCounter : public FPSCounter {
public:
    using FPSCounter::FPSCounter;
    float frameTime = 0;
    float Sample(float dt) {
        frameTime = dt;
        Update();
        return FrameRate();
    }

protected:
    float FrameTime() const override { return frameTime; }
};

TEST_F(FPSCounterTest, SamplesRoundToEvenAndAveragesTruncate) {
    SetFrameTimeCounter c(2);
    c.Sample(1 / 30.0f);
    EXPECT_EQ(c.Sample(1 / 45.0f), 37);  // (30 + 45) / 2 = 37.5, truncated
    c.forceIntResult = false;
    c.Reset();
    c.Sample(0.4f);   // 2.5 frames per second, unrounded now
    c.Sample(0.25f);  // 4
    EXPECT_FLOAT_EQ(c.FrameRate(), 3.25f);
    c.forceIntResult = true;
    c.SetGroupSampling(false);
    EXPECT_TRUE(c.fpsSamples.empty());
    const struct {
        float frameTime, expected;
    } ties[] = {{0.4f, 2}, {1 / 1.5f, 2}, {1 / 4.5f, 4}, {1 / 5.5f, 6}, {1 / 60.4f, 60}, {0, 0}};
    for (const auto& t : ties)  // (a frame time of zero reads as 0 frames per second)
        EXPECT_EQ(c.Sample(t.frameTime), t.expected) << t.frameTime;
}

TEST_F(FPSCounterTest, SingleModeAndGroupingSwitches) {
    FPSCounter single(0);
    EXPECT_FALSE(single.groupSampling);
    EXPECT_EQ(Frame(single), 60);
    single.SetGroupSampling(true);  // still no samples to group
    EXPECT_FALSE(single.groupSampling);
    single.SetSampleCountSize(4);
    EXPECT_FALSE(single.groupSampling);
    single.SetGroupSampling(true);
    EXPECT_TRUE(single.groupSampling);
    EXPECT_EQ(single.fpsSamples.size(), 4u);

    FPSCounter shrinking(10);
    for (int i = 0; i < 7; ++i)
        Frame(shrinking);
    EXPECT_EQ(shrinking.sampleIndex, 7);
    shrinking.SetSampleCountSize(5);  // the index would point past the new ring
    EXPECT_EQ(shrinking.fpsSamples.size(), 5u);
    EXPECT_LT(shrinking.sampleIndex, 5);
    Frame(shrinking);
}

TEST_F(FPSCounterTest, MeasuresRealFramesWhileTheGameIsPaused) {
    FPSCounter c(0);
    engine::Time::SetTimeScale(0);
    EXPECT_EQ(Frame(c), 60);
}

TEST_F(FPSCounterTest, SmoothedFrameTimeFollowsChangesGradually) {
    FPSCounter c(0);
    c.smoothed = true;
    c.Reset();
    EXPECT_EQ(Frame(c), 60);
    EXPECT_EQ(Frame(c), 60);
    float after = Frame(c, 1 / 30.0f);
    EXPECT_GT(after, 30);
    EXPECT_LT(after, 60);
}

TEST_F(FPSCounterTest, SystemTickModeCountsFramesPerFullSecond) {
    FPSCounter c(0);
    c.SetUseSystemTick(true);
    for (int i = 1; i < 60; ++i)
        ASSERT_EQ(Frame(c), 0) << i;  // the first second
    EXPECT_EQ(Frame(c), 59);          // the frames counted since the window opened at tick 0
    for (int i = 61; i < 120; ++i)
        ASSERT_EQ(Frame(c), 59) << i;
    EXPECT_EQ(Frame(c), 60);
}

}  // namespace
