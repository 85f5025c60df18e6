/*
 * Runs one routine per sliding body, with `sliding` as the shared list that blocks a second slide
 * of the same body. Slide lists the body and starts SlideRoutine, which drives its position, then
 * takes it off the list and releases it. Restart does that release for slides cut short.
 */
#include "src/effects/SlideAlongCollider.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_TYPE(SlideAlongCollider)

void SlideAlongCollider::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("boxCollider", boxCollider);
    r.Field("gravity", gravity);
    r.Field("slideSpeedOverTime", slideSpeedOverTime);
    r.Method("Restart", &SlideAlongCollider::Restart);
}

void SlideAlongCollider::Slide(engine::Collider* collider) {
    if (!collider) return;
    engine::RigidBody* body = collider->AttachedRigidbody();
    if (!body) return;
    for (const auto& s : sliding)
        if (s.Get() == body) return;  // already on its way down
    // Listed before the routine starts, because a body already below the box can finish in its
    // first step and must find its entry to remove.
    sliding.emplace_back(body);
    StartRoutine(SlideRoutine(body));
}

void SlideAlongCollider::Release(engine::RigidBody* body) {
    if (!body) return;
    body->SetKinematic(false);
    body->SetUseGravity(true);
}

int SlideAlongCollider::SlidingCount() const {
    // Counts only references that still resolve, as a destroyed body can stay listed until a
    // routine next cleans up.
    return int(std::count_if(sliding.begin(), sliding.end(), [](const auto& s) { return bool(s); }));
}

void SlideAlongCollider::Restart() {
    // A stopped routine never reaches its own Release, so the bodies are released here instead.
    StopAllRoutines();
    std::vector<engine::Ref<engine::RigidBody>> stopped;
    stopped.swap(sliding);
    for (const auto& s : stopped)
        Release(s.Get());
}

engine::Routine SlideAlongCollider::SlideRoutine(engine::Ref<engine::RigidBody> body) {
    body->SetKinematic(true);
    engine::Vector3 p = body->GetTransform().Position();
    // Read once, so turning this object does not bend a slide already under way.
    const engine::Vector3 direction = GetTransform().TransformDirection(gravity);
    const engine::BoxCollider* box = boxCollider.Get();
    // Without a box there is no bottom, and the slide goes on until the body is gone, turns
    // dynamic or Restart stops it.
    const float lowest = box ? box->Bounds().Min().y : -std::numeric_limits<float>::infinity();
    float t = 0;
    while (body && body->IsKinematic()) {
        const float dt = engine::Time::DeltaTime();
        p += direction * (dt * slideSpeedOverTime.Evaluate(t));
        t += dt;
        body->GetTransform().SetPosition(p);
        if (p.y < lowest) break;
        co_await engine::NextFrame();
    }
    std::erase_if(sliding, [&](const engine::Ref<engine::RigidBody>& s) { return !s || s == body; });
    Release(body.Get());
}
