#pragma once
// One step of a timed burst sequence: wait `delay` seconds (below -0.1: no wait at all), then emit `emit`.
#include <cstdint>

#include "engine/core/Reflect.h"

struct DelayedBurst {
    float delay = -1;
    int32_t emit = 1;
    void Reflect(engine::Reflector& r) {
        r.Field("delay", delay);
        r.Field("emit", emit);
    }
};
