/*
 * Pins down the scalar math helpers with tables of inputs and expected results: rounding,
 * interpolation, clamping, angles, stepping, comparison and damping. Most tests loop over a local
 * table and name the failing row with SCOPED_TRACE. The damping tests instead simulate many
 * frames, feeding each result and the velocity back into the next call, because what matters there
 * is the whole path and not a single value.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace engine;

namespace {

struct RoundCase {
    float in;
    // Also gives the expected RoundToInt result, through a cast.
    float round;
    int floorToInt;
    int ceilToInt;
};

TEST(MathfRounding, HalvesGoToEvenAndFloorCeilFollowTheirDirection) {
    const RoundCase cases[] = {
        {0.5f, 0.0f, 0, 1},     {1.5f, 2.0f, 1, 2},     {2.5f, 2.0f, 2, 3},  {-0.5f, -0.0f, -1, 0},
        {-1.5f, -2.0f, -2, -1}, {-2.5f, -2.0f, -3, -2}, {0.49f, 0.0f, 0, 1}, {0.51f, 1.0f, 0, 1},
        {3.7f, 4.0f, 3, 4},     {-3.7f, -4.0f, -4, -3}, {7.0f, 7.0f, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Compares by value, so -0.0 equals 0.0 and the sign of a zero result is not checked.
        EXPECT_EQ(Mathf::Round(c.in), c.round);
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.round));
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floorToInt);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceilToInt);
    }
}

TEST(MathfRounding, ToIntSaturatesAndMapsNanToZero) {
    // 1e10 is beyond the range of int, where a plain cast would be undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e10f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::NEGATIVE_INFINITY), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::POSITIVE_INFINITY), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

struct LerpCase {
    float a, b, t, lerp, unclamped;
};

TEST(MathfInterpolation, LerpClampsAndUnclampedExtrapolates) {
    // With t = 2, 10 to 20 stays at 20 when clamped and runs on to 30 when not.
    const LerpCase cases[] = {
        {10, 20, 0.5f, 15, 15},        {10, 20, -1, 10, 0}, {10, 20, 2, 20, 30},
        {20, 10, 0.25f, 17.5f, 17.5f}, {-4, 4, 1, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
}

TEST(MathfInterpolation, InverseLerpIsClampedAndZeroForEqualEnds) {
    struct Case {
        float a, b, v, expected;
    };
    // Reversed ends work too: (12.5 - 20) / (10 - 20) = 0.75. Equal ends would divide by zero, so
    // the result is 0 whatever the value.
    const Case cases[] = {
        {10, 20, 5, 0}, {10, 20, 15, 0.5f}, {10, 20, 25, 1}, {20, 10, 12.5f, 0.75f},
        {5, 5, 5, 0},   {5, 5, 100, 0},     {5, 5, -3, 0},   {0, 1, 0.3f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " @ " << c.v);
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.expected);
    }
}

TEST(MathfInterpolation, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // 0.25 eases to 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
}

TEST(MathfClamp, ClampsFloatsAndInts) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(2.0f, 0.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 4), 4);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 4), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

TEST(MathfAngles, RepeatPingPongAndAngleDifferences) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into 0 up to but not including the length, so 3 in 3 gives 0. PingPong runs up
    // and back down: 370 is 10 past the turn at 360, giving 350.
    const Case cases[] = {
        {370, 360, 10, 350}, {-10, 360, 350, 10}, {3, 3, 0, 3}, {5, 2, 1, 1}, {1, 2, 1, 1}, {4, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }

    struct AngleCase {
        float current, target, delta;
    };
    // Differences end up above -180 and at most 180: 0 to 190 becomes -170, while exactly 180
    // stays positive. Whole turns drop out, so 1080 to 90 is 90.
    const AngleCase angles[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 190, -170}, {1080, 90, 90}};
    for (const auto& c : angles) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    }
    // The result is not wrapped back: 350 + 0.5 * 20 = 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);  // the short way, through 0
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 2.0f), -10.0f);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // When the step covers the remaining 20 degrees, the target itself is returned, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(MathfMoveTowards, StepsByAtMostMaxDeltaAndNeverPasses) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // A negative step moves away from the target, so 0 towards 10 by -1 gives -1.
    const Case cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxDelta);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(MathfSign, ZeroCountsAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfApproximately, ToleranceScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    // A gap of 0.5 passes at a million, while 1e-6 fails next to zero.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
}

TEST(MathfSmoothDamp, ConvergesWithoutOvershootAndStopsAtTheGoal) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is passed by reference and carries the motion from frame to frame, so it
        // must not be reset inside the loop.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);  // approaches monotonically
        previous = value;
    }
    // 300 frames are 5 seconds, many times the smoothing time of 0.3, so value and velocity should
    // both have settled.
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfSmoothDamp, RespectsMaxSpeed) {
    const float maxSpeed = 2.0f;
    const float dt = 1.0f / 60.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = value;
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.3f, maxSpeed, dt);
        // The 1% of slack absorbs float rounding in the difference and the division.
        ASSERT_LE((value - before) / dt, maxSpeed * 1.01f) << "frame " << frame;
    }
    // Two seconds at (almost) full speed: near 4 units, far from the unbounded spring's result.
    EXPECT_GT(value, 3.0f);
    // 120 frames at 2 units per second could cover 4 at most, and speeding up from rest costs some
    // of that.
    EXPECT_LT(value, 4.0f);
}

TEST(MathfSmoothDamp, ZeroDeltaChangesNothingAndAngleTakesTheShortWay) {
    float velocity = 1.5f;
    // With no time elapsed, both the value and the velocity must come back untouched.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 1.5f);

    float angle = 350.0f;
    float angleVelocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame)
        angle =
            Mathf::SmoothDampAngle(angle, 10.0f, angleVelocity, 0.2f, Mathf::POSITIVE_INFINITY, 1.0f / 60.0f);
    EXPECT_NEAR(angle, 370.0f, 1e-3f);  // went up through 360, not down through 180
}

}  // namespace
