#pragma once
// The looks of a shot at one damage level: the colours of its bullet and glow particles over their
// lifetime, and its scale.
#include "engine/anim/Gradient.h"
#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

struct ProjectileLevelData {
    engine::Gradient bulletColor;
    engine::Gradient glowColor;
    engine::Vector3 scale{1.0f};

    void Reflect(engine::Reflector& r) {
        r.Field("bulletColor", bulletColor);
        r.Field("glowColor", glowColor);
        r.Field("scale", scale);
    }
};
