#pragma once
// Relays the beginning and the end of every trigger contact of its object, with the other collider.
#include "engine/core/Component.h"
#include "src/util/TypedEvents.h"

class TriggerEvents : public engine::Component {
    ENGINE_TYPE(TriggerEvents, engine::Component)
public:
    ColliderEvent onTriggerEnter;
    ColliderEvent onTriggerExit;

    void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter.Invoke(&other); }
    void OnTriggerExit(engine::Collider& other) override { onTriggerExit.Invoke(&other); }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onTriggerEnter", onTriggerEnter);
        r.Field("onTriggerExit", onTriggerExit);
    }
};
