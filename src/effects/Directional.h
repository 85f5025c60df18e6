#pragma once
// The four grid directions and their turns; `Invalid` marks no direction.
#include "engine/math/Math.h"

enum class Direction { Left = 0, Up = 1, Right = 2, Down = 3, Invalid = 4 };

namespace Directional {

Direction GetOpposite(Direction d);
Direction ClockWise(Direction d);
Direction CounterClockWise(Direction d);
Direction ClockWise(Direction d, bool counter);
engine::Vector3 ToVector(Direction d);

}  // namespace Directional

namespace Distance {

inline bool IsInSqrRange(const engine::Vector3& a, const engine::Vector3& b, float sqrRange) {
    const engine::Vector3 d = a - b;
    return sqrRange >= d.x * d.x + d.y * d.y + d.z * d.z;
}
inline bool IsInRange(const engine::Vector3& a, const engine::Vector3& b, float range) {
    return IsInSqrRange(a, b, range * range);
}

}  // namespace Distance
