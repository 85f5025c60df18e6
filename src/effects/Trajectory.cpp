/*
 * Solves the launch problem in a plane. Decompose reduces start, target and gravity to a distance
 * across gravity, a signed height and two unit directions; each solver finds its speeds in those
 * two numbers and turns them back into a vector. Gravity may point in any direction, since no axis
 * is assumed to be up.
 */
#include "src/effects/Trajectory.h"

#include <cmath>
#include <limits>

#include "engine/math/Vec.h"

using engine::Vector3;
namespace Vec = engine::Vec;

namespace Trajectory {

namespace {

// The split of the way to the target into its part across gravity (length x, direction h) and its
// height y, positive against gravity.
struct Split {
    Vector3 h{0.0f};
    // Unit vector along gravity, which is why the solvers subtract it to add upward speed.
    Vector3 g{0.0f};
    float x = 0;
    float y = 0;
    float G = 0;
};

// For gravity (0, -10, 0) and a target at (3, 4, 0) from the start, this gives x = 3, y = 4, h =
// (1, 0, 0), g = (0, -1, 0) and G = 10.
Split Decompose(const Vector3& start, const Vector3& target, const Vector3& gravity) {
    const Vector3 d = target - start;
    const Vector3 vertical = GetVerticalVector(d, gravity);
    const Vector3 horizontal = d - vertical;
    Split s;
    s.x = Vec::Magnitude(horizontal);
    s.h = Vec::Normalized(horizontal);
    s.g = Vec::Normalized(gravity);
    s.G = Vec::Magnitude(gravity);
    const float height = Vec::Magnitude(vertical);
    // Along gravity means below; no height at all counts as above.
    s.y = Vec::Dot(vertical, gravity) > 0 ? -height : height;
    return s;
}

Vector3 BySpeed(const Vector3& start, const Vector3& target, const Vector3& gravity, float speed,
                bool higher) {
    const Split s = Decompose(start, target, gravity);
    const float s2 = speed * speed;
    // The discriminant of the quadratic in the tangent of the launch angle. With G = 10, x = 10, y
    // = 0 and a squared speed of 200 it is 40000 - 10000 = 30000; the smaller root then gives
    // about 15 degrees and the larger about 75.
    const float D = s2 * s2 - s.G * (s.G * s.x * s.x + 2 * s.y * s2);
    if (D < 0) {
        // No real angle exists here. The factor is both sine and cosine of 45 degrees, so the
        // result keeps the length `speed`.
        const float k = speed * 0.70710677f;
        return s.h * k - s.g * k;
    }
    const float root = std::sqrt(D);
    const float angle = std::atan((higher ? s2 + root : s2 - root) / (s.G * s.x));
    return s.h * (speed * std::cos(angle)) - s.g * (speed * std::sin(angle));
}

}  // namespace

Vector3 GetVerticalVector(const Vector3& AtoB, const Vector3& gravity) {
    if (Vec::Magnitude(gravity) < std::numeric_limits<float>::epsilon()) return Vector3(0.0f);
    return Vec::Project(AtoB, gravity);
}

Vector3 GetHorizontalVector(const Vector3& AtoB, const Vector3& gravity) {
    // The double cross product points along the part of `AtoB` across gravity, scaled by gravity's
    // squared length; projecting onto it removes that scale.
    return Vec::Project(AtoB, Vec::Cross(gravity, Vec::Cross(AtoB, gravity)));
}

Vector3 HitTargetAtTime(const Vector3& start, const Vector3& target, const Vector3& gravity, float time) {
    const Split s = Decompose(start, target, gravity);
    // Expects a positive `time`, as both parts are divided by it. For x = 10, y = 0, G = 10 and
    // time 2 it gives 5 across and 10 up: 10 * 2 - 10 * 4 / 2 = 0, level with the target again.
    return s.h * (s.x / time) - s.g * ((s.y + s.G * time * time / 2) / time);
}

Vector3 HitTargetByAngle(const Vector3& start, const Vector3& target, const Vector3& gravity,
                         float angleDegrees) {
    if (angleDegrees == 90 || angleDegrees == -90) return Vector3(0.0f);
    const Split s = Decompose(start, target, gravity);
    const float a = angleDegrees * float(M_PI) / 180.0f;
    const float tanA = std::tan(a);
    // Gravity bends the path below the launch line, so a target above that line is out of reach at
    // any speed. The test also keeps a negative number out of the square root below.
    if (s.y / s.x > tanA) return Vector3(0.0f);
    // For x = 10, y = 0, G = 10 at 45 degrees: sqrt(50) / 0.7071 = 10.
    const float speed = std::sqrt(s.x * s.x * s.G / 2 / (s.x * tanA - s.y)) / std::cos(a);
    return (s.h * std::cos(a) - s.g * std::sin(a)) * speed;
}

Vector3 HitTargetBySpeedMin(const Vector3& start, const Vector3& target, const Vector3& gravity,
                            float speed) {
    return BySpeed(start, target, gravity, speed, false);
}

Vector3 HitTargetBySpeedMax(const Vector3& start, const Vector3& target, const Vector3& gravity,
                            float speed) {
    return BySpeed(start, target, gravity, speed, true);
}

}  // namespace Trajectory
