/*
 * Follows values that drift at random inside a range, in a float and an integer form. Mutate makes
 * one jump per call, while MutateOverTime keeps a goal in newValue between calls and walks to it
 * at the given speed. The tests seed the shared generator first, and exact results come either
 * from a second generator with the same seed or from ranges that leave one possible draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Random.h"
#include "src/util/MutatingFloat.h"
#include "src/util/MutatingInt.h"

namespace {

TEST(MutatingFloatTest, DefaultsAndConstructors) {
    MutatingFloat d;
    EXPECT_FLOAT_EQ(d.range.min, 1);
    EXPECT_FLOAT_EQ(d.range.max, 1);
    EXPECT_FLOAT_EQ(d.mutation, 1);
    EXPECT_FLOAT_EQ(d.speed, 1);
    // NaN is unequal even to itself, so an equality check could not be used here.
    EXPECT_TRUE(std::isnan(d.newValue));
    MutatingFloat m(2, 6, 0.5f);
    EXPECT_FLOAT_EQ(m.range.min, 2);
    EXPECT_FLOAT_EQ(m.range.max, 6);
    EXPECT_FLOAT_EQ(m.mutation, 0.5f);
    // The value starts at 0 even though the range is 2 to 6.
    EXPECT_FLOAT_EQ(static_cast<float>(m), 0);
}

TEST(MutatingFloatTest, MutateMovesByTheLerpFactorTowardADraw) {
    MutatingFloat m(2, 6, 0.5f);
    engine::RandomGenerator copy(5);
    engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) {
        float before = m.value;
        // Must be the only draw per round and use the same bounds as m, or the two generators fall
        // out of step.
        float draw = copy.Range(2.0f, 6.0f);
        EXPECT_FLOAT_EQ(m.Mutate(), before + (draw - before) * 0.5f);
        EXPECT_FLOAT_EQ(m.GetValue(), m.value);
    }
}

TEST(MutatingFloatTest, MutateOverTimeWalksToEachGoalThenPicksAnother) {
    engine::Random::InitState(8);
    MutatingFloat m(10, 10);  // every goal is 10
    m.speed = 4;
    // 4 per second for 0.5 seconds moves 0 to 2; one more second gives 6, and the last call's 20
    // is cut to the 4 that remain.
    EXPECT_FLOAT_EQ(m.MutateOverTime(0.5f), 2);  // first call picks the goal
    EXPECT_FLOAT_EQ(m.newValue, 10);
    EXPECT_FLOAT_EQ(m.MutateOverTime(1.0f), 6);
    EXPECT_FLOAT_EQ(m.MutateOverTime(5.0f), 10);  // lands exactly on the goal
    // Reached: the next call picks a new goal from the current value.
    m.range = MinMaxFloat(0, 0);
    m.mutation = 0.5f;
    // The goal lies halfway from 10 to the draw 0, so it is 5, and the step is 4 * 0.25 = 1.
    EXPECT_FLOAT_EQ(m.MutateOverTime(0.25f), 9);
    EXPECT_FLOAT_EQ(m.newValue, 5);
}

TEST(MutatingIntTest, MutateStaysWithinOneStepAndTheRange) {
    engine::Random::InitState(21);
    MutatingInt m(0, 100, 3);
    m.value = 50;
    for (int i = 0; i < 300; ++i) {
        int before = m.value;
        int v = m.Mutate();
        ASSERT_LE(std::abs(v - before), 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100 + 3);
    }
    MutatingInt d;
    EXPECT_EQ(d.range.min, 1);
    EXPECT_EQ(d.range.max, 1);
    EXPECT_EQ(d.mutationStep, 1);
    // Range 1..1 always draws 1; from 5 one step goes to 4.
    d.value = 5;
    EXPECT_EQ(d.Mutate(), 4);
    EXPECT_EQ(static_cast<int32_t>(d), 4);
}

TEST(MutatingIntTest, ExtremeValuesDoNotOverflow) {
    MutatingInt m(0, 1, std::numeric_limits<int32_t>::max());
    m.value = std::numeric_limits<int32_t>::max();
    // A full step down gives max - max = 0, whereas value plus step would not fit in int32_t.
    EXPECT_EQ(m.Mutate(), 0);
}

}  // namespace
