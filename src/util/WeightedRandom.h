#pragma once
// Picks an index with probability proportional to its weight. The weights are shared with the caller, not
// copied: changing an item changes the picks (but not totalValue until SetNewWeights).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Random.h"

class WeightedRandom {
public:
    using Weights = std::shared_ptr<const std::vector<int32_t>>;

    // SetNewWeights(weights), then SetNewRandom(r).
    WeightedRandom(Weights weights, std::shared_ptr<engine::RandomGenerator> r = nullptr);

    // Keeps the array and sets totalValue to the sum of its items (wrapping as 32-bit arithmetic does).
    void SetNewWeights(Weights newWeights);
    // Uses r; a new clock-seeded generator when r is null.
    void SetNewRandom(std::shared_ptr<engine::RandomGenerator> r);

    // x = a draw in [0, totalValue); the first index at which the running x - weight turns negative, or -1
    // when none does (no positive weight). Throws std::out_of_range when totalValue is negative.
    int32_t Next();

    int32_t TotalValue() const { return totalValue; }
    engine::RandomGenerator& Random() { return *_random; }

private:
    std::shared_ptr<engine::RandomGenerator> _random;
    Weights _weights;
    int32_t totalValue = 0;
};
