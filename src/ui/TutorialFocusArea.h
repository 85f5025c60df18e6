#pragma once
// The focus overlay's window image: touches on its transparent parts pass through to the control below.
#include "engine/core/Component.h"

class TutorialFocusArea : public engine::Component {
    ENGINE_TYPE(TutorialFocusArea, engine::Component)
public:
    float AlphaThreshold = 0.1f;

    void Start() override;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("AlphaThreshold", AlphaThreshold);
    }
};
