#pragma once
// A gravity object moved directly through its scene transform (effects, power-ups, anything without a
// physics body).
#include "engine/core/Component.h"
#include "src/game/player/IGravityObject.h"

class GravityTransform : public engine::Component, public IGravityObject {
    ENGINE_TYPE(GravityTransform, engine::Component)
public:
    engine::Transform& Transform() override { return GetTransform(); }
    engine::Vector3 Position() override { return GetTransform().Position(); }
    void SetPosition(const engine::Vector3& position) override { GetTransform().SetPosition(position); }
    engine::Quaternion Rotation() override { return GetTransform().Rotation(); }
    void SetRotation(const engine::Quaternion& rotation) override { GetTransform().SetRotation(rotation); }
};
