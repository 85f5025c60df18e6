#pragma once
// Follows a target after every update: instantly, by moving toward it at `speed`, or by critically damped
// smoothing (time 1 / speed). Within `precision` of its goal it stands and fires `onDone` every frame it
// stays there. `ignore` keeps chosen components of its own position (a follower that only follows
// horizontally, or one that never descends).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Math.h"
#include "src/effects/StalkerTypes.h"

class Stalker : public engine::Component {
    ENGINE_TYPE(Stalker, engine::Component)
public:
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 offset{0.0f};
    float speed = 3;
    float precision = 0.1f;
    engine::SceneEvent<> onDone;
    engine::Vector3 velocity{0.0f};
    StalkerMovementType movementType = StalkerMovementType::MoveTowards;
    int32_t ignore = IgnoreNone;

    void Stalk(engine::SceneObject* newTarget) { target = newTarget; }
    // Sets the target and jumps onto it at once.
    void StalkAtOnce(engine::SceneObject* newTarget);
    void Stop() { target = nullptr; }
    // One instant step; the movement type stays what it was.
    void Once();

    // The goal before filtering: the target's world position plus the offset.
    virtual engine::Vector3 TargetPosition();
    virtual engine::Vector3 Position();
    virtual void SetPosition(const engine::Vector3& position);
    // The goal `goal` with the ignored components taken from `current`.
    engine::Vector3 Filter(const engine::Vector3& current, const engine::Vector3& goal) const;

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

protected:
    virtual void Move(float dt);
};
