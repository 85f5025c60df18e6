/*
 * SetScore stores a target, and Update moves the shown score towards it a step per frame. Both
 * changes to the shown value go through SetCurrentScore, which keeps the number and its text
 * together. A jump with `set` skips the punch.
 */
#include "src/ui/UI_Score.h"

#include "src/ui/HudCount.h"
#include "src/ui/UI_PunchAnimation.h"
#include "src/uikit/SetTextCore.h"

ENGINE_REGISTER_TYPE(UI_Score)

engine::Ref<UI_Score> UI_Score::i;

void UI_Score::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("anim", anim);
    r.Field("scoreText", scoreText);
    r.Field("lerpSpeed", lerpSpeed);
}

void UI_Score::Awake() {
    i = this;
    targetScore = 0;
    SetCurrentScore(0);
}

void UI_Score::SetCurrentScore(float value) {
    currentScore = value;
    if (SetTextCore* text = scoreText.Get()) text->SetTextNoFormat(hud::CountText(value));
}

void UI_Score::SetScore(int target, bool set) {
    targetScore = target;
    if (set)
        SetCurrentScore(float(target));
    else if (UI_PunchAnimation* punch = anim.Get())
        punch->Play();
}

void UI_Score::Update() {
    // CountStep works on a local copy, so the text is rewritten only when it returns true.
    float shown = currentScore;
    if (hud::CountStep(shown, targetScore, lerpSpeed)) SetCurrentScore(shown);
}
