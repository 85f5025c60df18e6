#pragma once
// Turns a transform: every frame after all updates its own object by `axis` Euler degrees (per frame, not
// per second), and on demand `rotate` to an angle about `axis` or to look along a direction.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RotateMe : public engine::Component {
    ENGINE_TYPE(RotateMe, engine::Component)
public:
    // Its own object when not set.
    engine::Ref<engine::SceneObject> rotate;
    engine::Vector3 axis{0, 0, 0};

    void SetAngle(float angle);
    void SetLookdir(const engine::Vector3& look);

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};
