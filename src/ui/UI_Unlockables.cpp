/*
 * Runs one unlock step from Open to Close. Open shows the first locked item at its old progress,
 * advances the controller, reports an unlock and starts FillAnimation, which moves the bar to the
 * new value. After an unlock the routine also shows the pop-up, waits for a touch and moves on to
 * the next item. The continue button stays hidden until the routine ends, and its click calls
 * Close, which makes a further Open possible.
 */
#include "src/ui/UI_Unlockables.h"

#include "engine/core/Time.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/UnlockableController.h"
#include "src/ui/UI_UnlockedPopUp.h"
#include "src/uikit/SetTextCore.h"

ENGINE_REGISTER_TYPE(UI_Unlockables)

void UI_Unlockables::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("unlockables", unlockables);
    r.Field("playerSkinsController", playerSkinsController);
    r.Field("fillAnimationDuration", fillAnimationDuration);
    r.Field("unlockedPopUpDelay", unlockedPopUpDelay);
    r.Field("onUnlocked", onUnlocked);
    r.Field("unlockedPopUp", unlockedPopUp);
    r.Field("nameText", nameText);
    r.Field("unlockedImageBackground", unlockedImageBackground);
    r.Field("unlockedImage", unlockedImage);
    r.Field("continueButton", continueButton);
    r.Field("panel", panel);
    r.Field("onUnlockableUnlocked", onUnlockableUnlocked);
    r.Method("Close", &UI_Unlockables::Close);
}

// An assigned reference wins over the shared instance. The result can be null, so callers test it.
UnlockableController* UI_Unlockables::Controller() const {
    return unlockables ? unlockables.Get() : UnlockableController::Instance();
}
PlayerSkinsController* UI_Unlockables::Skins() const {
    return playerSkinsController ? playerSkinsController.Get() : PlayerSkinsController::Instance();
}
Unlockable* UI_Unlockables::Shown() const {
    return unlockable.Get();
}

void UI_Unlockables::Start() {
    if (engine::ui::Button* b = continueButton.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

bool UI_Unlockables::ShouldOpen() const {
    UnlockableController* c = Controller();
    return c && c->HasUnlockablesToUnlock();
}

float UI_Unlockables::Fill() const {
    engine::ui::Image* img = unlockedImage.Get();
    return img ? img->FillAmount() : 0.0f;
}

void UI_Unlockables::SetFill(float value) {
    if (engine::ui::Image* img = unlockedImage.Get()) img->SetFillAmount(value);
}

void UI_Unlockables::ShowFirstLocked() {
    UnlockableController* c = Controller();
    Unlockable* u = c ? c->GetFirstLockedUpgrade() : nullptr;
    if (!u) return;  // everything is unlocked: the last item stays on show
    unlockable = u;
    if (SetTextCore* text = nameText.Get()) text->SetText(u->displayName);
    if (engine::ui::Image* img = unlockedImageBackground.Get()) img->sprite = u->visualSprite;
    if (engine::ui::Image* img = unlockedImage.Get()) img->sprite = u->visualSprite;
    // In Open this runs before Progress, so the bar starts from the value before the win.
    SetFill(c->UnlockProgression());
    if (UI_UnlockedPopUp* popUp = unlockedPopUp.Get()) popUp->Init(u->visualSprite, u->displayName);
}

void UI_Unlockables::Open() {
    if (isActive) return;  // one win takes one step
    ++timesOpened;
    if (engine::ui::Button* b = continueButton.Get()) b->GetGameObject().SetActive(false);
    isActive = true;
    if (engine::SceneObject* p = panel.Get()) p->SetActive(true);
    ShowFirstLocked();

    UnlockableController* c = Controller();
    // The item is fetched before Progress, because once it unlocks it is no longer the first
    // locked one.
    Unlockable* u = c ? c->GetFirstLockedUpgrade() : nullptr;
    const bool unlocked = c && c->Progress();
    if (unlocked && u) {
        onUnlockableUnlocked.Invoke(u->nameInternal);
        if (u->isShipUnlock)
            if (PlayerSkinsController* skins = Skins())
                if (int32_t index = skins->GetSkinIndexFromUnlockable(u); index >= 0)
                    skins->SetCurrentSkin(index);
    }
    fillRoutine = StartRoutine(FillAnimation(unlocked));
}

bool UI_Unlockables::ScreenTouched() {
    const engine::InputState& in = engine::ui::UiInput::State();
    if (in.GetMouseButton(0)) return true;
    for (const engine::Pointer& p : in.Pointers())
        if (p.phase == engine::PointerPhase::Began) return true;
    return false;
}

engine::Routine UI_Unlockables::FillAnimation(bool unlocked) {
    UnlockableController* c = Controller();
    // An unlock fills the bar completely, as it still shows the unlocked item. With no controller
    // the target equals the present fill: the bar stands still, but the routine goes on to bring
    // back the continue button.
    const float target = unlocked ? 1.0f : (c ? c->UnlockProgression() : Fill());
    const float start = Fill();
    for (float a = 0; a < 1;) {
        co_await engine::NextFrame();
        // `a` is the share of the duration that has passed: with a duration of 1 s and frames of
        // 0.25 s it reaches 1 in four frames. A duration of zero or less finishes in one frame and
        // avoids the division.
        a += fillAnimationDuration > 0 ? engine::Time::DeltaTime() / fillAnimationDuration : 1.0f;
        SetFill(engine::Mathf::Lerp(start, target, a));
    }
    if (unlocked) {
        if (engine::FeedbackPlayer* f = onUnlocked.Get()) f->Play();
        if (UI_UnlockedPopUp* popUp = unlockedPopUp.Get()) popUp->GetGameObject().SetActive(true);
        co_await engine::WaitForSeconds(unlockedPopUpDelay);
        // Touches are not looked at until the delay is over, so a tap that begins and ends within
        // it does not dismiss the pop-up.
        co_await engine::WaitUntil([] { return ScreenTouched(); });
        // This also loads the next item into the pop-up. No wait lies between here and the hiding
        // below, so both happen in the same step of the routine.
        ShowFirstLocked();
        if (UI_UnlockedPopUp* popUp = unlockedPopUp.Get()) popUp->GetGameObject().SetActive(false);
    }
    if (engine::ui::Button* b = continueButton.Get()) b->GetGameObject().SetActive(true);
}

void UI_Unlockables::Close() {
    isActive = false;
    // A routine still running would go on changing the bar, pop-up and button after the panel
    // closes.
    if (!fillRoutine.IsNull()) StopRoutine(fillRoutine);
    fillRoutine = {};
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
}
