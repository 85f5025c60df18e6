/*
 * Pins the values that the curve helpers return at chosen times. ScaledCurve evaluates its
 * keyframes and multiplies the result by its scale, while MinMaxCurve evaluates two curves at one
 * parameter and draws between the results. The draw test seeds the shared engine::Random first, so
 * a run repeats, and it checks bounds instead of exact values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/Random.h"
#include "src/util/MinMaxCurve.h"
#include "src/util/ScaledCurve.h"

namespace {

TEST(ScaledCurveTest, DefaultFallsFromOneToZeroAndScales) {
    ScaledCurve c;
    EXPECT_FLOAT_EQ(c.scale, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(c.EndTime(), 1);
    c.scale = 4;
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2);
}

TEST(ScaledCurveTest, TwoKeyFormHasFlatTangents) {
    ScaledCurve c(2, 3, 8);
    // Ends the test on a wrong key count, because keys[0] and keys[1] are indexed right after.
    ASSERT_EQ(c.curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(c.curve.keys[0].time, 0);
    EXPECT_FLOAT_EQ(c.curve.keys[1].time, 3);
    for (const auto& k : c.curve.keys) {
        EXPECT_EQ(k.inTangent, 0);
        EXPECT_EQ(k.outTangent, 0);
    }
    EXPECT_FLOAT_EQ(c.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 5);  // flat-tangent Hermite is symmetric about the middle
    EXPECT_FLOAT_EQ(c.Evaluate(3), 8);
    EXPECT_FLOAT_EQ(c.EndTime(), 3);
}

TEST(ScaledCurveTest, EndTimeOfACurveWithoutKeysFails) {
    ScaledCurve c(std::vector<engine::Keyframe>{});
    EXPECT_THROW(c.EndTime(), std::logic_error);
    // The last key of the list, even when the keys are not in time order.
    engine::Keyframe a, b;
    a.time = 5;
    b.time = 2;
    EXPECT_FLOAT_EQ(ScaledCurve(std::vector<engine::Keyframe>{a, b}).EndTime(), 2);
}

TEST(MinMaxCurveTest, DrawsBetweenTheTwoCurvesAtTheParameter) {
    engine::Random::InitState(11);
    MinMaxCurve c;
    c.min = engine::AnimationCurve::Linear(0, 0, 1, 10);
    c.max = engine::AnimationCurve::Linear(0, 1, 1, 20);
    for (int i = 0; i < 500; ++i) {
        // At 0.5 the lower line gives 5 and the upper one 1 + 19 * 0.5 = 10.5.
        float v = c.GetRandom(0.5f);
        ASSERT_GE(v, 5.0f);
        ASSERT_LE(v, 10.5f);
    }
    // Bounds in either order are drawn between.
    std::swap(c.min, c.max);
    for (int i = 0; i < 100; ++i) {
        // At 1 the swapped curves give min 20 and max 10.
        float v = c.GetRandom(1);
        ASSERT_GE(v, 10.0f);
        ASSERT_LE(v, 20.0f);
    }
}

}  // namespace
