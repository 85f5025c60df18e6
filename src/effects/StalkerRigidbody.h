#pragma once
// A follower with a physics body: it reads its position from the body and moves it through the physics
// engine (MovePosition, so it pushes what is in its way), or sets its transform for an instant jump. Its
// step runs once per physics step: the engine steps physics once per frame before the updates, so the
// step runs in Update and the move lands in the next physics step.
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "src/effects/Stalker.h"

class StalkerRigidbody : public Stalker {
    ENGINE_TYPE(StalkerRigidbody, Stalker)
public:
    // The body on its own object when not set.
    engine::Ref<engine::RigidBody> physicsBody;

    engine::Vector3 Position() override;
    void SetPosition(const engine::Vector3& position) override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override {}
    void Reflect(engine::Reflector& r) override;
};
