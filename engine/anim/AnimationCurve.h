#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

// One key of a float curve. Tangents are slopes (value per unit of time) on each side of the key; an
// infinite tangent on either side of a segment holds the left key's value over it (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    // Carried so content keeps them; evaluation is the unweighted Hermite form.
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;

    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("value", value);
        r.Field("inTangent", inTangent);
        r.Field("outTangent", outTangent);
        r.Field("inWeight", inWeight);
        r.Field("outWeight", outWeight);
    }
};

// What a curve does before its first key and after its last one (content writes the number). Clamp and
// ClampForever both hold the end key's value.
enum class CurveWrapMode { Clamp = 0, Loop = 1, PingPong = 2, ClampForever = 3 };

// A float curve over time: cubic Hermite segments between keys. Plain data so content can fill it; keys
// need not be sorted (evaluation finds the neighbours by time), though AddKey keeps them in order.
struct AnimationCurve {
    std::vector<Keyframe> keys;
    CurveWrapMode preWrapMode = CurveWrapMode::ClampForever;
    CurveWrapMode postWrapMode = CurveWrapMode::ClampForever;

    void Reflect(Reflector& r) {
        r.Field("keys", keys);
        r.Field("preWrapMode", preWrapMode);
        r.Field("postWrapMode", postWrapMode);
    }

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    // 0 for a curve without keys; the key's value everywhere for a single key.
    float Evaluate(float time) const;

    // Inserts in time order and returns the index; a key at a time already present is refused (-1).
    int AddKey(const Keyframe& key);
    // A key with flat tangents.
    int AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return keys; }
    size_t Length() const { return keys.size(); }
    // Earliest and latest key times; 0 when there are no keys.
    float StartTime() const;
    float EndTime() const;

    // A straight line between two points (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-shaped ramp: two keys with flat tangents.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

}  // namespace engine
