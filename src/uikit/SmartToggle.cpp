/*
 * Passes a left click to the engine's Toggle only once the core accepts it, so a refused click
 * does not reach the base's click handling from here.
 */
#include "src/uikit/SmartToggle.h"

ENGINE_REGISTER_TYPE(SmartToggle)

void SmartToggle::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("core", core);
    r.Method("BlockInteraction", &SmartToggle::BlockInteraction);
    r.Method("ResetInteraction", &SmartToggle::ResetInteraction);
}

void SmartToggle::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (eventData.button != engine::ui::InputButton::Left) return;
    if (core.IsBlockingInteraction(IsInteractable())) return;
    Toggle::OnPointerClick(eventData);
}

void SmartToggle::DoStateTransition(SelectionState state, bool instant) {
    const std::string_view name = StateName(state);
    // An inactive or disabled toggle raises no state event, while its tint is still reported
    // below.
    if (IsActiveAndEnabled()) core.DoStateTransition(name, instant);
    core.HandleTint(transition, colors, name);
    Toggle::DoStateTransition(state, instant);
}
