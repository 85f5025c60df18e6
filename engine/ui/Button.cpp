/*
 * Runs onClick for a left click or a submit, both through Press, which ignores an inactive or
 * non-interactable button. A submit also shows the pressed state, which FinishSubmit ends after
 * the fade.
 */
#include "engine/ui/Button.h"

#include "engine/core/Routine.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Button)

void Button::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("onClick", onClick);
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // The click may have turned the button off.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartRoutine(FinishSubmit(colors.fadeDuration));
}

}  // namespace engine::ui

namespace engine::ui {

Routine Button::FinishSubmit(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    // The state is read after the wait, so a selection change during the fade is respected.
    DoStateTransition(CurrentSelectionState(), false);
}

}  // namespace engine::ui
