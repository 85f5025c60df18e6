/*
 * Vector versions of angle, turning and damping. Turning and spherical interpolation split a
 * vector into direction and length, treat each separately and multiply them again, so a turn does
 * not shorten the vector. Vectors too short to have a direction are moved or blended in a straight
 * line instead. The damping overloads share one template, whose velocity is state the caller keeps
 * between calls.
 */
#include "engine/math/Vec.h"

namespace engine::Vec {

namespace {

// Any unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
    Vector3 axis = glm::cross(n, Right());
    // Right is useless when n lies along x, since the cross product is then close to zero; up is
    // perpendicular to that line.
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(n, Up());
    return glm::normalize(axis);
}

float MoveLength(float current, float target, float maxDelta) {
    // Stops at target from either side: from 5 to 2 by 1 gives 4, by 10 gives 2.
    if (current > target) return std::fmax(current - maxDelta, target);
    return std::fmin(current + maxDelta, target);
}

template <glm::length_t L>
VecN<L> SmoothDampN(const VecN<L>& current, VecN<L> target, VecN<L>& currentVelocity, float smoothTime,
                    float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns early.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps the division below away from zero, and an infinite maxSpeed from being multiplied by
    // zero.
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // The same approximation of exp(-x) as in the scalar Mathf::SmoothDamp.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const VecN<L> originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    VecN<L> change = current - target;
    const float sqrMag = glm::dot(change, change);
    // Caps the length rather than each component, which keeps the direction: (30, 40, 0) with
    // maxChange 5 becomes (3, 4, 0). A zero change never gets to the division.
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    target = current - change;
    const VecN<L> temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    VecN<L> output = target + (change + temp) * exp;
    // A positive dot product means output lies beyond the goal as seen from current; the shortened
    // target must not be used for this test.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = VecN<L>(0.0f);
    }
    return output;
}

}  // namespace

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can take the cosine of parallel vectors slightly past 1, where acos returns NaN.
    const float dot = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::RAD2DEG;
}

float Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    const float dot = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::RAD2DEG;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // With up as the axis, +z to +x gives +90 and the reverse -90. A zero dot product, as for
    // exactly opposite vectors, counts as positive.
    return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign is that of the 2D cross product: (1, 0) to (0, 1) is +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                      float maxMagnitudeDelta) {
    const float currentMag = Magnitude(current);
    const float targetMag = Magnitude(target);
    if (currentMag <= NORMALIZE_CUTOFF || targetMag <= NORMALIZE_CUTOFF)
        return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 currentDir = current / currentMag;
    const Vector3 targetDir = target / targetMag;
    const float dot = glm::dot(currentDir, targetDir);
    const float newMag = MoveLength(currentMag, targetMag, maxMagnitudeDelta);
    // Nearly parallel directions have a cross product too short to normalise into an axis.
    if (dot > 1.0f - 1e-6f) return targetDir * newMag;
    const Vector3 axis = dot < -1.0f + 1e-6f ? AnyPerpendicular(currentDir)
                                             : glm::normalize(glm::cross(currentDir, targetDir));
    const float angle = std::acos(Mathf::Clamp(dot, -1.0f, 1.0f));
    // Only the upper end is limited, so a negative maxDegreesDelta turns away from the target.
    const float step = std::fmin(maxDegreesDelta * Mathf::DEG2RAD, angle);
    // From (0, 0, 2) towards (4, 0, 0) by 30 degrees and 1 unit, the length becomes 3 and the
    // result is about (1.5, 0, 2.6).
    return glm::normalize(glm::angleAxis(step, axis) * currentDir) * newMag;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float aMag = Magnitude(a);
    const float bMag = Magnitude(b);
    if (aMag <= NORMALIZE_CUTOFF || bMag <= NORMALIZE_CUTOFF) return Lerp(a, b, t);
    const Vector3 aDir = a / aMag;
    const Vector3 bDir = b / bMag;
    const float dot = Mathf::Clamp(glm::dot(aDir, bDir), -1.0f, 1.0f);
    // Length changes linearly while the direction turns: halfway from (0, 0, 2) to (4, 0, 0) is 45
    // degrees round with length 3.
    const float length = Mathf::LerpUnclamped(aMag, bMag, t);
    // With almost no angle between them there is no stable axis, and a straight blend is
    // practically the same arc.
    if (dot > 1.0f - 1e-6f) return Normalized(Lerp(aDir, bDir, t)) * length;
    const Vector3 axis =
        dot < -1.0f + 1e-6f ? AnyPerpendicular(aDir) : glm::normalize(glm::cross(aDir, bDir));
    return glm::angleAxis(std::acos(dot) * t, axis) * aDir * length;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    return SmoothDampN<3>(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime) {
    // An infinite speed makes the length limit infinite, so the distance is never cut.
    return SmoothDampN<3>(current, target, currentVelocity, smoothTime, Mathf::POSITIVE_INFINITY, deltaTime);
}

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    return SmoothDampN<2>(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine::Vec
