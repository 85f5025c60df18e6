/*
 * Builds tweens that read and write a transform's position, scale or rotation. The public
 * functions choose a getter, a setter and a space, then go through one of four helpers: whole
 * vector, single axis, Euler angles or quaternion. Each helper creates the tween and passes it to
 * Bind, which sets the transform as its target and ties it to the life of the transform's object.
 * The getters and setters hold a raw pointer, so they depend on the manager running that check
 * before it moves the tween.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {
namespace {

// The transform is reached only after its object's handle has been checked, so a tween never follows a
// pointer into a destroyed object.
TweenHandle Bind(TweenHandle tween, Transform& t) {
    // The handle is copied into the check now, because the check runs on later frames, when t
    // itself may already be gone.
    const Handle owner = t.GetGameObject().GetHandle();
    return tween.SetTarget(&t, [owner] { return Object::IsAlive(owner); });
}

// The getter is a plain function and the setter a member pointer, so this one helper serves world
// position, local position and scale.
TweenHandle Vector(Transform& t, Vector3 (*get)(const Transform&), void (Transform::*set)(const Vector3&),
                   const Vector3& to, float duration) {
    Transform* p = &t;
    return Bind(
        To<Vector3>([p, get] { return get(*p); }, [p, set](Vector3 v) { (p->*set)(v); }, to, duration), t);
}

// axis is 0 for x, 1 for y and 2 for z. The getter and setter still pass whole vectors.
TweenHandle Axis(Transform& t, Vector3 (*get)(const Transform&), void (Transform::*set)(const Vector3&),
                 int axis, float to, float duration) {
    Transform* p = &t;
    return Bind(ToAxis<Vector3>([p, get] { return get(*p); }, [p, set](Vector3 v) { (p->*set)(v); }, axis, to,
                                duration),
                t);
}

Vector3 WorldPosition(const Transform& t) {
    return t.Position();
}
Vector3 LocalPosition(const Transform& t) {
    return t.LocalPosition();
}
Vector3 LocalScale(const Transform& t) {
    return t.LocalScale();
}

// The target stays as angles and goes to the plugin together with mode, since as a finished
// rotation 370 degrees would be the same as 10.
TweenHandle Euler(Transform& t, bool local, const Vector3& to, float duration, RotateMode mode) {
    Transform* p = &t;
    // The same local flag picks both getter and setter, so a value read in one space is not
    // written in the other.
    auto get = [p, local] { return local ? p->LocalRotation() : p->Rotation(); };
    auto set = [p, local](Quaternion q) { local ? p->SetLocalRotation(q) : p->SetRotation(q); };
    return Bind(TweenManager::Instance().CreateTween(
                    std::make_unique<EulerRotationPlugin>(get, set, to, mode), duration),
                t);
}

TweenHandle Towards(Transform& t, bool local, const Quaternion& to, float duration) {
    Transform* p = &t;
    auto get = [p, local] { return local ? p->LocalRotation() : p->Rotation(); };
    auto set = [p, local](Quaternion q) { local ? p->SetLocalRotation(q) : p->SetRotation(q); };
    return Bind(
        TweenManager::Instance().CreateTween(std::make_unique<QuaternionPlugin>(get, set, to), duration), t);
}

}  // namespace

TweenHandle Move(Transform& t, const Vector3& to, float d) {
    return Vector(t, WorldPosition, &Transform::SetPosition, to, d);
}
TweenHandle MoveX(Transform& t, float to, float d) {
    return Axis(t, WorldPosition, &Transform::SetPosition, 0, to, d);
}
TweenHandle MoveY(Transform& t, float to, float d) {
    return Axis(t, WorldPosition, &Transform::SetPosition, 1, to, d);
}
TweenHandle MoveZ(Transform& t, float to, float d) {
    return Axis(t, WorldPosition, &Transform::SetPosition, 2, to, d);
}

TweenHandle LocalMove(Transform& t, const Vector3& to, float d) {
    return Vector(t, LocalPosition, &Transform::SetLocalPosition, to, d);
}
TweenHandle LocalMoveX(Transform& t, float to, float d) {
    return Axis(t, LocalPosition, &Transform::SetLocalPosition, 0, to, d);
}
TweenHandle LocalMoveY(Transform& t, float to, float d) {
    return Axis(t, LocalPosition, &Transform::SetLocalPosition, 1, to, d);
}
TweenHandle LocalMoveZ(Transform& t, float to, float d) {
    return Axis(t, LocalPosition, &Transform::SetLocalPosition, 2, to, d);
}

TweenHandle Scale(Transform& t, const Vector3& to, float d) {
    return Vector(t, LocalScale, &Transform::SetLocalScale, to, d);
}
// Runs as one tween over the whole scale vector, not as three axis tweens.
TweenHandle Scale(Transform& t, float uniform, float d) {
    return Scale(t, Vector3(uniform), d);
}
TweenHandle ScaleX(Transform& t, float to, float d) {
    return Axis(t, LocalScale, &Transform::SetLocalScale, 0, to, d);
}
TweenHandle ScaleY(Transform& t, float to, float d) {
    return Axis(t, LocalScale, &Transform::SetLocalScale, 1, to, d);
}
TweenHandle ScaleZ(Transform& t, float to, float d) {
    return Axis(t, LocalScale, &Transform::SetLocalScale, 2, to, d);
}

TweenHandle Rotate(Transform& t, const Vector3& to, float d, RotateMode mode) {
    return Euler(t, false, to, d, mode);
}
TweenHandle LocalRotate(Transform& t, const Vector3& to, float d, RotateMode mode) {
    return Euler(t, true, to, d, mode);
}
TweenHandle RotateQuaternion(Transform& t, const Quaternion& to, float d) {
    return Towards(t, false, to, d);
}
TweenHandle LocalRotateQuaternion(Transform& t, const Quaternion& to, float d) {
    return Towards(t, true, to, d);
}

}  // namespace engine::Tweens
