#pragma once
// Forwards an effect request to one of several effect pools, chosen by an index (1-based by default).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "src/game/enemies/EffectPool.h"

struct EffectPoolArrayInfo {
    int index = 0;
    engine::Vector3 position{0, 0, 0};  // world space
};

class EffectPoolArray : public engine::Component {
    ENGINE_TYPE(EffectPoolArray, engine::Component)
public:
    std::vector<engine::Ref<EffectPool>> array;
    // Subtracted from the incoming index.
    int offset = 1;

    // index - offset, clamped into the array. An empty array or a missing pool is logged and ignored.
    void Handle(const EffectPoolArrayInfo& info);

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("array", array);
        r.Field("offset", offset);
    }
};
