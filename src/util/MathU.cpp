/*
 * Rounds and blends 64-bit amounts through double, with Saturate as the last step of each
 * conversion back to an integer.
 */
#include "src/util/MathU.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace {

constexpr double TWO_POW_64 = 18446744073709551616.0;
constexpr uint64_t MAX = std::numeric_limits<uint64_t>::max();

// An already integral (or truncated) double into range.
uint64_t Saturate(double d) {
    if (std::isnan(d) || d <= 0) return 0;
    // MAX itself would round up to 2^64 as a double, so the bound is compared as 2^64 with >=.
    if (d >= TWO_POW_64) return MAX;
    return static_cast<uint64_t>(d);
}

}  // namespace

uint64_t MathU::ToULong(double d) {
    // NaN is caught here because Saturate would turn it into 0.
    if (std::isnan(d) || d >= TWO_POW_64) return MAX;
    return Saturate(std::nearbyint(d));
}

uint64_t MathU::Lerp(uint64_t a, uint64_t b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    double td = t;
    // Lerp(10, 20, 0.25) computes 5 + 7.5 = 12.5 and gives 12.
    return Saturate(static_cast<double>(b) * td + (1.0 - td) * static_cast<double>(a));
}

float MathU::InverseLerp(uint64_t min, uint64_t max, uint64_t value) {
    if (value <= min) return 0.0f;
    if (value >= max) return 1.0f;
    return engine::Mathf::InverseLerp(static_cast<float>(min), static_cast<float>(max),
                                      static_cast<float>(value));
}

uint64_t MathU::RoundToInt(float amount) {
    return Saturate(std::nearbyint(static_cast<double>(amount)));
}
