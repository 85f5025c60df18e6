#pragma once
// A designer curve with a factor applied to every evaluation. The default shape falls in a straight line
// from 1 at time 0 to 0 at time 1.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Reflect.h"

struct ScaledCurve {
    float scale = 1;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 1, 1, 0);

    ScaledCurve() = default;
    explicit ScaledCurve(std::vector<engine::Keyframe> keyframes) : curve(std::move(keyframes)) {}
    // Two keys with flat tangents: (0, firstValue) and (secondTime, secondValue).
    ScaledCurve(float firstValue, float secondTime, float secondValue);

    float Evaluate(float time) const { return curve.Evaluate(time) * scale; }
    // The time of the last key in the list; throws std::logic_error when the curve has no keys.
    float EndTime() const;

    void Reflect(engine::Reflector& r) {
        r.Field("scale", scale);
        r.Field("curve", curve);
    }
};
