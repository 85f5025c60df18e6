#pragma once
// Translates SDL events into the engine's InputState: the left mouse button is pointer 0, each finger gets
// the lowest free pointer id, positions become drawable pixels with the origin at the bottom-left.
#include <SDL.h>

#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/InputState.h"

namespace engine {

KeyCode KeyFromSdl(SDL_Keycode key);

class SdlInput {
public:
    // Window coordinates (mouse) and drawable pixels can differ on high-density screens.
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    void Handle(const SDL_Event& event, InputState& input);
    // Starts or stops SDL's text input (which shows a phone's keyboard) to match whether a text field wants
    // typed text.
    static void SyncTextInput(bool wanted);

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;

    glm::ivec2 window{1, 1}, drawable{1, 1};
    std::unordered_map<SDL_FingerID, int> fingers;
    bool minimized = false;
};

}  // namespace engine
