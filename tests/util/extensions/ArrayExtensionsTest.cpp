/*
 * Covers helpers that rearrange or resize a vector in place, together with the comparers that feed
 * the range sort. A comparer is built from a key function or a direct comparison and returns a
 * negative, zero or positive number, which SortOL uses to order a half-open range of indices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/util/ArrayExtensions.h"
#include "src/util/LambdaComparer.h"

namespace {

using Slots = std::vector<std::optional<std::string>>;

TEST(ArrayExtensionsTest, FrontSortMovesEntriesForwardStably) {
    struct Case {
        Slots in, out;
        int count;
    };
    const std::nullopt_t _ = std::nullopt;
    const Case cases[] = {
        {{"a", _, "b", _, "c"}, {"a", "b", "c", _, _}, 3},
        {{"a", "b", "c"}, {"a", "b", "c"}, 3},
        {{_}, {_}, 0},
        {{"a"}, {"a"}, 1},
        {{}, {}, 0},
        {{_, _, "x", _, "y", "z"}, {"x", "y", "z", _, _, _}, 3},
        {{_, "a"}, {"a", _}, 1},
    };
    for (const Case& c : cases) {
        // Sorting happens in place, so each row is copied first. The result is the number of
        // filled entries, which is also the index of the first empty slot.
        Slots v = c.in;
        EXPECT_EQ(ArrayExtensions::FrontSort(v), c.count);
        EXPECT_EQ(v, c.out);
    }
    // A unique_ptr can't be copied, so this compiles only if entries are moved; a null pointer
    // counts as empty.
    std::vector<std::unique_ptr<int>> owners;
    owners.push_back(nullptr);
    owners.push_back(std::make_unique<int>(4));
    EXPECT_EQ(ArrayExtensions::FrontSort(owners), 1);
    EXPECT_EQ(*owners[0], 4);
}

TEST(ArrayExtensionsTest, ResizeShrinksFromTheBackAndGrowsInOrder) {
    std::vector<int> v{0, 1, 2, 3, 4};
    std::vector<int> removed;
    int made = 0;
    // Removal runs from the last index down to the new size, so the callback sees 4, 3, 2, and the
    // factory isn't called when shrinking.
    ArrayExtensions::ResizeArrayTo<int>(
        v, 2, [&] { return 100 + made++; }, [&](int& x) { removed.push_back(x); });
    EXPECT_EQ(removed, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(v, (std::vector<int>{0, 1}));

    ArrayExtensions::ResizeArrayTo<int>(v, 4, [&] { return 100 + made++; });
    EXPECT_EQ(v, (std::vector<int>{0, 1, 100, 101}));
    // With no factory the new ints are value-initialised to 0.
    ArrayExtensions::ResizeArrayTo<int>(v, 6);  // new slots stay empty
    EXPECT_EQ(v, (std::vector<int>{0, 1, 100, 101, 0, 0}));
    // The size already matches, so neither callback may run, and made stays at 2 from the earlier
    // growth.
    ArrayExtensions::ResizeArrayTo<int>(
        v, 6, [&] { return made++; }, [&](int&) { ADD_FAILURE(); });
    EXPECT_EQ(made, 2);
}

TEST(ArrayExtensionsTest, SortOLSortsOnlyItsRange) {
    auto byValue = LambdaComparer<int>::From([](int x) { return x; });
    std::vector<int> v{9, 8, 7, 3, 1, 2};
    // Sorting starts at index 2 and runs to the end, so 9 and 8 keep their places.
    ArrayExtensions::SortOL(v, byValue, 2);
    EXPECT_EQ(v, (std::vector<int>{9, 8, 1, 2, 3, 7}));
    // The end index is exclusive: 0 to 2 sorts just the first two entries.
    ArrayExtensions::SortOL(v, byValue, 0, 2);
    EXPECT_EQ(v, (std::vector<int>{8, 9, 1, 2, 3, 7}));
    ArrayExtensions::SortOL(
        v, [](int a, int b) { return b - a; }, 0, 100);  // end beyond length
    EXPECT_EQ(v, (std::vector<int>{9, 8, 7, 3, 2, 1}));
    ArrayExtensions::SortOL(v, byValue, 5, 6);  // one entry: left alone
    EXPECT_EQ(v.back(), 1);
    // An end past the length is cut back, as above, but a start past it throws.
    EXPECT_THROW(ArrayExtensions::SortOL(v, byValue, 9), std::out_of_range);
}

TEST(ArrayExtensionsTest, SwapAndEmptiness) {
    std::vector<int> v{1, 2, 3};
    ArrayExtensions::Swap(v, 0, 2);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    EXPECT_THROW(ArrayExtensions::Swap(v, 0, 3), std::out_of_range);
    // The cast is needed to choose the pointer form, since a bare nullptr has no vector type.
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(ArrayExtensions::IsNullOrEmpty(&v));
}

TEST(LambdaComparerTest, KeyComparersAndTheirReverse) {
    struct Item {
        std::string name;
        int score;
    };
    std::vector<Item> items{{"b", 2}, {"a", 3}, {"c", 1}};
    auto byScore = LambdaComparer<Item>::From([](const Item& i) { return i.score; });
    auto byNameDown = LambdaComparer<Item>::FromReversed([](const Item& i) { return i.name; });
    EXPECT_LT(byScore.Compare(items[2], items[0]), 0);
    EXPECT_GT(byScore.Compare(items[1], items[0]), 0);
    EXPECT_EQ(byScore.Compare(items[0], items[0]), 0);
    // Without a range the whole vector is sorted.
    ArrayExtensions::SortOL(items, byNameDown);
    EXPECT_EQ(items[0].name, "c");
    EXPECT_EQ(items[2].name, "a");
    LambdaComparer<int> direct([](const int& a, const int& b) { return a % 10 - b % 10; });
    // This comparer looks at last digits, so 21 (1) comes before 19 (9).
    EXPECT_LT(direct.Compare(21, 19), 0);
}

}  // namespace
