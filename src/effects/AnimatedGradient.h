#pragma once
// A colour gradient whose keys flow from the start toward the end: Add puts a key at the front, and each
// Move pushes every key on by speedFactor * speed. A key that arrives at the end takes the place of the
// one already there. At most 8 keys are kept (the ones nearest the start).
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Reflect.h"

struct AnimatedGradient {
    static constexpr size_t MAX_KEYS = 8;

    engine::Gradient gradient;
    float speedFactor = 1;
    std::vector<engine::GradientColorKey> entries;

    void Add(const engine::Color& color, float time);
    void Clear() { entries.clear(); }
    void Move(float speed);

    void Reflect(engine::Reflector& r) {
        r.Field("gradient", gradient);
        r.Field("speedFactor", speedFactor);
    }
};
