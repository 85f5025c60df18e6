/*
 * Keeps its object moving toward a target's position plus `offset` in each LateUpdate. Move takes
 * the goal from TargetPosition, passes it through Filter so that ignored axes keep their current
 * value, then jumps, steps or smooths toward it according to `movementType`. Once uses the same
 * path for a single jump.
 */
#include "src/effects/Stalker.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"

namespace Vec = engine::Vec;
using engine::Vector3;

ENGINE_REGISTER_TYPE(Stalker)

void Stalker::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("target", target);
    r.Field("offset", offset);
    r.Field("speed", speed);
    r.Field("precision", precision);
    r.Field("onDone", onDone);
    r.Field("movementType", movementType);
    r.Field("ignore", ignore);
    r.Method("Stop", &Stalker::Stop);
    r.Method("Once", &Stalker::Once);
}

Vector3 Stalker::TargetPosition() {
    engine::SceneObject* t = target.Get();
    return (t ? t->GetTransform().Position() : Position()) + offset;
}

Vector3 Stalker::Position() {
    return GetTransform().Position();
}

void Stalker::SetPosition(const Vector3& position) {
    GetTransform().SetPosition(position);
}

Vector3 Stalker::Filter(const Vector3& p, const Vector3& m) const {
    Vector3 out = m;
    if (ignore & IgnoreX) out.x = p.x;
    if (ignore & IgnoreZ) out.z = p.z;
    // The first matching flag decides: IgnoreY, then BelowY0, then LowerY. BelowY0 lifts a goal of
    // -2 to 0; LowerY refuses to descend, so at height 5 a goal of 3 stays 5.
    if (ignore & IgnoreY)
        out.y = p.y;
    else if (ignore & BelowY0)
        out.y = std::max(m.y, 0.0f);
    else if ((ignore & LowerY) && m.y < p.y)
        out.y = p.y;
    return out;
}

void Stalker::StalkAtOnce(engine::SceneObject* newTarget) {
    target = newTarget;
    Once();
}

void Stalker::Once() {
    const StalkerMovementType previous = movementType;
    // Move reads the mode from the field, so it is swapped for this one call and then put back.
    // The instant path returns before the precision check, so `onDone` does not fire.
    movementType = StalkerMovementType::Instant;
    Move(engine::Time::DeltaTime());
    movementType = previous;
}

void Stalker::LateUpdate() {
    Move(engine::Time::DeltaTime());
}

void Stalker::Move(float dt) {
    if (!target) return;
    const Vector3 current = Position();
    const Vector3 goal = Filter(current, TargetPosition());
    if (movementType == StalkerMovementType::Instant) {
        SetPosition(goal);
        return;
    }
    // Within `precision` the object holds still, and `onDone` fires on every such frame, not just
    // on arrival.
    if (Vec::Distance(current, goal) <= precision) {
        onDone.Invoke();
        return;
    }
    // Here `speed` is in units per second; for smoothing it becomes a time of 1 / speed, so 4
    // gives 0.25 s. A speed of 0 or less uses a tiny time instead of dividing by it.
    if (movementType == StalkerMovementType::MoveTowards)
        SetPosition(Vec::MoveTowards(current, goal, speed * dt));
    else
        SetPosition(Vec::SmoothDamp(current, goal, velocity, speed > 0 ? 1 / speed : 0.0001f,
                                    std::numeric_limits<float>::infinity(), dt));
}
