/*
 * Draws integers from a generator the caller passes, and makes generators seeded from the clock.
 * Both Next overloads end in one modulo reduction, and an empty range leaves the generator
 * untouched.
 */
#include "src/util/RandomExtensions.h"

#include "engine/platform/Clock.h"

int32_t RandomExtensions::Next(engine::RandomGenerator& random, int32_t maxExclusive) {
    if (maxExclusive < 0) throw std::out_of_range("'maxValue' must be greater than or equal to zero.");
    return Next(random, 0, maxExclusive);
}

int32_t RandomExtensions::Next(engine::RandomGenerator& random, int32_t minInclusive, int32_t maxExclusive) {
    if (minInclusive > maxExclusive) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    // Returns before the draw, since a span of 0 would divide by zero below.
    if (minInclusive == maxExclusive) return minInclusive;
    // The span is taken in 64 bits: [INT32_MIN, INT32_MAX) does not fit an int.
    uint64_t span = static_cast<uint64_t>(int64_t(maxExclusive) - minInclusive);
    // For [-5, 5) the span is 10, so a raw draw of 27 gives -5 + 7 = 2.
    return static_cast<int32_t>(int64_t(minInclusive) + int64_t(random.NextUInt() % span));
}

uint32_t RandomExtensions::ClockSeed() {
    auto ticks = static_cast<uint64_t>(engine::Clock::UtcNowTicks());
    auto mono = static_cast<uint64_t>(engine::Clock::MonotonicSeconds() * 1e9);
    uint64_t mixed = ticks ^ (mono * 0x9E3779B97F4A7C15ull);
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

engine::RandomGenerator RandomExtensions::ClockSeeded() {
    return engine::RandomGenerator(ClockSeed());
}
