#pragma once
// Relays the beginning and the end of every collision of its object, with a copy of the contact.
#include "engine/core/Component.h"
#include "src/util/TypedEvents.h"

class CollisionEvents : public engine::Component {
    ENGINE_TYPE(CollisionEvents, engine::Component)
public:
    CollisionEvent onCollisionEnter;
    CollisionEvent onCollisionExit;

    void OnCollisionEnter(const engine::Collision& c) override { onCollisionEnter.Invoke(c); }
    void OnCollisionExit(const engine::Collision& c) override { onCollisionExit.Invoke(c); }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onCollisionEnter", onCollisionEnter);
        r.Field("onCollisionExit", onCollisionExit);
    }
};
