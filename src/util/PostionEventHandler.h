#pragma once
// Passes a position on with an offset, and a score position's amount after it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "src/util/ScorePosition.h"
#include "src/util/TypedEvents.h"

class PostionEventHandler : public engine::Component {
    ENGINE_TYPE(PostionEventHandler, engine::Component)
public:
    Vector3Event onPosition;
    IntEvent onInt;
    engine::Vector3 offset{0, 0, 0};

    // Raises onPosition with vector + offset.
    void SetPosition(const engine::Vector3& vector) { onPosition.Invoke(vector + offset); }
    // SetPosition(sp.position), then onInt with sp.amount.
    void SetPosition(const ScorePosition& sp) {
        SetPosition(sp.position);
        onInt.Invoke(sp.amount);
    }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onPosition", onPosition);
        r.Field("onInt", onInt);
        r.Field("offset", offset);
    }
};
