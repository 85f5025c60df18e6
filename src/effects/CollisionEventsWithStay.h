#pragma once
// Collision relays that also report every physics step of an ongoing collision.
#include "src/effects/CollisionEvents.h"

class CollisionEventsWithStay : public CollisionEvents {
    ENGINE_TYPE(CollisionEventsWithStay, CollisionEvents)
public:
    CollisionEvent onCollisionStay;

    void OnCollisionStay(const engine::Collision& c) override { onCollisionStay.Invoke(c); }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onCollisionStay", onCollisionStay);
    }
};
