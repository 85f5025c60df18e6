#include "src/uikit/SmartButtonHoldable.h"

#include <algorithm>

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

void SmartButtonHoldable::Update() {
    if (!eventData || !isPressing) return;
    const float now = SmartCore::GameClock();
    if (now < lastTrigger + currentInterval) return;
    lastTrigger = now;
    currentInterval = std::max(triggerMinimumInterval, currentInterval - intervalDecrease);
    if (isFirstPressDone) {
        engine::ui::PointerEventData copy = *eventData;
        SmartButton::OnPointerClick(copy);
    }
    isFirstPressDone = true;
}
