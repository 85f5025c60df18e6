/*
 * Keeps a body's settings, velocity and pose reachable whether or not it is in a physics world.
 * While `world` is set, reads and writes go to the Bullet body or through PhysicsWorld; otherwise
 * velocities live in the rest fields and the pose in the transform. A setting that does not change
 * is dropped before ApplySettings. Forces, torques and move targets are just collected here for
 * the next step.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(RigidBody)

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // Normally gone from the world when disabled; this covers a body freed some other way.
    if (world) world->OnComponentDestroyed(*this);
}

void RigidBody::ApplySettings() {
    if (world) world->BodySettingsChanged(*this);
}

void RigidBody::SetMass(float m) {
    // Clamped before the comparison, so mass stays positive and a repeated SetMass(0) counts as no
    // change.
    m = std::max(m, 1e-7f);
    if (mass == m) return;
    mass = m;
    ApplySettings();
}

void RigidBody::SetDrag(float d) {
    if (drag == d) return;
    drag = d;
    ApplySettings();
}

void RigidBody::SetAngularDrag(float d) {
    if (angularDrag == d) return;
    angularDrag = d;
    ApplySettings();
}

void RigidBody::SetUseGravity(bool g) {
    if (useGravity == g) return;
    useGravity = g;
    ApplySettings();
}

void RigidBody::SetKinematic(bool k) {
    if (isKinematic == k) return;
    isKinematic = k;
    // A body that stops being kinematic starts at rest, whatever the kinematic motion was.
    ApplySettings();
    if (!k && world) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void RigidBody::SetConstraints(RigidbodyConstraints c) {
    if (constraints == c) return;
    constraints = c;
    ApplySettings();
}

void RigidBody::SetFreezeRotation(bool freeze) {
    // FreezeRotation serves as a bit mask: only its bits are set or cleared, and other constraints
    // survive.
    const int32_t rot = int32_t(RigidbodyConstraints::FreezeRotation);
    SetConstraints(
        RigidbodyConstraints(freeze ? (int32_t(constraints) | rot) : (int32_t(constraints) & ~rot)));
}

Vector3 RigidBody::Velocity() const {
    return world ? FromBt(body->getLinearVelocity()) : restVelocity;
}

void RigidBody::SetVelocity(const Vector3& v) {
    if (world)
        world->SetBodyVelocity(*this, &v, nullptr);
    else
        restVelocity = v;
}

Vector3 RigidBody::AngularVelocity() const {
    return world ? FromBt(body->getAngularVelocity()) : restAngularVelocity;
}

void RigidBody::SetAngularVelocity(const Vector3& w) {
    if (world)
        world->SetBodyVelocity(*this, nullptr, &w);
    else
        restAngularVelocity = w;
}

Vector3 RigidBody::Position() const {
    if (!world) return GetTransform().Position();
    return poseCached ? cachedPosition : FromBt(body->getWorldTransform().getOrigin());
}

void RigidBody::SetPosition(const Vector3& p) {
    if (world)
        world->TeleportBody(*this, &p, nullptr);
    else
        GetTransform().SetPosition(p);
}

Quaternion RigidBody::Rotation() const {
    if (!world) return GetTransform().Rotation();
    return poseCached ? cachedRotation : FromBt(body->getWorldTransform().getRotation());
}

void RigidBody::SetRotation(const Quaternion& q) {
    if (world)
        world->TeleportBody(*this, nullptr, &q);
    else
        GetTransform().SetRotation(q);
}

void RigidBody::MovePosition(const Vector3& position) {
    // A second call before the step replaces the target, whereas AddForce sums its calls.
    movePosition = position;
    hasMovePosition = true;
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    // Surface moves hand in unit quaternions already; only others pay for the square root.
    const float n2 = glm::dot(rotation, rotation);
    // n2 is the squared length: a length of 1.001 gives about 1.002 and is normalised, while
    // rounding noise within 1e-6 passes unchanged.
    moveRotation = std::abs(n2 - 1.0f) > 1e-6f ? Quat::Normalize(rotation) : rotation;
    hasMoveRotation = true;
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            // Scaled by the mass of this moment: 3 at mass 2 adds 6, and a later SetMass does not
            // rescale it.
            pendingForce += force * mass;
            break;
        case ForceMode::Impulse:
            pendingImpulse += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange += force;
            break;
    }
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            // Kept apart from pendingTorque because turning it into a torque takes the body's
            // inertia, not just its mass.
            pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange += torque;
            break;
    }
}

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    // A force along the arm adds no torque; an arm of (1, 0, 0) with force (0, 1, 0) adds (0, 0,
    // 1).
    const Vector3 arm = position - Position();
    AddTorque(glm::cross(arm, force), mode);
}

void RigidBody::AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const Vector3 bodyPosition = Position();
    // The nearest point of the body's colliders, where the push lands.
    Vector3 hit = bodyPosition;
    // Negative means no collider measured yet; with none at all, the body's position serves as the
    // hit point.
    float best = -1;
    for (Collider* c : colliders) {
        const Vector3 p =
            world ? world->SimulatedShape(*c).ClosestPoint(position) : c->ClosestPoint(position);
        const float d = glm::length(p - position);
        if (best < 0 || d < best) {
            best = d;
            hit = p;
        }
    }
    const float distance = best < 0 ? glm::length(bodyPosition - position) : best;
    if (radius > 0 && distance > radius) return;
    // The lowered origin only tilts the direction; range and falloff use the true position.
    const Vector3 origin = position - Vector3(0.0f, upwardsModifier, 0.0f);
    Vector3 direction = Vec::Normalized(hit - origin);
    // Inside a collider the nearest point is the explosion itself, so without an upwards modifier
    // the direction is zero. The body's position then gives it, or straight up when that coincides
    // too.
    if (direction == Vector3(0.0f)) direction = Vec::Normalized(bodyPosition - origin);
    if (direction == Vector3(0.0f)) direction = Vec::Up();
    // At radius 10 and distance 4 the push is 0.6 of the force; radius 0 gives full force at any
    // distance.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    AddForceAtPosition(direction * (explosionForce * falloff), hit, mode);
}

void RigidBody::Sleep() {
    if (!world || isKinematic) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // The world is told before the activation state changes.
    world->BodyFallingAsleep(*this);
    body->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    // Also restarts Bullet's deactivation timer, so the body does not doze off at once.
    if (world && !isKinematic) body->activate(true);
}

bool RigidBody::IsSleeping() const {
    return world && !isKinematic && body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
