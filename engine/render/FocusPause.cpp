/*
 * Passes focus events to the engine in list order, then calls SetPaused only when the combined
 * focus and background state differs from the stored one.
 */
#include "engine/render/FocusPause.h"

#include "engine/core/Engine.h"

namespace engine {

bool FocusPause::Update(Engine& engine, const InputState& input) {
    for (AppEvent e : input.AppEvents())
        if (e == AppEvent::FocusLost || e == AppEvent::FocusGained)
            engine.SetFocused(e == AppEvent::FocusGained);
    const bool shouldPause = !input.HasFocus() || input.IsPaused();
    if (shouldPause != paused) {
        paused = shouldPause;
        engine.SetPaused(paused);
    }
    return paused;
}

}  // namespace engine
