/*
 * Scalar maths in layers: Repeat wraps a value, DeltaAngle uses it to find the short way between
 * two angles, and the angle versions of lerp, move and damp build on that difference. Their
 * results are not wrapped back into 0..360. No state is kept here; the velocity of SmoothDamp
 * lives with the caller and must be passed back on the next call.
 */
#include "engine/math/Mathf.h"

#include <climits>

namespace engine::Mathf {

namespace {

int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    // INT_MAX has no exact float, so the test uses 2^31, the first value too large to cast. -2^31
    // is exactly INT_MIN and may still be cast, hence the strict test below.
    if (f >= 2147483648.0f) return INT_MAX;
    if (f < -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

}  // namespace

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// std::nearbyint honours the current rounding mode, which is round-to-nearest-even unless someone changed it.
float Round(float f) {
    return std::nearbyint(f);
}
int RoundToInt(float f) {
    return SaturateToInt(std::nearbyint(f));
}
int FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}
int CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

float Repeat(float t, float length) {
    // floor, unlike truncation, wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp absorbs rounding errors at either end.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of the doubled period back: PingPong(5, 3) gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference 340 becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at the unwrapped goal: from 350 to 10 by 15 moves towards 370 and returns 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // The absolute floor lets two zeros pass the strict comparison, where the relative term is 0.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), EPSILON * 8.0f);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Pade approximation of exp(-omega * dt), accurate for the step sizes of a frame.
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // A far target is replaced by one at most maxChange away, which is what limits the speed;
    // originalTo keeps the real goal for the overshoot test.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the goal.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // Leftover velocity would carry the next call past the goal.
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, POSITIVE_INFINITY, deltaTime);
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Puts the target on the near side of current, so 350 to 10 is damped towards 370 instead of
    // back through 180.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine::Mathf
