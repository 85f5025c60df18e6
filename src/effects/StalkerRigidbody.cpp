/*
 * Drives a follower through its rigid body. Awake looks for a body on the same object only when
 * none was assigned, Update runs the inherited Move with the frame time, and the position
 * overrides route reading and writing to the body.
 */
#include "src/effects/StalkerRigidbody.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(StalkerRigidbody)

void StalkerRigidbody::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("physicsBody", physicsBody);
}

void StalkerRigidbody::Awake() {
    if (!physicsBody) physicsBody = GetComponent<engine::RigidBody>();
}

engine::Vector3 StalkerRigidbody::Position() {
    if (engine::RigidBody* body = physicsBody.Get()) return body->Position();
    return Stalker::Position();
}

void StalkerRigidbody::SetPosition(const engine::Vector3& position) {
    engine::RigidBody* body = physicsBody.Get();
    // With no body, the gradual movement types write the transform too, matching the fallback in
    // Position.
    if (body && movementType != StalkerMovementType::Instant)
        body->MovePosition(position);
    else
        GetTransform().SetPosition(position);
}

void StalkerRigidbody::Update() {
    Move(engine::Time::DeltaTime());
}
