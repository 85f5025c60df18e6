#pragma once
// The HUD's coin counter: it starts on the wallet and counts up (or down) to every new wallet value it is
// given, half the remaining distance per frame by default, written with group separators; its punch plays
// on each change.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SetTextCore;
class UI_PunchAnimation;

class UI_Currency : public engine::Component {
    ENGINE_TYPE(UI_Currency, engine::Component)
public:
    static engine::Ref<UI_Currency> i;

    engine::Ref<UI_PunchAnimation> anim;
    engine::Ref<SetTextCore> scoreText;
    float lerpSpeed = 0.5f;

    // Run time.
    float currentCurrency = 0;
    int targetCurrency = 0;

    // With `set` the shown value jumps to the target; otherwise it counts to it.
    void SetCurrency(int target, bool set);
    void SetCurrentCurrency(float value);

    void Reflect(engine::Reflector& r) override;
    void Awake() override { i = this; }
    void Start() override;
    void Update() override;
};
