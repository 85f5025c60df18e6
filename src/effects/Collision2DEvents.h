#pragma once
// Collision relays for flat scenes: the physics is 3D, and a flat scene lays its colliders in one plane,
// so these relay the same contacts under the 2D names content uses.
#include "engine/core/Component.h"
#include "src/util/TypedEvents.h"

class Collision2DEvents : public engine::Component {
    ENGINE_TYPE(Collision2DEvents, engine::Component)
public:
    CollisionEvent onCollisionEnter2D;
    CollisionEvent onCollisionExit2D;

    void OnCollisionEnter(const engine::Collision& c) override { onCollisionEnter2D.Invoke(c); }
    void OnCollisionExit(const engine::Collision& c) override { onCollisionExit2D.Invoke(c); }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onCollisionEnter2D", onCollisionEnter2D);
        r.Field("onCollisionExit2D", onCollisionExit2D);
    }
};
