/*
 * Checks RandomGenerator with exact outputs for known seeds and hand-built states, with the
 * boundary rules of its ranges, and with means over thousands of draws. A draw moves the four-word
 * state on, so the order of calls matters: inserting one shifts the results after it. Seeds are
 * fixed, which keeps even the statistical checks repeatable. The last test goes through the static
 * Random functions, whose single generator outlives a test and is therefore reseeded first.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

using namespace engine;

namespace {

// The algorithm is documented in Random.h; these values were computed from that description by an
// independent implementation, so a change here means the sequence changed on every machine.
TEST(RandomGeneratorTest, SeedFortyTwoGivesThePinnedSequence) {
    RandomGenerator r(42);
    EXPECT_EQ(r.GetState(), (RandomGenerator::State{42u, 3107752595u, 1225807616u, 4076950273u}));
    const uint32_t expected[] = {4076870683u, 2922739962u, 1700172395u, 2620808347u, 1864723394u};
    for (uint32_t e : expected)
        EXPECT_EQ(r.NextUInt(), e);

    // A second generator is needed because r has already advanced. Value() divides the low 23 bits
    // of an output by 2^23 - 1: 4076870683 leaves 7195, and 7195 / 8388607 is 0.00085771.
    RandomGenerator v(42);
    EXPECT_FLOAT_EQ(v.Value(), 0.00085771094f);
    EXPECT_FLOAT_EQ(v.Value(), 0.41775446f);
    EXPECT_FLOAT_EQ(v.Value(), 0.67634340f);
}

TEST(RandomGeneratorTest, SameSeedSameSequenceAndStateRoundTrips) {
    RandomGenerator a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        differs |= va != c.NextUInt();
    }
    EXPECT_TRUE(differs);

    // The state is saved after 100 draws, so the replay starts in mid-sequence. It has to repeat
    // Value() and Range() in the same order, because each draw starts from the state the one
    // before it left.
    const RandomGenerator::State saved = a.GetState();
    const float first = a.Value();
    const int second = a.Range(0, 1000);
    a.SetState(saved);
    EXPECT_EQ(a.Value(), first);
    EXPECT_EQ(a.Range(0, 1000), second);

    a.InitState(1234);
    RandomGenerator fresh(1234);
    EXPECT_EQ(a.GetState(), fresh.GetState());
}

TEST(RandomGeneratorTest, AllZeroStateIsReplacedBecauseItWouldStick) {
    RandomGenerator r(5);
    // Seed 5 gives a different state from seed 0, so the match below comes from SetState() putting
    // in the seed-0 state.
    r.SetState({0, 0, 0, 0});
    EXPECT_EQ(r.GetState(), RandomGenerator(0).GetState());
    EXPECT_NE(r.NextUInt(), 0u);
}

TEST(RandomGeneratorTest, IntRangeExcludesTheMaximum) {
    RandomGenerator r(7);
    std::set<int> seen;
    // With five possible values, 2000 draws leave practically no chance of missing one, so the set
    // shows that -2 is reachable as well as that 3 is not.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    // Equal ends form an empty range, and their common value is returned rather than an error; 4
    // to 5 holds only 4.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 5), 4);
    // Swapped ends: the smaller is included, the larger excluded.
    std::set<int> swapped;
    for (int i = 0; i < 500; ++i)
        swapped.insert(r.Range(5, 2));
    EXPECT_EQ(swapped, (std::set<int>{2, 3, 4}));
    // The full int range does not overflow.
    for (int i = 0; i < 100; ++i) {
        // The width here is 4294967295, which fits in uint32_t but not in int.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomGeneratorTest, FloatRangeIncludesBothEnds) {
    // With x = 0 the next output is w ^ (w >> 19): states chosen so its low 23 bits are all clear / all set.
    RandomGenerator r;
    // The 1 in the second word keeps the state from being all zero, which SetState() would
    // replace, while w stays 0. The state is set again before the next check because a draw shifts
    // the words.
    r.SetState({0, 1, 0, 0});
    EXPECT_EQ(r.Range(2.5f, 7.0f), 2.5f);
    r.SetState({0, 1, 0, 0});
    EXPECT_EQ(r.Value(), 0.0f);
    // 0x7FFFF0 >> 19 is 0xF, which fills the four clear low bits: the output is 0x7FFFFF, the
    // largest 23-bit value, and maps to exactly 1.
    r.SetState({0, 0, 0, 0x7FFFF0u});
    EXPECT_EQ(r.Range(2.5f, 7.0f), 7.0f);
    r.SetState({0, 0, 0, 0x7FFFF0u});
    EXPECT_EQ(r.Value(), 1.0f);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    // Reversed ends work as an interpolation too.
    r.SetState({0, 1, 0, 0});
    // A fraction of 0 yields the first argument even when it is the larger one, unlike the integer
    // Range(), which orders its ends.
    EXPECT_EQ(r.Range(7.0f, 2.5f), 7.0f);
}

TEST(RandomGeneratorTest, DistributionsHaveTheExpectedMeansAndShapes) {
    RandomGenerator r(99);
    constexpr int N = 20000;
    double valueSum = 0, rangeSum = 0, intSum = 0;
    for (int i = 0; i < N; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        valueSum += v;
        rangeSum += r.Range(-3.0f, 5.0f);
        intSum += r.Range(0, 10);
    }
    // The expected means are (0 + 1) / 2, (-3 + 5) / 2 and, since 10 is excluded, 45 / 10. The
    // margins are about four to five standard errors at this N.
    EXPECT_NEAR(valueSum / N, 0.5, 0.01);
    EXPECT_NEAR(rangeSum / N, 1.0, 0.08);
    EXPECT_NEAR(intSum / N, 4.5, 0.08);

    Vector3 onSum(0), insideSum(0);
    Vector2 circleSum(0);
    double insideRadius = 0;
    for (int i = 0; i < N; ++i) {
        const Vector3 on = r.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-4f);
        onSum += on;
        const Vector3 in = r.InsideUnitSphere();
        ASSERT_LE(glm::length(in), 1.0f + 1e-5f);
        insideSum += in;
        insideRadius += glm::length(in);
        const Vector2 c = r.InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-5f);
        circleSum += c;
        const Quaternion q = r.Rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-4f);
    }
    // Opposite directions cancel in a uniform distribution, so a mean away from zero on one axis
    // reveals a bias.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(onSum[k] / N, 0.0, 0.02);
        EXPECT_NEAR(insideSum[k] / N, 0.0, 0.02);
    }
    EXPECT_NEAR(circleSum.x / N, 0.0, 0.02);
    EXPECT_NEAR(circleSum.y / N, 0.0, 0.02);
    // Uniform in volume: the mean radius is 3/4 (a radius drawn uniformly would give 1/2).
    EXPECT_NEAR(insideRadius / N, 0.75, 0.01);
}

TEST(RandomGeneratorTest, RotationsCoverAllDirections) {
    RandomGenerator r(3);
    Vector3 forwardSum(0);
    constexpr int N = 5000;
    for (int i = 0; i < N; ++i)
        forwardSum += r.Rotation() * Vector3(0, 0, 1);
    // For 5000 independent uniform directions the mean has a length near 1 / sqrt(5000) = 0.014;
    // directions spread over only one half of the sphere would give about 0.5.
    EXPECT_NEAR(glm::length(forwardSum) / N, 0.0f, 0.04f);
}

TEST(RandomShared, StaticsShareOneReseedableGenerator) {
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), 4076870683u);
    // Shared() continues with the second pinned value; a separate generator seeded alike would
    // repeat the first.
    EXPECT_EQ(Random::Shared().NextUInt(), 2922739962u);
    const auto state = Random::GetState();
    const float a = Random::Value();
    const int b = Random::Range(0, 100);
    const float c = Random::Range(0.0f, 1.0f);
    Random::SetState(state);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), c);
    EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
    EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-5f);
    EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-5f);
    EXPECT_NEAR(glm::length(Random::Rotation()), 1.0f, 1e-4f);
}

}  // namespace
