/*
 * Filters pointer input after the base module has done its work: both overrides call the base
 * first, so its pointer data stays up to date, then remove presses and releases while InputBlocked
 * is true. The blocker is looked up on each call, so a block takes effect at the next pointer
 * query.
 */
#include "src/core/OrvaneInputModule.h"

#include "src/core/IInteractionBlocker.h"

ENGINE_REGISTER_TYPE(OrvaneInputModule)

bool OrvaneInputModule::InputBlocked() const {
    IInteractionBlockerSource* source = gameController.Get();
    // Without a controller or a blocker, input passes.
    const IInteractionBlocker* blocker = source ? source->GetInteractionBlocker() : nullptr;
    return blocker && blocker->Blocked();
}

engine::ui::PointerEventData& OrvaneInputModule::GetTouchPointerEventData(const engine::Pointer& touch,
                                                                          bool& pressed, bool& released) {
    engine::ui::PointerEventData& data = Super::GetTouchPointerEventData(touch, pressed, released);
    if (InputBlocked()) {
        pressed = false;
        released = false;
    }
    return data;
}

engine::ui::MouseState& OrvaneInputModule::GetMousePointerEventData(int id) {
    engine::ui::MouseState& state = Super::GetMousePointerEventData(id);
    if (InputBlocked()) {
        using engine::ui::InputButton;
        // Each button gets its own event data back; only its press state changes.
        for (InputButton button : {InputButton::Left, InputButton::Right, InputButton::Middle})
            state.SetButtonState(button, engine::ui::FramePressState::NotChanged,
                                 state.GetButtonState(button).buttonData);
    }
    return state;
}
