/*
 * Uses `axis` in two roles: LateUpdate adds it to this object's own rotation as Euler degrees,
 * while SetAngle takes it as the line to turn `rotate` about. The two can act on different
 * objects, because Awake fills in `rotate` only when it is unset.
 */
#include "src/effects/RotateMe.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

ENGINE_REGISTER_TYPE(RotateMe)

void RotateMe::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("rotate", rotate);
    r.Field("axis", axis);
    r.Method("SetAngle", &RotateMe::SetAngle);
}

void RotateMe::Awake() {
    if (!rotate) rotate = &GetGameObject();
}

void RotateMe::LateUpdate() {
    // The rate follows the frame rate: (0, 2, 0) turns 120 degrees per second at 60 frames per
    // second.
    GetTransform().Rotate(axis);
}

void RotateMe::SetAngle(float angle) {
    if (engine::SceneObject* o = rotate.Get())
        o->GetTransform().SetLocalRotation(engine::Quat::AngleAxis(angle, axis));
}

void RotateMe::SetLookdir(const engine::Vector3& look) {
    if (engine::Vec::SqrMagnitude(look) == 0) return;  // no direction to look along
    if (engine::SceneObject* o = rotate.Get())
        o->GetTransform().SetRotation(engine::Quat::LookRotation(look));
}
