/*
 * Checks the integer and float ranges and the percentage type, all of which draw from the shared
 * engine::Random. Integer draws leave out max unless the inclusive form is called, while bounds
 * checks and clamping include both ends. Exact draws are compared by setting the same seed again
 * before each of the two calls, and distributions by collecting many draws. Rounding cases sit on
 * exact halves, where ties go to the even number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "engine/platform/Random.h"
#include "src/util/MinMaxFloat.h"
#include "src/util/MinMaxInt.h"
#include "src/util/Percentage.h"

namespace {

// Seeds the shared generator before each test, so the collected sets and hit counts repeat from
// run to run.
class RangesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(42); }
};

TEST_F(RangesTest, IntRangeDrawExcludesMaxAndInclusiveDrawReachesIt) {
    // plain and inclusive hold the complete sets of values that GetRandom and GetRandomInclusive
    // may return.
    struct Case {
        int32_t min, max;
        std::set<int32_t> plain, inclusive;
    };
    const Case cases[] = {
        {3, 3, {3}, {3}},  {3, 5, {3, 4}, {3, 4, 5}}, {-2, 1, {-2, -1, 0}, {-2, -1, 0, 1}},
        {5, 2, {5}, {5}},  // empty: min, never the swapped range [2, 5)
        {0, -3, {0}, {0}},
    };
    for (const Case& c : cases) {
        MinMaxInt range(c.min, c.max);
        std::set<int32_t> plain, inclusive;
        // The largest set has four values, so 400 draws all but surely show each one; the sets
        // must match exactly, which catches both missing and extra values.
        for (int i = 0; i < 400; ++i) {
            plain.insert(range.GetRandom());
            inclusive.insert(range.GetRandomInclusive());
        }
        EXPECT_EQ(plain, c.plain) << c.min << ".." << c.max;
        EXPECT_EQ(inclusive, c.inclusive) << c.min << ".." << c.max;
    }
}

TEST_F(RangesTest, IntRangeConversionIsADrawFromTheSharedGenerator) {
    MinMaxInt range(0, 1000);
    engine::Random::InitState(7);
    // The conversion makes a new draw each time, so converting the same range twice may give two
    // different numbers.
    int32_t first = static_cast<int32_t>(range);
    engine::Random::InitState(7);
    EXPECT_EQ(range.GetRandom(), first);
}

TEST_F(RangesTest, IntRangeAtTheTopOfTheIntRangeDoesNotOverflow) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    MinMaxInt range(top - 1, top);
    for (int i = 0; i < 50; ++i) {
        int32_t v = range.GetRandomInclusive();
        // max + 1 does not exist in int32_t here, so the inclusive draw can't reach top and gives
        // top - 1 every time.
        EXPECT_TRUE(v == top - 1) << v;
    }
}

TEST_F(RangesTest, IntLerpRoundsTiesToEvenThenClamps) {
    MinMaxInt range(10, 20);
    struct Case {
        float t;
        int32_t expected;
    };
    // The factor itself is not limited: 1.5 gives 10 + 10 * 1.5 = 25, and only the rounded result
    // is clamped to 20.
    const Case cases[] = {
        {0.25f, 12},              // 12.5 -> 12
        {0.75f, 18},              // 17.5 -> 18
        {0.35f, 14},              // 13.5 -> 14
        {0.5f, 15},  {1.5f, 20},  // 25 clamped
        {-1.0f, 10},              // 0 clamped
        {0.0f, 10},  {1.0f, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(range.Lerp(c.t), c.expected) << "t=" << c.t;
    // -5 + 10 * 0.45 = -0.5, and its even neighbour is 0.
    EXPECT_EQ(MinMaxInt(-5, 5).Lerp(0.45f), 0);   // -0.5 -> 0 (even)
    EXPECT_EQ(MinMaxInt(-5, 5).Lerp(0.35f), -2);  // -1.5 -> -2
}

TEST_F(RangesTest, IntClampAndBoundsIncludeBothEnds) {
    MinMaxInt range(3, 5);
    EXPECT_EQ(range.Clamp(2), 3);
    EXPECT_EQ(range.Clamp(6), 5);
    EXPECT_EQ(range.Clamp(4), 4);
    EXPECT_TRUE(range.CheckBounds(3));
    EXPECT_TRUE(range.CheckBounds(5));
    EXPECT_FALSE(range.CheckBounds(6));
    EXPECT_FALSE(range.CheckBounds(2));
}

TEST_F(RangesTest, FloatRangeDrawsIncludeBothEnds) {
    MinMaxFloat range(2, 4);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 2000; ++i) {
        float v = range.GetRandom();
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Each strip of 0.01 is 0.5% of the width, so about 10 of the 2000 draws should land in it.
    EXPECT_LT(lo, 2.01f);
    EXPECT_GT(hi, 3.99f);
    EXPECT_EQ(MinMaxFloat(3, 3).GetRandom(), 3.0f);
    engine::Random::InitState(9);
    float first = static_cast<float>(range);
    engine::Random::InitState(9);
    EXPECT_EQ(range.GetRandom(), first);
}

TEST_F(RangesTest, FloatLerpClampAndInverseLerp) {
    MinMaxFloat range(2, 4);
    EXPECT_FLOAT_EQ(range.Lerp(2), 4);
    EXPECT_FLOAT_EQ(range.Lerp(-1), 2);
    EXPECT_FLOAT_EQ(range.Lerp(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(range.InverseLerp(5), 1);
    EXPECT_FLOAT_EQ(range.InverseLerp(1), 0);
    EXPECT_FLOAT_EQ(range.InverseLerp(3), 0.5f);
    // A range without width would divide 0 by 0, so the result is defined as 0.
    EXPECT_FLOAT_EQ(MinMaxFloat(3, 3).InverseLerp(3), 0);
    EXPECT_FLOAT_EQ(range.Clamp(7), 4);
    EXPECT_FLOAT_EQ(range.Clamp(-7), 2);
    EXPECT_TRUE(range.CheckBounds(4));
    EXPECT_TRUE(range.CheckBounds(2));
    EXPECT_FALSE(range.CheckBounds(4.001f));
}

TEST_F(RangesTest, PercentageConvertsWholePercents) {
    EXPECT_FLOAT_EQ(Percentage().chance, 0.5f);
    Percentage p(25);
    EXPECT_FLOAT_EQ(p.chance, 0.25f);
    EXPECT_EQ(p.Percent(), 25);
    // Percentages above 100 are kept and not clamped.
    p.SetPercent(150);
    EXPECT_FLOAT_EQ(p.chance, 1.5f);
    EXPECT_EQ(Percentage::MaxPercentage, 100);
    p.chance = 0.125f;  // 12.5 -> 12 (ties to even)
    EXPECT_EQ(p.Percent(), 12);
    // 13.5 goes up to 14, the even neighbour, just as 12.5 goes down to 12.
    p.chance = 0.135f;
    EXPECT_EQ(p.Percent(), 14);
}

TEST_F(RangesTest, PercentageRollsAgainstAUnitDraw) {
    Percentage always(100), over(150), never(0), half(50);
    int halfHits = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_TRUE(always.Roll());
        EXPECT_TRUE(over.Roll());
        halfHits += half.Roll() ? 1 : 0;
    }
    // About 1000 hits are expected with a standard deviation near 22, so the limits are more than
    // four deviations away.
    EXPECT_GT(halfHits, 900);
    EXPECT_LT(halfHits, 1100);

    // Chance 0 succeeds only on a draw of exactly 0: compare with the draws themselves.
    engine::Random::InitState(3);
    engine::RandomGenerator copy(3);
    // Each Roll must use exactly one draw to stay level with copy. A hit on a draw equal to the
    // chance shows that the comparison includes equality.
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(never.Roll(), copy.Value() == 0.0f);
}

}  // namespace
