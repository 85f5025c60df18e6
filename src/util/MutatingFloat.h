#pragma once
// A value that drifts at random inside a range: by jumps (Mutate) or, once per frame, toward goals drawn
// in the range (MutateOverTime).
#include <limits>

#include "engine/core/Reflect.h"
#include "src/util/MinMaxFloat.h"

struct MutatingFloat {
    MinMaxFloat range{1, 1};
    // How far one step moves toward a fresh draw (a lerp factor).
    float mutation = 1;
    float value = 0;
    // The goal of MutateOverTime; NaN until one is chosen. Run-time state, not designer data.
    float newValue = std::numeric_limits<float>::quiet_NaN();
    // Units per second of MutateOverTime.
    float speed = 1;

    MutatingFloat() = default;
    MutatingFloat(float aMin, float aMax) : range(aMin, aMax) {}
    MutatingFloat(float aMin, float aMax, float aStepFactor) : range(aMin, aMax), mutation(aStepFactor) {}

    float GetValue() const { return value; }
    explicit operator float() const { return value; }

    // value = lerp(value, a draw of range, mutation); returns it.
    float Mutate();
    // newValue = lerp(value, a draw of range, mutation).
    void MutateGoal();
    // Once per frame: picks a new goal when there is none or the last one was reached, then moves value
    // toward it by at most the frame's scaled delta time x speed. Returns value.
    float MutateOverTime();
    // The same with an explicit frame time.
    float MutateOverTime(float deltaTime);
    // MutateGoal and MutateOverTime drawing from a generator of the caller's.
    void MutateGoal(engine::RandomGenerator& from);
    float MutateOverTime(float deltaTime, engine::RandomGenerator& from);

    void Reflect(engine::Reflector& r) {
        r.Field("range", range);
        r.Field("mutation", mutation);
        r.Field("value", value);
        r.Field("speed", speed);
    }
};
