/*
 * Evaluates keyframe curves and builds simple ones. Evaluate brings a time outside the keys back
 * into their range by the wrap mode, finds the keys on either side and blends them with a cubic
 * Hermite. It scans all keys and so accepts them in any order, while AddKey needs them sorted by
 * time.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounding down keeps the result from going negative: -0.5 with length 2 gives 1.5, where fmod
// would give -0.5.
float Repeat(float t, float length) {
    return t - std::floor(t / length) * length;
}

// Runs up and back over twice the length: with length 2, time 3 gives 1.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent on either side makes a step: the left value holds until the right key's
    // time. The formula below would give NaN or infinity.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are slopes in value per unit of time; the formula works on 0 to 1, so they are
    // scaled by the segment's duration.
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * a.value + (t3 - 2.0f * t2 + t) * m0 + (t3 - t2) * m1 +
           (-2.0f * t3 + 3.0f * t2) * b.value;
}

}  // namespace

float AnimationCurve::StartTime() const {
    if (keys.empty()) return 0.0f;
    return std::min_element(keys.begin(), keys.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; })
        ->time;
}

float AnimationCurve::EndTime() const {
    if (keys.empty()) return 0.0f;
    // The last of equal maxima, so a step at the end reads its final key.
    const Keyframe* last = &keys.front();
    for (const Keyframe& k : keys) {
        if (k.time >= last->time) last = &k;
    }
    return last->time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys.front().value;

    // First and last keys by time; among equal times the earlier entry is first and the later is last.
    const Keyframe* first = &keys.front();
    const Keyframe* last = &keys.front();
    for (const Keyframe& k : keys) {
        if (k.time < first->time) first = &k;
        if (k.time >= last->time) last = &k;
    }
    const float length = last->time - first->time;
    if (time < first->time || time > last->time) {
        const CurveWrapMode mode = time < first->time ? preWrapMode : postWrapMode;
        // Keys that all share one time leave no range to repeat, and Repeat would divide by 0.
        if (length <= 0.0f || mode == CurveWrapMode::Clamp || mode == CurveWrapMode::ClampForever) {
            return time < first->time ? first->value : last->value;
        }
        const float offset = time - first->time;
        // With keys from 1 to 3, time 3.5 becomes 1.5 when looping and 2.5 when ping-ponging.
        time =
            first->time + (mode == CurveWrapMode::Loop ? Repeat(offset, length) : PingPong(offset, length));
    }

    // The segment around time: the latest key at or before it and the earliest key after it.
    const Keyframe* left = nullptr;
    const Keyframe* right = nullptr;
    for (const Keyframe& k : keys) {
        if (k.time <= time) {
            // Among keys of equal time the later entry wins here, while the right side keeps the
            // earlier one. Two keys at one time thus make a jump.
            if (!left || k.time >= left->time) left = &k;
        } else if (!right || k.time < right->time) {
            right = &k;
        }
    }
    if (!left) return first->value;
    if (!right) return left->value;
    return Hermite(*left, *right, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Returns -1 and leaves the curve as it was when a key already has exactly this time.
    if (at != keys.end() && at->time == key.time) return -1;
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    Keyframe k;
    k.time = time;
    k.value = value;
    return AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    // Both facing tangents equal the slope, which makes the Hermite a straight line: from (0, 0)
    // to (2, 10) the slope is 5, and time 1 gives 5.
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, tangent}, Keyframe{timeEnd, valueEnd, tangent, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    return AnimationCurve({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

}  // namespace engine
