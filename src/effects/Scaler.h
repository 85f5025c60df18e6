#pragma once
// Scales its object to `offset` + `baseScale` x a factor; SetScale also hides and shows the object so its
// other components start again (a pop-in animation, a pulse).
#include "engine/core/Component.h"

class Scaler : public engine::Component {
    ENGINE_TYPE(Scaler, engine::Component)
public:
    engine::Vector3 baseScale{1, 1, 1};
    engine::Vector3 offset{0, 0, 0};

    void SetScale(float scale);
    void SetScaleNoVis(float scale);

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("baseScale", baseScale);
        r.Field("offset", offset);
        r.Method("SetScale", &Scaler::SetScale);
        r.Method("SetScaleNoVis", &Scaler::SetScaleNoVis);
    }
};
