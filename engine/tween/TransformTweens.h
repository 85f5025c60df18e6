#pragma once
// Tweens of a scene object's Transform. Each is associated with the transform (Tweens::Kill(&transform),
// Tweens::Complete(&transform)) and dies with its object: once the object is destroyed the tween is
// dropped without touching it or firing callbacks.
//
//   Tweens::Scale(t, Vector3(0), 0.1f).SetEase(Ease::OutExpo).OnComplete([go] { Destroy(go); });
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::Tweens {

// World position.
TweenHandle Move(Transform& t, const Vector3& to, float duration);
TweenHandle MoveX(Transform& t, float to, float duration);
TweenHandle MoveY(Transform& t, float to, float duration);
TweenHandle MoveZ(Transform& t, float to, float duration);

// Position relative to the parent.
TweenHandle LocalMove(Transform& t, const Vector3& to, float duration);
TweenHandle LocalMoveX(Transform& t, float to, float duration);
TweenHandle LocalMoveY(Transform& t, float to, float duration);
TweenHandle LocalMoveZ(Transform& t, float to, float duration);

// Local scale.
TweenHandle Scale(Transform& t, const Vector3& to, float duration);
TweenHandle Scale(Transform& t, float uniform, float duration);
TweenHandle ScaleX(Transform& t, float to, float duration);
TweenHandle ScaleY(Transform& t, float to, float duration);
TweenHandle ScaleZ(Transform& t, float to, float duration);

// World or local rotation to Euler angles in degrees.
TweenHandle Rotate(Transform& t, const Vector3& toEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& t, const Vector3& toEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
// World or local rotation to a rotation, along the shorter arc.
TweenHandle RotateQuaternion(Transform& t, const Quaternion& to, float duration);
TweenHandle LocalRotateQuaternion(Transform& t, const Quaternion& to, float duration);

}  // namespace engine::Tweens
