/*
 * Moves a gravity object through its RigidBody, or through its transform when there is none. Awake
 * finds and sets up the body; each accessor then tests the reference again, so reads and writes
 * choose the same carrier.
 */
#include "src/game/player/GravityBody.h"

#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(GravityBody)

void GravityBody::Awake() {
    ConfigureBody();
}

void GravityBody::ConfigureBody() {
    // A body assigned beforehand is kept; the search on this object is only the fallback.
    if (!body) body = GetComponent<engine::RigidBody>();
    engine::RigidBody* rb = body.Get();
    if (!rb) {
        // Still usable: without a body the adapter moves the transform directly.
        DevLog::LogError(this, "Planet", GetGameObject().GetName() + ": GravityBody has no RigidBody");
        return;
    }
    // The planet's operations place the body on the surface, so engine gravity would only pull
    // against them.
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
}

engine::Vector3 GravityBody::Position() {
    engine::RigidBody* rb = body.Get();
    return rb ? rb->Position() : GetTransform().Position();
}

void GravityBody::SetPosition(const engine::Vector3& position) {
    if (engine::RigidBody* rb = body.Get())
        rb->MovePosition(position);
    else
        GetTransform().SetPosition(position);
}

engine::Quaternion GravityBody::Rotation() {
    engine::RigidBody* rb = body.Get();
    return rb ? rb->Rotation() : GetTransform().Rotation();
}

void GravityBody::SetRotation(const engine::Quaternion& rotation) {
    if (engine::RigidBody* rb = body.Get())
        rb->MoveRotation(rotation);
    else
        GetTransform().SetRotation(rotation);
}
