/*
 * Derives a whole percent and a random yes/no from the one stored chance.
 */
#include "src/util/Percentage.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"

int32_t Percentage::Percent() const {
    return engine::Mathf::RoundToInt(chance * 100.0f);
}

bool Percentage::Roll() const {
    return engine::Random::Value() <= chance;
}
