#pragma once
// The second name content uses for flat collision relays with stay reports.
#include "src/effects/CollisionEvents2D.h"

class CollisionEventsWithStay2D : public CollisionEvents2D {
    ENGINE_TYPE(CollisionEventsWithStay2D, CollisionEvents2D)
public:
    CollisionEvent onCollisionStay2D;

    void OnCollisionStay(const engine::Collision& c) override { onCollisionStay2D.Invoke(c); }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onCollisionStay2D", onCollisionStay2D);
    }
};
