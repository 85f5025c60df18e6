/*
 * Checks shuffling and random picking over several container types. Functions without a generator
 * argument draw from the shared engine::Random, and the others draw from the generator passed in.
 * Exact picks are predicted by a copy with the same seed, which must make the same kind of draw
 * once per call. Where single draws can't be predicted, the tests count outcomes over many rounds
 * and compare them with wide limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <forward_list>
#include <list>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "src/util/RandomExtensions.h"

namespace {

// Puts the shared generator into a known state before each test, so the counted outcomes are the
// same on every run.
class RandomExtensionsTest : public ::testing::Test {
protected:
    // GetRandomIndexesWithTheSharedGenerator seeds its copy with 42 as well, so the two numbers
    // must change together.
    void SetUp() override { engine::Random::InitState(42); }
};

TEST_F(RandomExtensionsTest, ShuffleOfThreeSwapsEveryPositionWithAnotherOne) {
    // Position 2 swaps with 0 or 1, then position 1 with 0 or 2 (a draw of j == i is drawn again), so only
    // these arrangements can come out, [2, 0, 1] by two of the four paths.
    std::map<std::vector<int>, int> seen;
    for (int round = 0; round < 400; ++round) {
        std::vector<int> v{0, 1, 2};
        RandomExtensions::Shuffle(v);
        seen[v]++;
    }
    std::map<std::vector<int>, int> allowed{{{1, 2, 0}, 0}, {{2, 0, 1}, 0}, {{0, 1, 2}, 0}};
    for (auto& [arrangement, count] : seen)
        EXPECT_TRUE(allowed.count(arrangement)) << arrangement[0] << arrangement[1] << arrangement[2];
    // Must come before the seen[...] lookup below, which would add a missing arrangement to the
    // map.
    EXPECT_EQ(seen.size(), 3u);
    // Two of four equally likely paths give about 200 of the 400 rounds, so 150 leaves a wide
    // margin.
    EXPECT_GT(seen[(std::vector<int>{2, 0, 1})], 150);
}

TEST_F(RandomExtensionsTest, ShuffleOfTwoItemsFromZeroMayStay) {
    int stayed = 0, swapped = 0;
    for (int round = 0; round < 200; ++round) {
        std::array<int, 2> a{0, 1};
        RandomExtensions::Shuffle(a);
        (a[0] == 0 ? stayed : swapped)++;
    }
    EXPECT_GT(stayed, 0);
    EXPECT_GT(swapped, 0);
}

TEST_F(RandomExtensionsTest, ShuffleOfARangeTouchesOnlyThatRange) {
    for (int round = 0; round < 100; ++round) {
        std::vector<int> v(10);
        std::iota(v.begin(), v.end(), 0);
        // The start is included and the end is not, so positions 3 to 6 may move.
        RandomExtensions::Shuffle(v, 3, 7);
        for (int i : {0, 1, 2, 7, 8, 9})
            EXPECT_EQ(v[i], i);
        // Sorting removes the random order and shows that no item was lost or doubled.
        std::vector<int> middle(v.begin() + 3, v.begin() + 7);
        std::sort(middle.begin(), middle.end());
        EXPECT_EQ(middle, (std::vector<int>{3, 4, 5, 6}));
    }
    std::vector<int> one{5};
    // A single item has no other position to swap with, so drawing again until j differs would
    // never end; the call has to return without that.
    RandomExtensions::Shuffle(one);
    EXPECT_EQ(one[0], 5);
}

TEST_F(RandomExtensionsTest, GetRandomIndexesWithTheSharedGenerator) {
    std::vector<std::string> v{"a", "b", "c", "d"};
    engine::RandomGenerator copy(42);
    for (int i = 0; i < 50; ++i) {
        // No index is -1, so a call that leaves id unset is noticed.
        int id = -1;
        const std::string& s = RandomExtensions::GetRandom(v, id);
        int expected = copy.Range(0, 4);
        EXPECT_EQ(id, expected);
        // Comparing addresses proves that the result refers to the element itself and is not a
        // copy.
        EXPECT_EQ(&s, &v[expected]);
    }
    // Any forward sequence: walked to the drawn position.
    std::forward_list<int> seq{10, 20, 30};
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i)
        seen[RandomExtensions::GetRandom(seq)]++;
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(RandomExtensionsTest, GetRandomWithACallerGeneratorUsesItsNext) {
    std::list<int> items{7, 8, 9};
    engine::RandomGenerator r(99), copy(99);
    for (int i = 0; i < 30; ++i) {
        int id = -1;
        int v = RandomExtensions::GetRandom(items, id, r);
        // The prediction uses RandomExtensions::Next, not Range as for the shared generator; the
        // two need not map a draw to the same number.
        int expected = RandomExtensions::Next(copy, 0, 3);
        EXPECT_EQ(id, expected);
        EXPECT_EQ(v, 7 + expected);
    }
    // The shared generator is not touched.
    engine::RandomGenerator::State before = engine::Random::GetState();
    RandomExtensions::GetRandom(items, r);
    EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(RandomExtensionsTest, GetRandomOfNothingFails) {
    std::vector<int> empty;
    engine::RandomGenerator r(1);
    EXPECT_THROW(RandomExtensions::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(RandomExtensions::GetRandom(empty, r), std::out_of_range);
    // With nothing to pick, this variant returns the type's default value instead of throwing.
    EXPECT_EQ(RandomExtensions::GetRandomOrDefault(empty), 0);
    EXPECT_EQ(RandomExtensions::GetRandomOrDefault(std::vector<std::string>{}), "");
}

TEST_F(RandomExtensionsTest, SinglePassPickIsUniform) {
    std::vector<int> v{0, 1, 2, 3};
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i)
        counts[RandomExtensions::GetRandomOrDefault(v)]++;
    // Each item expects 1000 of the 4000 picks with a standard deviation of about 27, so a margin
    // of 150 is more than five deviations.
    for (int c : counts) {
        EXPECT_GT(c, 850);
        EXPECT_LT(c, 1150);
    }
    EXPECT_EQ(RandomExtensions::GetRandomOrDefault(std::vector<int>{5}), 5);
}

TEST_F(RandomExtensionsTest, CallerGeneratorNextChecksItsArguments) {
    engine::RandomGenerator r(3);
    // An empty span is allowed and returns its lower bound; only a negative limit or a min above
    // max throws.
    EXPECT_EQ(RandomExtensions::Next(r, 0), 0);
    EXPECT_EQ(RandomExtensions::Next(r, 5, 5), 5);
    EXPECT_THROW(RandomExtensions::Next(r, -1), std::out_of_range);
    EXPECT_THROW(RandomExtensions::Next(r, 4, 3), std::out_of_range);
    for (int i = 0; i < 200; ++i) {
        int v = RandomExtensions::Next(r, -3, 2);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 2);
    }
    // The width of this span is 2^32 - 1, which does not fit in int32_t, so it has to be computed
    // in a wider type.
    int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    for (int i = 0; i < 50; ++i)
        ASSERT_LT(RandomExtensions::Next(r, lo, hi), hi);
}

}  // namespace
