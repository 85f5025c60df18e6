#pragma once
// The result of a ray or sphere cast.
#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};   // where the ray (or the swept sphere's surface) touched the collider
    Vector3 normal{0.0f};  // the collider's surface normal there
    float distance = 0;    // how far the ray origin (or sphere centre) travelled
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the collider's attached body, if any
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace engine
