#pragma once
// Passes the window's focus and background changes on to the engine: OnApplicationFocus follows the focus,
// and the game is paused (OnApplicationPause(true)) while it has no focus or is in the background, and
// resumed once it has both back.
#include "engine/render/InputState.h"

namespace engine {

class Engine;

class FocusPause {
public:
    // Applies this frame's application events; true while paused (the front end then stops stepping).
    bool Update(Engine& engine, const InputState& input);
    bool Paused() const { return paused; }

private:
    bool paused = false;
};

}  // namespace engine
