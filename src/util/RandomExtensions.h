#pragma once
// Random picks from collections, and the draws of a caller-owned generator. Each operation names its
// source: the engine's shared generator (engine::Random), or an engine::RandomGenerator the caller passes.
//
// GetRandom takes any forward range held by the caller (a vector, an array, a list, ...) and returns a
// reference to the picked item; a range without random access is walked twice (count, then pick).
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/platform/Random.h"
#include "src/util/RangeTraits.h"

class RandomExtensions {
public:
    // ---- a caller-owned generator ----

    // In [0, maxExclusive); 0 when maxExclusive is 0. Throws std::out_of_range when it is negative.
    static int32_t Next(engine::RandomGenerator& random, int32_t maxExclusive);
    // In [minInclusive, maxExclusive); minInclusive when they are equal. Throws std::out_of_range when
    // minInclusive > maxExclusive.
    static int32_t Next(engine::RandomGenerator& random, int32_t minInclusive, int32_t maxExclusive);
    // A generator seeded from the device clock, for operations that make their own.
    static engine::RandomGenerator ClockSeeded();
    static uint32_t ClockSeed();

    // ---- shuffles (engine::Random) ----

    template <class List>
    static void Shuffle(List& items) {
        Shuffle(items, 0, static_cast<int32_t>(std::size(items)));
    }

    // Shuffles [start, end) in place: for i from end - 1 down to start + 1 a partner j is drawn from the
    // whole range [start, end). When end > 2, a draw of j == i is drawn again, so every such position is
    // swapped with a different one; with end <= 2 the item may stay in place.
    template <class List>
    static void Shuffle(List& items, int32_t start, int32_t end) {
        using std::swap;
        for (int32_t i = end - 1; i > start; --i) {
            int32_t j = engine::Random::Range(start, end);
            while (end > 2 && j == i)
                j = engine::Random::Range(start, end);
            swap(items[static_cast<size_t>(j)], items[static_cast<size_t>(i)]);
        }
    }

    // ---- one item (engine::Random) ----

    // The item at an index drawn in [0, count). Throws std::out_of_range when there is none.
    template <ForwardRange R>
    static decltype(auto) GetRandom(R& items) {
        int32_t id = 0;
        return GetRandom(items, id);
    }
    // The same, handing the drawn index back through id.
    template <ForwardRange R>
    static decltype(auto) GetRandom(R& items, int32_t& id) {
        int32_t count = Count(items);
        if (count == 0)
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        id = engine::Random::Range(0, count);
        return At(items, id);
    }

    // ---- one item (a caller-owned generator: random.Next(0, count)) ----

    template <ForwardRange R>
    static decltype(auto) GetRandom(R& items, engine::RandomGenerator& random) {
        int32_t id = 0;
        return GetRandom(items, id, random);
    }
    template <ForwardRange R>
    static decltype(auto) GetRandom(R& items, int32_t& id, engine::RandomGenerator& random) {
        int32_t count = Count(items);
        if (count == 0)
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        id = Next(random, 0, count);
        return At(items, id);
    }

    // One item chosen uniformly in a single pass (the k-th item replaces the pick when a draw in [0, k)
    // is 0), or the element type's default when the source is empty.
    template <InputRange R>
    static RangeValue<R> GetRandomOrDefault(R&& source) {
        RangeValue<R> pick{};
        int32_t k = 0;
        for (auto&& item : source) {
            ++k;
            if (engine::Random::Range(0, k) == 0) pick = item;
        }
        return pick;
    }

private:
    template <class R>
    static int32_t Count(R& items) {
        return static_cast<int32_t>(std::distance(std::begin(items), std::end(items)));
    }
    template <class R>
    static decltype(auto) At(R& items, int32_t id) {
        auto it = std::begin(items);
        std::advance(it, id);
        return *it;
    }
};
