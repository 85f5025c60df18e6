#pragma once
// Launch velocities that carry a body from a start point to a target under a constant gravity vector,
// either in a given flight time, at a given launch angle, or at a given launch speed (flatter or higher arc).
#include "engine/math/Math.h"

namespace Trajectory {

// The part of `AtoB` along `gravity` (zero for a gravity too short to have a direction).
engine::Vector3 GetVerticalVector(const engine::Vector3& AtoB, const engine::Vector3& gravity);
// The part of `AtoB` across `gravity`.
engine::Vector3 GetHorizontalVector(const engine::Vector3& AtoB, const engine::Vector3& gravity);

engine::Vector3 HitTargetAtTime(const engine::Vector3& start, const engine::Vector3& target,
                                const engine::Vector3& gravity, float time);
// Zero when the target cannot be reached at that angle (or the angle is straight up or down).
engine::Vector3 HitTargetByAngle(const engine::Vector3& start, const engine::Vector3& target,
                                 const engine::Vector3& gravity, float angleDegrees);
// Out of reach at that speed: a 45-degree launch at it, the farthest it can go.
engine::Vector3 HitTargetBySpeedMin(const engine::Vector3& start, const engine::Vector3& target,
                                    const engine::Vector3& gravity, float speed);
engine::Vector3 HitTargetBySpeedMax(const engine::Vector3& start, const engine::Vector3& target,
                                    const engine::Vector3& gravity, float speed);

}  // namespace Trajectory
