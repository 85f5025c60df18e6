#pragma once
// A gravity object carried by a physics body. Writes are physics moves: they take effect at the next
// physics step, so reading Position right after SetPosition still gives the old pose. The body is set up
// for surface movement when the component wakes: no engine gravity, rotation frozen against physics forces
// (it is only turned through this adapter), interpolation on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "src/game/player/IGravityObject.h"

class GravityBody : public engine::Component, public IGravityObject {
    ENGINE_TYPE(GravityBody, engine::Component)
public:
    // The body that carries the object; the one on this object when not set.
    engine::Ref<engine::RigidBody> body;

    engine::Transform& Transform() override { return GetTransform(); }
    engine::Vector3 Position() override;
    void SetPosition(const engine::Vector3& position) override;
    engine::Quaternion Rotation() override;
    void SetRotation(const engine::Quaternion& rotation) override;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("body", body);
    }
    // Derived components that override this call it first.
    void Awake() override;

protected:
    void ConfigureBody();
};
