/*
 * Repeats a click from Update for as long as the press recorded by OnPointerDown lasts. Release,
 * exit, a delivered click or a pointer found to be up all end in ResetHold, which restores the
 * starting interval. Repeats call SmartButton::OnPointerClick directly, because this class's own
 * override would end the hold.
 */
#include "src/uikit/SmartButtonHoldable.h"

#include <algorithm>

#include "engine/ui/UiInput.h"

ENGINE_REGISTER_TYPE(SmartButtonHoldable)

void SmartButtonHoldable::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("triggerInterval", triggerInterval);
    r.Field("intervalDecrease", intervalDecrease);
    r.Field("triggerMinimumInterval", triggerMinimumInterval);
}

void SmartButtonHoldable::Awake() {
    SmartButton::Awake();
    ResetHold();
}

void SmartButtonHoldable::ResetHold() {
    eventData.reset();
    isPressing = false;
    isFirstPressDone = false;
    currentInterval = triggerInterval;
}

void SmartButtonHoldable::OnPointerDown(engine::ui::PointerEventData& data) {
    if (!IsInteractable()) {
        ResetHold();
        return;
    }
    SmartButton::OnPointerDown(data);
    eventData = data;
    isPressing = true;
    currentInterval = triggerInterval;
}

void SmartButtonHoldable::OnPointerUp(engine::ui::PointerEventData& data) {
    // A button that stopped being interactable during the press skips the base handling, but its
    // hold must still end.
    if (IsInteractable()) SmartButton::OnPointerUp(data);
    ResetHold();
}

void SmartButtonHoldable::OnPointerExit(engine::ui::PointerEventData& data) {
    if (IsInteractable()) SmartButton::OnPointerExit(data);
    ResetHold();
}

void SmartButtonHoldable::OnPointerClick(engine::ui::PointerEventData& data) {
    SmartButton::OnPointerClick(data);
    ResetHold();
}

// Needs a stored eventData, which it reads unchecked; Update tests for one first.
bool SmartButtonHoldable::HeldPointerIsDown() const {
    const engine::InputState& in = engine::ui::UiInput::State();
    const auto down = [](const engine::Pointer& p) {
        return p.phase != engine::PointerPhase::Ended && p.phase != engine::PointerPhase::Canceled;
    };
    if (eventData->pointerId < 0) {
        // The mouse: its pointer when the front end reports one, else its button.
        for (const engine::Pointer& p : in.Pointers())
            if (p.isMouse) return down(p);
        return in.GetMouseButton(static_cast<int>(eventData->button));
    }
    const engine::Pointer* touch = in.FindPointer(eventData->pointerId);
    // A touch that is no longer listed counts as released.
    return touch && !touch->isMouse && down(*touch);
}

void SmartButtonHoldable::Update() {
    if (!eventData || !isPressing) return;
    if (!HeldPointerIsDown()) {
        ResetHold();
        return;
    }
    const float now = SmartCore::GameClock();
    // lastTrigger outlives ResetHold, so a press made long after the last step is due at its first
    // Update.
    if (now < lastTrigger + currentInterval) return;
    lastTrigger = now;
    // With the default fields the waits of one hold are 0.2, 0.15, 0.1 and 0.05 seconds, then 0.02
    // from there on.
    currentInterval = std::max(triggerMinimumInterval, currentInterval - intervalDecrease);
    if (isFirstPressDone) {
        // The click gets its own copy, since a handler that ends the hold would clear eventData
        // while it is in use.
        engine::ui::PointerEventData copy = *eventData;
        SmartButton::OnPointerClick(copy);
    }
    isFirstPressDone = true;
}
