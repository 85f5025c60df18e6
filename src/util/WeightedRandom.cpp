/*
 * Draws an index by subtracting weights from a random number until it falls below zero.
 */
#include "src/util/WeightedRandom.h"

#include "src/util/RandomExtensions.h"

WeightedRandom::WeightedRandom(Weights weights, std::shared_ptr<engine::RandomGenerator> r) {
    SetNewWeights(std::move(weights));
    SetNewRandom(std::move(r));
}

void WeightedRandom::SetNewWeights(Weights newWeights) {
    // Null becomes an empty array, so Next can dereference _weights unchecked.
    _weights = newWeights ? std::move(newWeights) : std::make_shared<const std::vector<int32_t>>();
    uint32_t sum = 0;
    for (int32_t w : *_weights)
        sum += static_cast<uint32_t>(w);
    totalValue = static_cast<int32_t>(sum);
}

void WeightedRandom::SetNewRandom(std::shared_ptr<engine::RandomGenerator> r) {
    _random = r ? std::move(r) : std::make_shared<engine::RandomGenerator>(RandomExtensions::ClockSeed());
}

int32_t WeightedRandom::Next() {
    int64_t x = RandomExtensions::Next(*_random, totalValue);
    const std::vector<int32_t>& weights = *_weights;
    // With weights {2, 0, 3}, a draw of 1 gives index 0; a draw of 2 goes 0, 0, -3 and gives index
    // 2, skipping the zero weight.
    for (size_t i = 0; i < weights.size(); ++i) {
        x -= weights[i];
        if (x < 0) return static_cast<int32_t>(i);
    }
    return -1;
}
