/*
 * Tracks the colliders inside a trigger: entering adds a reference, leaving removes it, and
 * isEmpty prunes dead or dying entries before it answers, so asking can change `targets`.
 */
#include "src/effects/TriggerZone.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(TriggerZone)

void TriggerZone::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onEnter", onEnter);
    r.Field("onExit", onExit);
}

void TriggerZone::OnTriggerEnter(engine::Collider& other) {
    for (const auto& t : targets)
        if (t.Get() == &other) return;
    // Stored before the event, so a listener already finds the collider in `targets`; on exit it
    // is likewise removed first.
    targets.emplace_back(&other);
    onEnter.Invoke(&other);
}

void TriggerZone::OnTriggerExit(engine::Collider& other) {
    std::erase_if(targets, [&](const engine::Ref<engine::Collider>& t) { return t.Get() == &other; });
    onExit.Invoke(&other);
}

bool TriggerZone::isEmpty() {
    std::erase_if(targets, [](const engine::Ref<engine::Collider>& t) { return !t || t->IsDestroying(); });
    return targets.empty();
}
