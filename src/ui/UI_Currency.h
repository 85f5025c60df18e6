#pragma once
// The HUD's coin counter. For now it keeps the wallet it was given (shown at once or as the target of an
// animation); the text and its animation come with the HUD.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Currency : public engine::Component {
    ENGINE_TYPE(UI_Currency, engine::Component)
public:
    static engine::Ref<UI_Currency> i;

    int targetCurrency = 0;
    float currentCurrency = 0;

    // With `set` the shown value jumps to the target.
    void SetCurrency(int target, bool set) {
        targetCurrency = target;
        if (set) currentCurrency = float(target);
    }

    void Awake() override { i = this; }
};
