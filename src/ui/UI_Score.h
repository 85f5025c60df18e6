#pragma once
// The HUD's score counter. For now it keeps the score it was given; the text and its animation come with
// the HUD.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Score : public engine::Component {
    ENGINE_TYPE(UI_Score, engine::Component)
public:
    static engine::Ref<UI_Score> i;

    int targetScore = 0;
    float currentScore = 0;

    // With `set` the shown score jumps to the target.
    void SetScore(int target, bool set) {
        targetScore = target;
        if (set) currentScore = float(target);
    }

    void Awake() override { i = this; }
};
