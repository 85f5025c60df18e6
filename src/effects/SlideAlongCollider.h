#pragma once
// Slides bodies down along a box (debris sliding off a ramp): Slide makes the collider's body kinematic
// and moves it along `gravity` (this object's local space) at the speed `slideSpeedOverTime` gives for
// the time slid, until it drops below the box's bottom; then, or as soon as something else makes the body
// dynamic again, the body falls under gravity. A slide stopped early (Restart, or this object hidden)
// lets its body fall too, so no body is left hanging kinematic.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

class SlideAlongCollider : public engine::Component {
    ENGINE_TYPE(SlideAlongCollider, engine::Component)
public:
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Vector3 gravity{0, -3, 0};
    engine::AnimationCurve slideSpeedOverTime = engine::AnimationCurve::Constant(0, 1, 1);

    void Slide(engine::Collider* collider);
    // Stops every running slide.
    void Restart();
    int SlidingCount() const;

    void OnDisable() override { Restart(); }
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine SlideRoutine(engine::Ref<engine::RigidBody> body);
    static void Release(engine::RigidBody* body);

    std::vector<engine::Ref<engine::RigidBody>> sliding;
};
