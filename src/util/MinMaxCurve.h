#pragma once
// Lower and upper bound curves over a 0..1 parameter; a draw falls between the two at that parameter.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Reflect.h"

struct MinMaxCurve {
    engine::AnimationCurve min;
    engine::AnimationCurve max;

    // Both curves at lerpMinMax, then a float of the engine's shared generator between the two values,
    // both included.
    float GetRandom(float lerpMinMax) const;

    void Reflect(engine::Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
};
