/*
 * Keeps objects on a sphere around the origin: a position is normalised to get the local up, and
 * that direction times radiusInUse is the surface point. Attract does this to the current
 * position, the move operations to the position plus a step, and both can then turn the target
 * upright.
 */
#include "src/game/player/Planet.h"

#include "engine/core/Transform.h"

using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(Planet)

engine::Ref<Planet> Planet::i;

namespace {

// Turns `rotation` so that its up axis `currentUp` points along `up`, by the shortest arc.
Quaternion Upright(const Quaternion& rotation, const Vector3& currentUp, const Vector3& up) {
    // The correction multiplies from the left, so it is applied in world axes on top of the
    // existing rotation.
    return Quat::FromToRotation(currentUp, up) * rotation;
}

}  // namespace

void Planet::Awake() {
    i = this;
    radiusInUse = radius;
}

Vector3 Planet::GetSnappedPosition(const Vector3& gravityUp) {
    return gravityUp * radiusInUse;
}

void Planet::Attract(IGravityObject& target, bool rotate) {
    const Vector3 up = Vec::Normalized(target.Position());
    // With a radius of 50, a target at (0, 80, 0) has up (0, 1, 0) and lands on (0, 50, 0).
    target.SetPosition(GetSnappedPosition(up));
    if (rotate) {
        const Quaternion r = target.Rotation();
        target.SetRotation(Upright(r, r * Vec::Up(), up));
    }
}

void Planet::Attract(engine::Transform& target, bool rotate) {
    const Vector3 up = Vec::Normalized(target.Position());
    target.SetPosition(GetSnappedPosition(up));
    if (rotate) {
        const Quaternion r = target.Rotation();
        target.SetRotation(Upright(r, r * Vec::Up(), up));
    }
}

void Planet::MoveOnPlanetLocal(IGravityObject& target, const Vector3& localMove, bool rotate) {
    MoveOnPlanet(target, target.Transform().TransformDirection(localMove), rotate);
}

void Planet::MoveOnPlanetWorld(IGravityObject& target, const Vector3& worldMove, bool rotate) {
    MoveOnPlanet(target, worldMove, rotate);
}

void Planet::MoveOnPlanet(IGravityObject& target, const Vector3& worldMove, bool rotate) {
    // From (0, 50, 0) a step of (5, 0, 0) gives (5, 50, 0), which is scaled back to about (4.98,
    // 49.75, 0). `up` is kept for the rotation below, because a physics body still reports its old
    // position after SetPosition.
    const Vector3 up = Vec::Normalized(target.Position() + worldMove);
    target.SetPosition(GetSnappedPosition(up));
    if (rotate) target.SetRotation(Upright(target.Rotation(), target.Transform().Up(), up));
}

bool Planet::Raycast(const engine::Ray& ray, float maxDistance, engine::RaycastHit& hit) {
    Planet* planet = i.Get();
    engine::SphereCollider* collider = planet ? planet->sphereCollider.Get() : nullptr;
    return collider && collider->Raycast(ray, hit, maxDistance);
}

void Planet::UpdateSphereCollideRadius() {
    if (engine::SphereCollider* collider = sphereCollider.Get()) collider->SetRadius(radius);
}

Vector3 Planet::RotatePointAroundPivot(const Vector3& point, const Vector3& pivot, const Vector3& angles) {
    return Quat::Euler(angles) * (point - pivot) + pivot;
}
