#pragma once
// Small value types shared by rigid bodies, colliders and queries. The numeric values are what content
// files write for these fields.
#include <cstdint>

namespace engine {

// How AddForce / AddTorque treat their argument.
enum class ForceMode : int32_t {
    Force = 0,           // mass * distance / time^2, integrated over the step
    Impulse = 1,         // mass * distance / time, applied at once at the next step
    VelocityChange = 2,  // distance / time, ignores the mass
    Acceleration = 5,    // distance / time^2, ignores the mass
};

// Axes frozen against physics; positions and rotations set through the body or its transform still move.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int32_t(a) | int32_t(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (int32_t(set) & int32_t(c)) == int32_t(c);
}

// Kept for content and callers; with one physics step per frame the transform is exact after every step,
// so there is nothing to interpolate between.
enum class RigidbodyInterpolation : int32_t { None = 0, Interpolate = 1, Extrapolate = 2 };

// Whether a query reports trigger colliders: UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
