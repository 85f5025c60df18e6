#pragma once

#include <optional>

#include "engine/ui/EventData.h"
#include "src/uikit/SmartButton.h"

// A SmartButton that repeats its click while held, faster and faster: the first due frame of a hold only
// arms the repeat, then the interval shrinks by intervalDecrease down to triggerMinimumInterval. Every
// repeat still passes the click debounce. A hold whose pointer is no longer down (its release was lost to
// a focus change or an input block) ends instead of repeating on its own.
class SmartButtonHoldable : public SmartButton {
    ENGINE_TYPE(SmartButtonHoldable, SmartButton)

public:
    float triggerInterval = 0.2f;
    float intervalDecrease = 0.05f;
    float triggerMinimumInterval = 0.02f;
    // Game-clock seconds of the last repeat step.
    float lastTrigger = 0;
    float currentInterval = 0.2f;
    bool isPressing = false;
    bool isFirstPressDone = false;
    // A copy of the press's pointer event while held.
    std::optional<engine::ui::PointerEventData> eventData;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ResetHold();
    bool HeldPointerIsDown() const;
};
