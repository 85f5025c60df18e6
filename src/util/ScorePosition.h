#pragma once
// A world position with an amount (a score or coin count shown there).
#include <cstdint>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

struct ScorePosition {
    engine::Vector3 position{0, 0, 0};
    int32_t amount = 0;

    void Reflect(engine::Reflector& r) {
        r.Field("position", position);
        r.Field("amount", amount);
    }
};
