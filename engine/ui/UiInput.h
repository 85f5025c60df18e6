#pragma once
// The input the UI event system reads each frame. The window front end points it at the InputState it
// fills from its window (UseExternal) and begins that state's frames itself. Without one, UiInput keeps its
// own state fed by a queue of synthetic events: tests and the headless runner push presses, moves and
// releases, and the UI's frame step applies them at the next input phase.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/InputState.h"

namespace engine::ui {

class UiInput {
public:
    static const InputState& State();

    // The front end's state (it must outlive its use); nullptr returns to the internal queue.
    static void UseExternal(const InputState* state);
    static bool HasExternal();

    // Queued for the next frame. Touches use ids from 1; the mouse is pointer InputState::MOUSE_POINTER_ID.
    static void PointerDown(int id, Vector2 position, bool isMouse = false);
    static void PointerMove(int id, Vector2 position);
    static void PointerUp(int id, Vector2 position);
    static void PointerCancel(int id);
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);
    static void Scroll(Vector2 delta);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void SetFocus(bool focused);
    // Typed text (UTF-8), as the window's text input delivers it.
    static void TypeText(std::string utf8);

    // Set by a text field while it is being edited; the window turns the platform's text input (a phone's
    // keyboard) on and off to match.
    static void SetTextInputWanted(bool wanted);
    static bool TextInputWanted();

    // Starts the internal state's frame and applies the queue (nothing when an external state is used).
    static void BeginFrame();
    // Drops the queue and the internal state (tests).
    static void Reset();
};

}  // namespace engine::ui
