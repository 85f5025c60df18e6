/*
 * Runs the end of a match from Open to Continue. Awake hides the parts and hooks up the button;
 * Open fills in the texts, stores a new best score, shows the screen and starts Reveal, which
 * brings in the banner and then the button. The `active` flag is set by Open and cleared by
 * Continue, so it spans the time the match flow has to wait.
 */
#include "src/ui/UI_EndScreen.h"

#include "engine/platform/PlayerPreferences.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/PlayerController.h"
#include "src/ui/UI_Score.h"
#include "src/ui/WaveIndicatorUI.h"

ENGINE_REGISTER_TYPE(UI_EndScreen)

void UI_EndScreen::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("screen", screen);
    r.Field("winObject", winObject);
    r.Field("loseObject", loseObject);
    r.Field("scoreText", scoreText);
    r.Field("highScoreText", highScoreText);
    r.Field("coinsGainedText", coinsGainedText);
    r.Field("waveReachedText", waveReachedText);
    r.Field("continueButton", continueButton);
    r.Field("openDelay", openDelay);
    r.Field("delayBeforeEndButton", delayBeforeEndButton);
    r.Field("buttonText", buttonText);
    r.Field("scoreBox", scoreBox);
    r.Field("margins", margins);
    r.Field("textHeight", textHeight);
    r.Field("winText", winText);
    r.Field("loseText", loseText);
    r.Method("Continue", &UI_EndScreen::Continue);
}

void UI_EndScreen::SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void UI_EndScreen::Awake() {
    SetActive(screen, false);
    SetActive(winObject, false);
    SetActive(loseObject, false);
    if (engine::ui::Button* button = continueButton.Get()) {
        button->GetGameObject().SetActive(false);
        button->onClick.AddListener(this, [this] { Continue(); });
    }
}

bool UI_EndScreen::CanContinue() const {
    const engine::ui::Button* button = continueButton.Get();
    // `active` alone is not enough: it is true from Open on, while the button appears only at the
    // end of Reveal. The hierarchy test also fails when a parent of the button is hidden.
    return active && button && button->GetGameObject().ActiveInHierarchy();
}

void UI_EndScreen::Open(bool isWin) {
    active = true;
    wasWin = isWin;
    ++timesOpened;
    if (engine::ui::Text* text = buttonText.Get()) text->SetText(isWin ? winText : loseText);

    if (SetTextCore* wave = waveReachedText.Get()) {
        // The wave line belongs to a loss only, and it reads 0 when there is no spawner.
        wave->GetGameObject().SetActive(!isWin);
        if (!isWin) wave->SetText(Spawner::i ? Spawner::i->waveReached : 0);
    }
    if (WaveIndicatorUI* indicator = WaveIndicatorUI::instance.Get())
        indicator->GetGameObject().SetActive(false);
    if (UI_Score* hudScore = UI_Score::i.Get()) hudScore->GetGameObject().SetActive(false);

    const int score = PlayerController::i ? PlayerController::i->Score() : 0;
    if (SetTextCore* text = scoreText.Get()) text->SetText(score);

    engine::PlayerPreferences& preferences = engine::PlayerPreferences::Shared();
    int best = preferences.GetInt(ScoreSaveKey, 0);
    // With nothing stored the best reads as 0, so a first score of 0 writes nothing. A score equal
    // to the best is not written again either.
    if (best < score) {
        best = score;
        preferences.SetInt(ScoreSaveKey, score);
        preferences.Save();
    }
    if (SetTextCore* text = highScoreText.Get()) text->SetText(best);
    if (SetTextCore* text = coinsGainedText.Get())
        text->SetText(CurrencyController::i ? CurrencyController::i->currencyThisRun : 0);

    if (engine::ui::RectTransform* box = scoreBox.Get()) {
        // A win has one line of text, a loss has a second one for the wave. With the default sizes
        // that is 100 + 2 * 20 = 140 for a win and 100 + 140 = 240 for a loss.
        const float height = isWin ? textHeight + 2 * margins : textHeight + (textHeight + 2 * margins);
        box->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height);
    }

    SetActive(screen, true);
    StartRoutine(Reveal(isWin));
}

engine::Routine UI_EndScreen::Reveal(bool isWin) {
    // The two waits add up: with the defaults the banner comes 0.2 s after Open and the button 1.2
    // s after it.
    co_await engine::WaitForSeconds(openDelay);
    SetActive(isWin ? winObject : loseObject, true);
    co_await engine::WaitForSeconds(delayBeforeEndButton);
    if (engine::ui::Button* button = continueButton.Get()) button->GetGameObject().SetActive(true);
}

void UI_EndScreen::Continue() {
    // A call before Open, or a second press, does nothing.
    if (!active) return;
    active = false;
    SetActive(screen, false);
    if (engine::ui::Button* button = continueButton.Get()) button->GetGameObject().SetActive(false);
}
