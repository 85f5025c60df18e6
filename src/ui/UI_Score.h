#pragma once
// The HUD's score counter. The ship hands it every new score as a target; the shown score counts up to it
// every frame like the coin counter (half the remaining distance per frame by default), written with group
// separators, and the counter's punch plays on each change.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SetTextCore;
class UI_PunchAnimation;

class UI_Score : public engine::Component {
    ENGINE_TYPE(UI_Score, engine::Component)
public:
    static engine::Ref<UI_Score> i;

    engine::Ref<UI_PunchAnimation> anim;
    engine::Ref<SetTextCore> scoreText;
    float lerpSpeed = 0.5f;

    // Run time.
    float currentScore = 0;
    int targetScore = 0;

    // With `set` the shown score jumps to the target; otherwise it counts up to it.
    void SetScore(int target, bool set);
    void SetCurrentScore(float value);

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;
};
