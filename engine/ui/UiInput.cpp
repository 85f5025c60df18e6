/*
 * Buffers synthetic input as closures and replays them on an internal InputState when the UI frame
 * begins. Calls such as PointerDown only append to the queue; BeginFrame opens the state's frame,
 * then runs the closures in the order they were pushed. The external pointer and the text input
 * flag bypass the queue and take effect at once. Everything sits in one static without locking, so
 * callers must share a thread.
 */
#include "engine/ui/UiInput.h"

#include <functional>

namespace engine::ui {

namespace {
struct InputQueue {
    InputState state;
    const InputState* external = nullptr;
    std::vector<std::function<void(InputState&)>> queue;
    bool textInputWanted = false;
};
InputQueue& Q() {
    static InputQueue q;
    return q;
}
void Push(std::function<void(InputState&)> fn) {
    Q().queue.push_back(std::move(fn));
}
}  // namespace

const InputState& UiInput::State() {
    return Q().external ? *Q().external : Q().state;
}

void UiInput::UseExternal(const InputState* state) {
    Q().external = state;
}

bool UiInput::HasExternal() {
    return Q().external != nullptr;
}

void UiInput::PointerDown(int id, Vector2 position, bool isMouse) {
    Push([=](InputState& s) {
        s.PointerDown(id, position, isMouse);
        if (isMouse) {
            s.MouseMove(position);
            s.MouseButton(0, true);
        }
    });
}

void UiInput::PointerMove(int id, Vector2 position) {
    Push([=](InputState& s) {
        s.PointerMove(id, position);
        // Looked up when the closure runs, not when it is queued, so a press queued earlier in the
        // same frame is already applied.
        if (const Pointer* p = s.FindPointer(id); p && p->isMouse) s.MouseMove(position);
    });
}

void UiInput::PointerUp(int id, Vector2 position) {
    Push([=](InputState& s) {
        const Pointer* p = s.FindPointer(id);
        // Read before the release, which may change or drop the pointer's entry.
        bool isMouse = p && p->isMouse;
        s.PointerUp(id, position);
        if (isMouse) {
            s.MouseMove(position);
            s.MouseButton(0, false);
        }
    });
}

void UiInput::PointerCancel(int id) {
    Push([=](InputState& s) { s.PointerCancel(id); });
}

void UiInput::MouseMove(Vector2 position) {
    Push([=](InputState& s) {
        s.MouseMove(position);
        if (s.FindPointer(InputState::MOUSE_POINTER_ID))
            s.PointerMove(InputState::MOUSE_POINTER_ID, position);
    });
}

void UiInput::MouseButton(int button, bool down) {
    Push([=](InputState& s) { s.MouseButton(button, down); });
}

void UiInput::Scroll(Vector2 delta) {
    Push([=](InputState& s) { s.Scroll(delta); });
}

void UiInput::KeyDown(KeyCode key) {
    Push([=](InputState& s) { s.KeyDown(key); });
}

void UiInput::KeyUp(KeyCode key) {
    Push([=](InputState& s) { s.KeyUp(key); });
}

void UiInput::SetFocus(bool focused) {
    Push([=](InputState& s) { s.PushAppEvent(focused ? AppEvent::FocusGained : AppEvent::FocusLost); });
}

void UiInput::TypeText(std::string utf8) {
    Push([text = std::move(utf8)](InputState& s) { s.TypeText(text); });
}

void UiInput::SetTextInputWanted(bool wanted) {
    Q().textInputWanted = wanted;
}

bool UiInput::TextInputWanted() {
    return Q().textInputWanted;
}

void UiInput::BeginFrame() {
    InputQueue& q = Q();
    if (q.external) return;
    q.state.BeginFrame();
    // The queue is moved out before it runs, so a closure that pushes more input neither disturbs
    // this loop nor runs in it; that input waits for the next frame.
    auto pending = std::move(q.queue);
    q.queue.clear();
    for (auto& fn : pending)
        fn(q.state);
}

void UiInput::Reset() {
    Q().queue.clear();
    Q().state = InputState{};
    Q().external = nullptr;
    Q().textInputWanted = false;
}

}  // namespace engine::ui
