#include "src/util/MinMaxInt.h"

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"

int32_t MinMaxInt::GetRandom() const {
    return engine::Random::Range(min, max);
}

int32_t MinMaxInt::GetRandomInclusive() const {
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
