#pragma once
// The skins screen's demonstration shot: flies straight along its forward axis and is gone after its
// lifetime. Its look (colour, glow and size) follows the ship's bullet-damage level.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

class DemoProjectile : public engine::Component {
    ENGINE_TYPE(DemoProjectile, engine::Component)
public:
    struct Look {
        engine::Color bulletColor = engine::Color::White();
        engine::Color glowColor = engine::Color::Black();
        engine::Vector3 scale{1.0f};

        void Reflect(engine::Reflector& r) {
            r.Field("bulletColor", bulletColor);
            r.Field("glowColor", glowColor);
            r.Field("scale", scale);
        }
    };

    float speed = 40;
    float lifetime = 1;
    std::vector<Look> looks;

    // The look of that level, clamped to the table; nothing without one.
    void SetColors(int32_t level);
    int32_t LookLevel() const { return lookLevel; }

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    int32_t lookLevel = -1;
};
