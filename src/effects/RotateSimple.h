#pragma once
// Spins its object about `axis` at `speed` degrees per second (decorative rocks, pick-ups); the axis can be
// drawn at random before the first frame.
#include "engine/core/Component.h"

class RotateSimple : public engine::Component {
    ENGINE_TYPE(RotateSimple, engine::Component)
public:
    bool randomizeAxisOnStart = false;
    engine::Vector3 axis{0, 1, 0};
    float speed = 100;

    void RandomizeAxis();

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
