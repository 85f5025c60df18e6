/*
 * Lets the core judge each left click before the engine's Button sees it, and reports state
 * changes to the core before the base handles them.
 */
#include "src/uikit/SmartButton.h"

ENGINE_REGISTER_TYPE(SmartButton)

void SmartButton::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("core", core);
    r.Method("BlockInteraction", &SmartButton::BlockInteraction);
    r.Method("ResetInteraction", &SmartButton::ResetInteraction);
}

void SmartButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (eventData.button != engine::ui::InputButton::Left) return;
    if (core.IsBlockingInteraction(IsInteractable())) return;
    Button::OnPointerClick(eventData);
}

void SmartButton::DoStateTransition(SelectionState state, bool instant) {
    const std::string_view name = StateName(state);
    // State events need an active, enabled button; the tint below is reported without that
    // condition.
    if (IsActiveAndEnabled()) core.DoStateTransition(name, instant);
    core.HandleTint(transition, colors, name);
    Button::DoStateTransition(state, instant);
}
