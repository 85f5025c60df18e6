#pragma once
// Internal to engine/physics: conversions between the engine's maths and Bullet's, and the tags that tell
// which engine object a Bullet collision object stands for.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"

namespace engine {

// btCollisionObject::getUserIndex(): a body's object (user pointer: RigidBody) or a collider's own object
// (user pointer: Collider). Every leaf shape's user pointer is its Collider.
inline constexpr int TAG_BODY = 1;
inline constexpr int TAG_COLLIDER = 2;
// btCollisionObject::getUserIndex2(): every collider the object carries is on the layer of its broadphase
// group, so a query whose mask lacks that layer can skip the object unopened.
inline constexpr int ONE_LAYER = 1;

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// A body's pose as Bullet reads it for kinematic motion and writes it for dynamic bodies.
struct BodyMotionState final : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform& t) override { pose = t; }
};

}  // namespace engine
