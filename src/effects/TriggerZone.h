#pragma once
// Keeps the colliders inside a trigger: `onEnter` fires once per collider that comes in (a second
// contact of one already inside is ignored), `onExit` on every end of a contact. `isEmpty` first forgets
// colliders destroyed meanwhile (they leave without an exit contact).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "src/util/TypedEvents.h"

class TriggerZone : public engine::Component {
    ENGINE_TYPE(TriggerZone, engine::Component)
public:
    ColliderEvent onEnter;
    ColliderEvent onExit;
    std::vector<engine::Ref<engine::Collider>> targets;

    bool isEmpty();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
};
