// Vector helpers (engine::Vec) for Vector2, Vector3 and Vector4. Angles are in degrees.
#pragma once

#include <glm/geometric.hpp>

#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"

namespace engine::Vec {

template <glm::length_t L>
using VecN = glm::vec<L, float, glm::defaultp>;

// Directions of the engine's left-handed frame.
constexpr Vector3 Zero() {
    return {0.0f, 0.0f, 0.0f};
}
constexpr Vector3 One() {
    return {1.0f, 1.0f, 1.0f};
}
constexpr Vector3 Up() {
    return {0.0f, 1.0f, 0.0f};
}
constexpr Vector3 Down() {
    return {0.0f, -1.0f, 0.0f};
}
constexpr Vector3 Right() {
    return {1.0f, 0.0f, 0.0f};
}
constexpr Vector3 Left() {
    return {-1.0f, 0.0f, 0.0f};
}
constexpr Vector3 Forward() {
    return {0.0f, 0.0f, 1.0f};
}
constexpr Vector3 Back() {
    return {0.0f, 0.0f, -1.0f};
}

// Vectors shorter than this normalise to zero.
inline constexpr float NORMALIZE_CUTOFF = 1e-5f;

template <glm::length_t L>
float Dot(const VecN<L>& a, const VecN<L>& b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
template <glm::length_t L>
float SqrMagnitude(const VecN<L>& v) {
    return glm::dot(v, v);
}
template <glm::length_t L>
float Magnitude(const VecN<L>& v) {
    return std::sqrt(glm::dot(v, v));
}
template <glm::length_t L>
float Distance(const VecN<L>& a, const VecN<L>& b) {
    return Magnitude<L>(a - b);
}
template <glm::length_t L>
float SqrDistance(const VecN<L>& a, const VecN<L>& b) {
    return SqrMagnitude<L>(a - b);
}
// The unit vector of v, or zero when v is shorter than NORMALIZE_CUTOFF.
template <glm::length_t L>
VecN<L> Normalized(const VecN<L>& v) {
    const float mag = Magnitude<L>(v);
    return mag > NORMALIZE_CUTOFF ? v / mag : VecN<L>(0.0f);
}
// Component-wise product.
template <glm::length_t L>
VecN<L> Scale(const VecN<L>& a, const VecN<L>& b) {
    return a * b;
}
template <glm::length_t L>
VecN<L> LerpUnclamped(const VecN<L>& a, const VecN<L>& b, float t) {
    return a + (b - a) * t;
}
template <glm::length_t L>
VecN<L> Lerp(const VecN<L>& a, const VecN<L>& b, float t) {
    return LerpUnclamped<L>(a, b, Mathf::Clamp01(t));
}
// Moves current towards target by at most maxDistanceDelta.
template <glm::length_t L>
VecN<L> MoveTowards(const VecN<L>& current, const VecN<L>& target, float maxDistanceDelta) {
    const VecN<L> delta = target - current;
    const float sqrDist = glm::dot(delta, delta);
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}
// v shortened to maxLength when longer.
template <glm::length_t L>
VecN<L> ClampMagnitude(const VecN<L>& v, float maxLength) {
    const float sqr = glm::dot(v, v);
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}
// v projected onto the line of onNormal (zero when onNormal is zero).
template <glm::length_t L>
VecN<L> Project(const VecN<L>& v, const VecN<L>& onNormal) {
    const float sqr = glm::dot(onNormal, onNormal);
    if (sqr < 1e-15f) return VecN<L>(0.0f);
    return onNormal * (glm::dot(v, onNormal) / sqr);
}
// v with its component along planeNormal removed (v itself when the normal is zero).
template <glm::length_t L>
VecN<L> ProjectOnPlane(const VecN<L>& v, const VecN<L>& planeNormal) {
    const float sqr = glm::dot(planeNormal, planeNormal);
    if (sqr < 1e-15f) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}
// inDirection mirrored off the plane with the given (unit) normal.
template <glm::length_t L>
VecN<L> Reflect(const VecN<L>& inDirection, const VecN<L>& inNormal) {
    return inDirection - 2.0f * glm::dot(inNormal, inDirection) * inNormal;
}

// Unsigned angle between two directions in degrees (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
float Angle(const Vector2& from, const Vector2& to);
// Angle from 'from' to 'to', positive when the turn is clockwise looking along axis (the engine's
// left-handed sense: SignedAngle(forward, right, up) is +90).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// 2D: positive when the turn from 'from' to 'to' is counter-clockwise (x right, y up).
float SignedAngle(const Vector2& from, const Vector2& to);

// Turns current towards target by at most maxDegreesDelta and moves its length towards the target's
// length by at most maxMagnitudeDelta (0 keeps the current length).
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                      float maxMagnitudeDelta = 0.0f);

// Spherical interpolation of direction and length; t is clamped.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

// Critically damped spring towards target (see Mathf::SmoothDamp); maxSpeed caps the speed.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime);
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);

}  // namespace engine::Vec
