#pragma once

#include "engine/ui/Button.h"
#include "src/uikit/SmartCore.h"

// A button whose clicks are debounced (a click within delayInteraction of the last accepted one is
// dropped, silently) and whose visual states raise the core's events.
class SmartButton : public engine::ui::Button {
    ENGINE_TYPE(SmartButton, engine::ui::Button)

public:
    SmartCore core;

    // Starts a debounce window of `length` seconds unless one runs.
    void BlockInteraction(float length) { core.BlockInteraction(length); }
    void ResetInteraction() { core.ResetInteraction(); }

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};
