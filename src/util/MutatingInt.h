#pragma once
// An integer that moves at random inside a range by at most mutationStep per step.
#include <cstdint>

#include "engine/core/Reflect.h"
#include "src/util/MinMaxInt.h"

struct MutatingInt {
    MinMaxInt range{1, 1};
    int32_t mutationStep = 1;
    int32_t value = 0;

    MutatingInt() = default;
    MutatingInt(int32_t aMin, int32_t aMax) : range(aMin, aMax) {}
    MutatingInt(int32_t aMin, int32_t aMax, int32_t aMaxStep) : range(aMin, aMax), mutationStep(aMaxStep) {}

    int32_t GetValue() const { return value; }
    explicit operator int32_t() const { return value; }

    // value = clamp(a draw of range (max excluded), value - mutationStep, value + mutationStep).
    int32_t Mutate();

    void Reflect(engine::Reflector& r) {
        r.Field("range", range);
        r.Field("mutationStep", mutationStep);
        r.Field("value", value);
    }
};
