/*
 * Eases an object towards a point offset from its target and can aim it at that target. LateUpdate
 * and SnapToTarget differ only in the blend they hand to Follow, which does nothing without a
 * target.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_TYPE(FollowCamera)

void FollowCamera::LateUpdate() {
    // Frame-rate independent exponential approach.
    const float blend = damping > 0 ? 1.0f - std::exp(-damping * Time::DeltaTime()) : 1.0f;
    // Damping 5 over a 0.02 s frame closes about 9.5% of the gap.
    Follow(blend);
}

void FollowCamera::SnapToTarget() {
    Follow(1.0f);
}

void FollowCamera::Follow(float blend) {
    SceneObject* t = target.Get();
    if (!t) return;
    Transform& self = GetTransform();
    const Transform& goal = t->GetTransform();
    const Vector3 targetPosition = goal.Position();
    const Quaternion targetRotation = goal.Rotation();
    const Vector3 wanted = targetPosition + targetRotation * offset;
    const Vector3 position = Vec::LerpUnclamped(self.Position(), wanted, blend);
    if (lookAtTarget) {
        const Vector3 toTarget = targetPosition - position;
        // When the rig is practically on the target there is no direction to look in, so the
        // rotation is kept.
        if (Vec::SqrMagnitude(toTarget) > 1e-10f)
            self.SetPositionAndRotation(position, Quat::LookRotation(toTarget, targetRotation * Vec::Up()));
        else
            self.SetPosition(position);
    } else {
        self.SetPosition(position);
    }
}

}  // namespace engine
