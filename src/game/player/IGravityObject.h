#pragma once
// Something that can stand on the planet: the planet's surface operations read and write its world
// position and rotation through this, whether it is carried by a physics body or by a plain transform.
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

class IGravityObject {
public:
    virtual ~IGravityObject() = default;

    virtual engine::Transform& Transform() = 0;
    virtual engine::Vector3 Position() = 0;
    virtual void SetPosition(const engine::Vector3& position) = 0;
    virtual engine::Quaternion Rotation() = 0;
    virtual void SetRotation(const engine::Quaternion& rotation) = 0;
};
