/*
 * Checks the numeric helpers at the edges of their types and inputs. WeightedRandom is compared
 * draw by draw with a twin generator, RunningStat with means and variances worked out by hand, and
 * MathU with rounding, clamping and saturation cases near the limits of uint64_t. The twin
 * technique needs both generators to start from one seed and to be drawn equally often.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "src/util/MathU.h"
#include "src/util/RandomExtensions.h"
#include "src/util/RunningStat.h"
#include "src/util/WeightedRandom.h"

namespace {

TEST(WeightedRandomTest, EachDrawMapsToTheIndexWhoseWeightCoversIt) {
    auto weights = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 3, 1});
    auto r = std::make_shared<engine::RandomGenerator>(17);
    WeightedRandom w(weights, r);
    EXPECT_EQ(w.TotalValue(), 4);
    // Index 0 has weight 0 and covers no draw, index 1 covers draws 0 to 2, and index 2 covers
    // draw 3.
    const int expectedByDraw[] = {1, 1, 1, 2};
    engine::RandomGenerator copy(17);
    int counts[3] = {};
    for (int i = 0; i < 400; ++i) {
        int draw = RandomExtensions::Next(copy, 4);
        int picked = w.Next();
        // Has to be an ASSERT: a wrong pick such as -1 would index outside counts on the next
        // step.
        ASSERT_EQ(picked, expectedByDraw[draw]) << "draw " << draw;
        counts[picked]++;
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_GT(counts[2], 0);
}

TEST(WeightedRandomTest, HoldsTheCallersWeightsNotACopy) {
    auto weights = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 0});
    WeightedRandom w(weights, std::make_shared<engine::RandomGenerator>(2));
    EXPECT_EQ(w.Next(), 0);
    // The items change the picks at once; the total only with SetNewWeights.
    (*weights)[0] = 0;
    (*weights)[1] = 1;
    // Moving the weight from index 0 to index 1 leaves the sum at 1, so the stored total still
    // fits the new items.
    EXPECT_EQ(w.TotalValue(), 1);
    EXPECT_EQ(w.Next(), 1);
    (*weights)[1] = 5;
    // The stored total stays 1 after the weight becomes 5 until this call sums the list again.
    w.SetNewWeights(weights);
    EXPECT_EQ(w.TotalValue(), 5);
}

TEST(WeightedRandomTest, NoPositiveWeightGivesMinusOneAndANegativeTotalFails) {
    WeightedRandom zeros(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(zeros.Next(), -1);
    WeightedRandom none(nullptr);
    EXPECT_EQ(none.Next(), -1);
    WeightedRandom negative(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2, -5}));
    EXPECT_EQ(negative.TotalValue(), -3);
    // A zero total gives -1, but a negative one throws the same exception type as
    // RandomExtensions::Next does for a negative limit.
    EXPECT_THROW(negative.Next(), std::out_of_range);
}

TEST(RunningStatTest, MeanAndSampleVariance) {
    RunningStat s;
    EXPECT_EQ(s.Mean(), 0);
    EXPECT_EQ(s.Variance(), 0);
    s.Push(3);
    EXPECT_EQ(s.NumDataValues(), 1);
    EXPECT_DOUBLE_EQ(s.Mean(), 3);
    // Sample variance divides by n - 1, which is 0 for a single value, so the result is defined as
    // 0.
    EXPECT_EQ(s.Variance(), 0);
    s.Clear();
    EXPECT_EQ(s.Mean(), 0);
    // The sum is 40 over 8 values, so the mean is 5; the squared deviations add up to 32 and are
    // divided by 7.
    for (double x : {2, 4, 4, 4, 5, 5, 7, 9})
        s.Push(x);
    EXPECT_EQ(s.NumDataValues(), 8);
    EXPECT_DOUBLE_EQ(s.Mean(), 5);
    EXPECT_DOUBLE_EQ(s.Variance(), 32.0 / 7.0);
    EXPECT_DOUBLE_EQ(s.StandardDeviation(), std::sqrt(32.0 / 7.0));
    // After Clear the next values start afresh.
    s.Clear();
    s.Push(10);
    s.Push(12);
    EXPECT_DOUBLE_EQ(s.Mean(), 11);
    EXPECT_DOUBLE_EQ(s.Variance(), 2);
}

TEST(MathUTest, ToULongSaturatesAndRoundsToEven) {
    const uint64_t MAX = std::numeric_limits<uint64_t>::max();
    struct Case {
        double d;
        uint64_t expected;
    };
    // 2^64 is the first value too large for the result, and 2^64 - 2048 is the largest double
    // below it. 2^53 + 1 has no double of its own, so that literal is already 2^53 before the
    // call.
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.4, 0},
        {-3, 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {18446744073709551616.0, MAX},
        {std::numeric_limits<double>::infinity(), MAX},
        {std::numeric_limits<double>::quiet_NaN(), MAX},
        {9007199254740993.0, 9007199254740992ull},
        {18446744073709549568.0, 18446744073709549568ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathU::ToULong(c.d), c.expected) << c.d;
}

TEST(MathUTest, LerpInverseLerpAndRound) {
    EXPECT_EQ(MathU::Lerp(10, 20, 0.5f), 15u);
    EXPECT_EQ(MathU::Lerp(10, 20, -1), 10u);
    EXPECT_EQ(MathU::Lerp(10, 20, 2), 20u);
    // A falling range must work too, although the unsigned difference 10 - 20 would wrap around.
    EXPECT_EQ(MathU::Lerp(20, 10, 0.25f), 17u);  // 17.5 truncated
    // 2^64 - 1 reads as 2^64 in double precision; the result saturates instead of overflowing.
    const uint64_t MAX = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(MathU::Lerp(MAX, MAX, 0.5f), MAX);
    EXPECT_FLOAT_EQ(MathU::InverseLerp(10, 20, 5), 0);
    EXPECT_FLOAT_EQ(MathU::InverseLerp(10, 20, 25), 1);
    EXPECT_FLOAT_EQ(MathU::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(MathU::RoundToInt(2.5f), 2u);
    EXPECT_EQ(MathU::RoundToInt(3.5f), 4u);
    EXPECT_EQ(MathU::RoundToInt(-2.5f), 0u);
    EXPECT_EQ(MathU::RoundToInt(-0.5f), 0u);
    // NaN gives 0 here, while ToULong turns it into the maximum.
    EXPECT_EQ(MathU::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(MathU::RoundToInt(3e19f), std::numeric_limits<uint64_t>::max());
}

}  // namespace
