/*
 * Forwards shape edits to the physics world while the collider is in one, and answers geometric
 * queries without it. Bounds, ClosestPoint and Raycast each rebuild the shape through WorldShape,
 * which places the subclass's LocalShape at the transform's position and rotation.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

ENGINE_REGISTER_TYPE(Collider)

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone from the world when disabled; this covers a collider freed some other way.
    if (world) world->OnComponentDestroyed(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
    if (center == c) return;
    center = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world) world->ColliderShapeChanged(*this);
}

RigidBody* Collider::AttachedRigidbody() const {
    // In a world the stored body is the answer, even when null; the parent search serves only
    // colliders outside one.
    if (world) return body;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (auto& c : t->GetGameObject().Components())
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

ShapeGeometry Collider::WorldShape() const {
    const Transform& t = GetTransform();
    return LocalShape(t.LossyScale()).InFrame(t.Position(), t.Rotation());
}

engine::Bounds Collider::Bounds() const {
    return WorldShape().GetBounds();
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return WorldShape().ClosestPoint(position);
}

bool Collider::Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The negated comparison also rejects a NaN maxDistance.
    if (ray.direction == Vector3(0.0f) || !(maxDistance > 0)) return false;
    float distance;
    Vector3 normal;
    // The cap keeps the cast length finite when maxDistance is infinite.
    if (!WorldShape().Cast(ray.origin, ray.direction, 0, std::min(maxDistance, 1e6f), distance, normal))
        return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = AttachedRigidbody();
    // For a collider on a child of its body, this is the body's transform, while hit.collider
    // still names the child's collider.
    hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : &GetTransform();
    return true;
}

}  // namespace engine
