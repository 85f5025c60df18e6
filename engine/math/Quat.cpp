/*
 * Builds, takes apart and blends rotations held as quaternions. Degrees are converted to radians
 * on the way into GLM and back on the way out. A quaternion and its negation are the same
 * rotation, so Angle and the interpolations allow for the sign. Degenerate directions, axes and
 * lengths are caught before a division and mostly fall back to the identity.
 */
#include "engine/math/Quat.h"

#include <glm/mat3x3.hpp>

namespace engine::Quat {

namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the full turn added to become
    // 330.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // fmod of a tiny negative can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quaternion Euler(const Vector3& e) {
    const Quaternion qx = glm::angleAxis(e.x * Mathf::DEG2RAD, Vec::Right());
    const Quaternion qy = glm::angleAxis(e.y * Mathf::DEG2RAD, Vec::Up());
    const Quaternion qz = glm::angleAxis(e.z * Mathf::DEG2RAD, Vec::Forward());
    // The rightmost factor acts first: z, then x, then y. EulerAngles reads its matrix elements on
    // the basis of this order, so the two must change together.
    return qy * qx * qz;
}

Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; with M[row][col]: M[1][2] = -sin x, M[0][2]/M[2][2] give y, M[1][0]/M[1][1] give z.
    const glm::mat3 m = glm::mat3_cast(Normalize(q));  // m[col][row]
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sinX = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // The limit is reached about 0.08 degrees from +-90. Beyond it both arguments of each atan2
    // below shrink towards zero and the angles become noise.
    if (std::fabs(sinX) < 0.999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis; put all of it into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Only the combined turn survives: Euler(90, 30, 10) comes back as (90, 20, 0).
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::RAD2DEG), Wrap360(y * Mathf::RAD2DEG), Wrap360(z * Mathf::RAD2DEG)};
}

Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
    const float mag = Vec::Magnitude(axis);
    if (mag < 1e-6f) return Identity();
    return glm::angleAxis(angleDegrees * Mathf::DEG2RAD, axis / mag);
}

void ToAngleAxis(const Quaternion& q, float& angleDegrees, Vector3& axis) {
    const Quaternion n = Normalize(q);
    const float w = Mathf::Clamp(n.w, -1.0f, 1.0f);
    // w is the cosine of half the angle, so the sign of q matters: 90 degrees about y, once
    // negated, reads as 270 degrees about -y.
    angleDegrees = 2.0f * std::acos(w) * Mathf::RAD2DEG;
    const float s = std::sqrt(std::fmax(0.0f, 1.0f - w * w));
    // s is the sine of half the angle, the length of the vector part; near zero there is no axis
    // to recover.
    axis = s < 1e-6f ? Vec::Right() : Vector3(n.x, n.y, n.z) / s;
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Vec::Normalized(from);
    const Vector3 b = Vec::Normalized(to);
    if (Vec::SqrMagnitude(a) == 0.0f || Vec::SqrMagnitude(b) == 0.0f) return Identity();
    const float dot = glm::dot(a, b);
    // For opposite directions both the cross product and 1 + dot vanish, so the half-way
    // quaternion below could not be normalised.
    if (dot < -1.0f + 1e-6f) {
        Vector3 axis = glm::cross(a, Vec::Right());
        // The first cross product vanishes when a lies along x; up is then certain to be off that
        // line.
        if (Vec::SqrMagnitude(axis) < 1e-6f) axis = glm::cross(a, Vec::Up());
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    // Half-way quaternion: (cross, 1 + dot) normalised is the rotation by the angle between a and b.
    const Vector3 c = glm::cross(a, b);
    // From +z to +x, dot is 0 and c is (0, 1, 0), giving 90 degrees about y.
    return glm::normalize(Quaternion(1.0f + dot, c.x, c.y, c.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Vec::Normalized(forward);
    if (Vec::SqrMagnitude(f) == 0.0f) return Identity();
    const Vector3 r = glm::cross(up, f);  // left-handed: right = up x forward
    const float rMag = Vec::Magnitude(r);
    // A zero up vector ends here too, not only one parallel to forward.
    if (rMag < 1e-6f) return FromToRotation(Vec::Forward(), f);
    const Vector3 right = r / rMag;
    // Already unit length, as f and right are perpendicular unit vectors.
    const Vector3 trueUp = glm::cross(f, right);
    glm::mat3 m;
    // The columns are the images of +x, +y and +z under the rotation.
    m[0] = right;
    m[1] = trueUp;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // Expects unit quaternions. The absolute value picks the shorter of the two arcs, and the cap
    // keeps acos in its domain.
    const float dot = std::fmin(std::fabs(glm::dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees count as none, so RotateTowards snaps to its target
    // there.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::RAD2DEG;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // The zero test also guards the division below.
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm::slerp itself negates one end when needed to take the shorter arc.
    return Normalize(glm::slerp(a, b, t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Negating b leaves its rotation unchanged but keeps the blend off the long way round.
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return Normalize(
        Quaternion(Mathf::LerpUnclamped(a.w, target.w, t), Mathf::LerpUnclamped(a.x, target.x, t),
                   Mathf::LerpUnclamped(a.y, target.y, t), Mathf::LerpUnclamped(a.z, target.z, t)));
}

Quaternion Inverse(const Quaternion& q) {
    // Also divides by the squared length, so a non-unit q is still undone by its inverse.
    return glm::inverse(q);
}

Quaternion Normalize(const Quaternion& q) {
    const float len = std::sqrt(glm::dot(q, q));
    if (len < 1e-6f) return Identity();
    return q / len;
}

}  // namespace engine::Quat
