#include "src/util/MinMaxInt.h"

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"

// An empty range (max not above min) gives min without a draw; the shared generator's Range would swap the
// ends instead.
int32_t MinMaxInt::GetRandom() const {
    if (max <= min) return min;
    return engine::Random::Range(min, max);
}

int32_t MinMaxInt::GetRandomInclusive() const {
    if (max < min) return min;
    int32_t upper = max == std::numeric_limits<int32_t>::max() ? max : max + 1;
    return engine::Random::Range(min, upper);
}

int32_t MinMaxInt::Clamp(int32_t v) const {
    return engine::Mathf::Clamp(v, min, max);
}

int32_t MinMaxInt::Lerp(float t) const {
    float fmin = static_cast<float>(min);
    float fmax = static_cast<float>(max);
    // Kept as separate float steps: the rounding of each product is part of the result.
    float a = fmin * t;
    float b = fmax * t;
    float v = fmin - a + b;
    return Clamp(engine::Mathf::RoundToInt(v));
}
