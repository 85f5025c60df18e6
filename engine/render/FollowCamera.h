#pragma once
// A follow rig: each frame, after gameplay has moved, it carries its object to a point held in the target's
// own axes and turns it to look at the target, with the target's up as its up (so it stays above a body
// walking on a sphere). Disabling the component leaves the object where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class FollowCamera : public Component {
    ENGINE_TYPE(FollowCamera, Component)
public:
    Ref<SceneObject> target;
    // Where the rig sits, in the target's local axes (rotation only, no scale).
    Vector3 offset{0, 10, -10};
    // How fast the rig closes the gap, per second; 0 snaps to the goal every frame.
    float damping = 5;
    bool lookAtTarget = true;

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("target", target);
        r.Field("offset", offset);
        r.Field("damping", damping);
        r.Field("lookAtTarget", lookAtTarget);
    }
    void LateUpdate() override;

    // Moves the rig onto its goal at once (after a teleport or when play begins).
    void SnapToTarget();

private:
    void Follow(float blend);
};

}  // namespace engine
