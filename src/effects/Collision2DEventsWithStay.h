#pragma once
// Flat collision relays that also report every physics step of an ongoing collision.
#include "src/effects/Collision2DEvents.h"

class Collision2DEventsWithStay : public Collision2DEvents {
    ENGINE_TYPE(Collision2DEventsWithStay, Collision2DEvents)
public:
    CollisionEvent onCollisionStay2D;

    void OnCollisionStay(const engine::Collision& c) override { onCollisionStay2D.Invoke(c); }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onCollisionStay2D", onCollisionStay2D);
    }
};
