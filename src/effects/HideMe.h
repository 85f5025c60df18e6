#pragma once
// Hides its object: when created (with `onAwake`), and at the end of the frame whenever Hide is called
// or the component is switched off while the object is shown.
#include "engine/core/Component.h"

class HideMe : public engine::Component {
    ENGINE_TYPE(HideMe, engine::Component)
public:
    bool onAwake = true;

    void Hide();

    void Awake() override;
    void OnDisable() override { Hide(); }
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine HideAtEndOfFrame();
};
