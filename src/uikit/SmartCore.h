#pragma once

#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"
#include "src/util/TypedEvents.h"

enum class BlockResult : int32_t { Succeeded = 0, Failed = 1 };

// What the UI kit's buttons and toggles share: a click debounce on the game clock (the engine's scaled
// time) and events for their visual states.
class SmartCore {
public:
    // Whether the four state events fire.
    bool useEvents = false;
    // The window each accepted click starts, in seconds.
    float delayInteraction = 0.5f;
    // Clicks are refused while the game clock is below this.
    float blockUntil = 0;
    engine::SceneEvent<> onNormal;
    engine::SceneEvent<> onHighlighted;
    engine::SceneEvent<> onPressed;
    engine::SceneEvent<> onDisabled;
    // The tint colour of each new state, in colour-tint mode.
    ColorEvent onColorTint;

    virtual ~SmartCore() = default;

    // True for a control that is not interactable (no window starts); otherwise whether a new window of
    // delayInteraction could not start.
    virtual bool IsBlockingInteraction(bool isInteractable);
    // Failed (and nothing changes) while a window runs; else a window of `length` starts.
    virtual BlockResult BlockInteraction(float length);
    // Ends the window at once.
    virtual void ResetInteraction();
    // With useEvents, fires the event of the state named "Normal", "Highlighted", "Pressed" or "Disabled";
    // "Selected" fires nothing.
    virtual void DoStateTransition(std::string_view stateName, bool instant);
    // In colour-tint mode fires onColorTint with the named state's colour ("Selected" fires nothing).
    void HandleTint(engine::ui::Selectable::Transition transition, const engine::ui::ColorBlock& colors,
                    std::string_view stateName);

    static float GameClock();

    void Reflect(engine::Reflector& r);
};
