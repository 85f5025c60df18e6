#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other side of a contact and its contact points. Seen from
// the receiving object: `collider` is the other collider and every normal points towards the receiver.
// Valid for the duration of the call; copy what must be kept.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // from the other collider towards this one
    float separation = 0;  // <= 0: how deep the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;       // the other collider
    RigidBody* rigidbody = nullptr;     // its attached body, if any
    SceneObject* gameObject = nullptr;  // its object
    Transform* transform = nullptr;     // its transform
    // Empty for OnCollisionExit.
    std::vector<ContactPoint> contacts;
    // This side's body velocity minus the other's, as they were when the step began.
    Vector3 relativeVelocity{0.0f};

    int ContactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(size_t(i)); }
};

}  // namespace engine
