#pragma once
// The frame's input as the engine sees it: pointers (touches, and the mouse as pointer 0), keys, the mouse
// position for hover, and application events. The window front end fills it; nothing here knows SDL.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class KeyCode : uint16_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    glm::vec2 delta{0.0f};     // movement since the previous frame
    glm::vec2 pressPosition{0.0f};
    PointerPhase phase = PointerPhase::Began;
    bool isMouse = false;
    bool releasePending = false;  // released in the frame it began: reported as Ended next frame
};

enum class AppEvent : uint8_t { FocusGained, FocusLost, Paused, Resumed, QuitRequested };

class InputState {
public:
    static constexpr int MOUSE_POINTER_ID = 0;

    // Starts a new frame: pointers that ended are dropped, the others become stationary, and the per-frame
    // key sets, deltas and events are cleared.
    void BeginFrame();

    // Front-end calls. A press of an id that is already down is treated as a move.
    void PointerDown(int id, glm::vec2 position, bool isMouse);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id, glm::vec2 position);
    void PointerCancel(int id);
    void CancelAllPointers();
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void ReleaseAllKeys();
    void MouseMove(glm::vec2 position);
    void MouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    void Scroll(glm::vec2 delta) { scrollDelta += delta; }
    void PushAppEvent(AppEvent event);
    // Text the player typed this frame (UTF-8, as the platform composed it: keyboard layout, dead keys and
    // phone keyboards included). Keys that edit (Backspace, Return, ...) stay key presses.
    void TypeText(std::string_view utf8) { typedText += utf8; }
    void SetScreenSize(glm::ivec2 size) { screenSize = size; }

    // Queries.
    const std::vector<Pointer>& Pointers() const { return pointers; }
    const Pointer* FindPointer(int id) const;
    int FreePointerId(int from) const;  // the lowest id >= from that no pointer uses
    bool GetKey(KeyCode key) const { return held.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return pressed.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return released.test(Index(key)); }
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld[button]; }
    glm::vec2 MousePosition() const { return mousePosition; }
    bool MousePresent() const { return mousePresent; }
    glm::vec2 ScrollDelta() const { return scrollDelta; }
    const std::vector<AppEvent>& AppEvents() const { return appEvents; }
    const std::string& TypedText() const { return typedText; }
    bool HasFocus() const { return hasFocus; }
    bool IsPaused() const { return paused; }
    bool QuitRequested() const { return quitRequested; }
    glm::ivec2 ScreenSize() const { return screenSize; }

private:
    static size_t Index(KeyCode key) { return size_t(key); }
    Pointer* Find(int id);

    std::vector<Pointer> pointers;
    std::bitset<size_t(KeyCode::Count)> held, pressed, released;
    bool mouseHeld[3] = {false, false, false};
    glm::vec2 mousePosition{0.0f};
    bool mousePresent = false;
    glm::vec2 scrollDelta{0.0f};
    std::vector<AppEvent> appEvents;
    std::string typedText;
    bool hasFocus = true;
    bool paused = false;
    bool quitRequested = false;
    glm::ivec2 screenSize{0, 0};
};

}  // namespace engine
