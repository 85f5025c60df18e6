// Rotation helpers (engine::Quat). Angles are in degrees. Rotate a vector with q * v; compose with a * b
// (b is applied first).
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/math/Vec.h"

namespace engine::Quat {

inline Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation by euler.z degrees about z, then euler.x about x, then euler.y about y
// (Euler(v) == AngleAxis(v.y, up) * AngleAxis(v.x, right) * AngleAxis(v.z, forward)).
Quaternion Euler(const Vector3& eulerDegrees);
Quaternion Euler(float x, float y, float z);
// The Euler angles of q in the same order, each in 0..360. At x = +-90 (gimbal lock) z is reported as 0.
Vector3 EulerAngles(const Quaternion& q);

// Rotation of angleDegrees about axis (need not be unit length; a zero axis gives the identity).
Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
// Angle in 0..360 degrees and unit axis of q (axis (1,0,0) for the identity).
void ToAngleAxis(const Quaternion& q, float& angleDegrees, Vector3& axis);
// Shortest rotation turning direction 'from' onto direction 'to'. Opposite directions turn 180 degrees
// about some axis perpendicular to 'from'; a zero vector gives the identity.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Rotation whose forward (+z) is 'forward' and whose up (+y) is as close to 'up' as possible. A zero
// forward gives the identity; a forward parallel to up gives FromToRotation(+z, forward).
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec::Up());

// Angle in degrees between two rotations (0..180).
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
// Turns from towards to by at most maxDegreesDelta (never past to).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
// Spherical interpolation along the shorter arc; Slerp clamps t to 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation along the shorter arc; t is clamped.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Inverse(const Quaternion& q);
// Unit-length q, or the identity when q is (close to) zero.
Quaternion Normalize(const Quaternion& q);

}  // namespace engine::Quat
