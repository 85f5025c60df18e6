#pragma once
// Gives its object a uniformly random orientation (asteroid chunks, debris), before the first frame with
// `atStart` or when asked.
#include "engine/core/Component.h"

class RandomRotation : public engine::Component {
    ENGINE_TYPE(RandomRotation, engine::Component)
public:
    bool atStart = false;

    void RotateNow();

    void Start() override {
        if (atStart) RotateNow();
    }
    void Reflect(engine::Reflector& r) override;
};
