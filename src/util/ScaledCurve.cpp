/*
 * Builds a curve from two keys and reads the time of a curve's last key, with scale left out of
 * both.
 */
#include "src/util/ScaledCurve.h"

#include <stdexcept>

ScaledCurve::ScaledCurve(float firstValue, float secondTime, float secondValue) {
    engine::Keyframe first;
    first.time = 0;
    first.value = firstValue;
    engine::Keyframe second;
    second.time = secondTime;
    second.value = secondValue;
    curve = engine::AnimationCurve({first, second});
}

float ScaledCurve::EndTime() const {
    // Checked first because back() on an empty vector is undefined behaviour.
    if (curve.keys.empty()) throw std::logic_error("Sequence contains no elements");
    return curve.keys.back().time;
}
