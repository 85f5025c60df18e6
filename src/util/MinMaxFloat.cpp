/*
 * Passes the range's ends to the engine's random and math helpers. The draw without an argument
 * goes through the overload that takes a generator, handing it the shared one.
 */
#include "src/util/MinMaxFloat.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"

float MinMaxFloat::GetRandom() const {
    return GetRandom(engine::Random::Shared());
}

float MinMaxFloat::GetRandom(engine::RandomGenerator& from) const {
    return from.Range(min, max);
}

float MinMaxFloat::Clamp(float v) const {
    return engine::Mathf::Clamp(v, min, max);
}

float MinMaxFloat::Lerp(float t) const {
    return engine::Mathf::Lerp(min, max, t);
}

float MinMaxFloat::InverseLerp(float t) const {
    return engine::Mathf::InverseLerp(min, max, t);
}
