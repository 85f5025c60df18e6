/*
 * Keeps one click deadline, blockUntil, and turns state names into events. SmartButton and
 * SmartToggle ask IsBlockingInteraction about each left click; it relies on BlockInteraction,
 * which tests the deadline and moves it in one step. Names outside the four handled ones match
 * nothing.
 */
#include "src/uikit/SmartCore.h"

#include "engine/core/Time.h"

float SmartCore::GameClock() {
    return static_cast<float>(engine::Time::Elapsed());
}

void SmartCore::Reflect(engine::Reflector& r) {
    r.Field("useEvents", useEvents);
    r.Field("delayInteraction", delayInteraction);
    r.Field("onNormal", onNormal);
    r.Field("onHighlighted", onHighlighted);
    r.Field("onPressed", onPressed);
    r.Field("onDisabled", onDisabled);
    r.Field("onColorTint", onColorTint);
}

bool SmartCore::IsBlockingInteraction(bool isInteractable) {
    if (!isInteractable) return true;
    // This is more than a query: an answer of false has already started the next window, so ask
    // once per click.
    return BlockInteraction(delayInteraction) == BlockResult::Failed;
}

BlockResult SmartCore::BlockInteraction(float length) {
    const float now = GameClock();
    // The end of the window is exclusive. With a length of 0.5, a click at 10.0 sets the deadline
    // to 10.5; one at 10.4 fails and leaves it there, and one at 10.5 succeeds.
    if (now < blockUntil) return BlockResult::Failed;
    blockUntil = now + length;
    return BlockResult::Succeeded;
}

void SmartCore::ResetInteraction() {
    blockUntil = GameClock();
}

void SmartCore::DoStateTransition(std::string_view stateName, bool) {
    if (!useEvents) return;
    if (stateName == "Normal")
        onNormal.Invoke();
    else if (stateName == "Highlighted")
        onHighlighted.Invoke();
    else if (stateName == "Pressed")
        onPressed.Invoke();
    else if (stateName == "Disabled")
        onDisabled.Invoke();
}

void SmartCore::HandleTint(engine::ui::Selectable::Transition transition,
                           const engine::ui::ColorBlock& colors, std::string_view stateName) {
    // useEvents is not consulted here, so the tint is reported even when the state events are off.
    if (transition != engine::ui::Selectable::Transition::ColorTint) return;
    if (stateName == "Normal")
        onColorTint.Invoke(colors.normalColor);
    else if (stateName == "Highlighted")
        onColorTint.Invoke(colors.highlightedColor);
    else if (stateName == "Pressed")
        onColorTint.Invoke(colors.pressedColor);
    else if (stateName == "Disabled")
        onColorTint.Invoke(colors.disabledColor);
}
