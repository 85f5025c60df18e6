/*
 * Keeps two values, the one on screen and the one it heads for: SetCurrency moves the target, and
 * Update closes the gap through hud::CountStep. Changes made here to the shown value go through
 * SetCurrentCurrency, so the number and its text stay in step.
 */
#include "src/ui/UI_Currency.h"

#include "src/game/player/CurrencyController.h"
#include "src/ui/HudCount.h"
#include "src/ui/UI_PunchAnimation.h"
#include "src/uikit/SetTextCore.h"

ENGINE_REGISTER_TYPE(UI_Currency)

engine::Ref<UI_Currency> UI_Currency::i;

void UI_Currency::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("anim", anim);
    r.Field("scoreText", scoreText);
    r.Field("lerpSpeed", lerpSpeed);
}

void UI_Currency::Start() {
    targetCurrency = CurrencyController::Currency();
    SetCurrentCurrency(float(targetCurrency));
}

void UI_Currency::SetCurrentCurrency(float value) {
    currentCurrency = value;
    if (SetTextCore* text = scoreText.Get()) text->SetTextNoFormat(hud::CountText(value));
}

void UI_Currency::SetCurrency(int target, bool set) {
    targetCurrency = target;
    // A jump plays no punch; a counted change plays it at once, while Update is still catching up.
    if (set)
        SetCurrentCurrency(float(target));
    else if (UI_PunchAnimation* punch = anim.Get())
        punch->Play();
}

void UI_Currency::Update() {
    float shown = currentCurrency;
    if (hud::CountStep(shown, targetCurrency, lerpSpeed)) SetCurrentCurrency(shown);
}
