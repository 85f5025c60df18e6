#pragma once
// An enemy that does not move by itself (turrets and their weak points): position and rotation are its
// transform's, read and written directly.
#include "src/game/enemies/BaseEnemy.h"

class BaseStaticEnemy : public BaseEnemy {
    ENGINE_TYPE(BaseStaticEnemy, BaseEnemy)
public:
    engine::Vector3 Position() override { return GetTransform().Position(); }
    void SetPosition(const engine::Vector3& position) override { GetTransform().SetPosition(position); }
    engine::Quaternion Rotation() override { return GetTransform().Rotation(); }
    void SetRotation(const engine::Quaternion& rotation) override { GetTransform().SetRotation(rotation); }
};
