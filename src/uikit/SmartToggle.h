#pragma once

#include "engine/ui/Toggle.h"
#include "src/uikit/SmartCore.h"

// A toggle whose clicks are debounced like SmartButton's and whose visual states raise the core's events.
class SmartToggle : public engine::ui::Toggle {
    ENGINE_TYPE(SmartToggle, engine::ui::Toggle)

public:
    SmartCore core;

    void BlockInteraction(float length) { core.BlockInteraction(length); }
    void ResetInteraction() { core.ResetInteraction(); }

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};
