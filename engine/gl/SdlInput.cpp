/*
 * Turns SDL's mouse, touch, keyboard, text and window events into calls on an InputState. The
 * window hands over its sizes through SetSizes first, then passes each polled event to Handle,
 * which converts positions with FromWindow or FromTouch and keys with KeyFromSdl. Two pieces of
 * state live between events: the map from SDL finger ids to pointer ids, and whether the window
 * was minimised. Sizes must be current before an event is handled, because positions are scaled by
 * them.
 */
#include "engine/gl/SdlInput.h"

#include <cstring>
#include <string_view>

namespace engine {

// The three range checks rely on both SDL's codes and the KeyCode entries being consecutive:
// SDLK_d is 3 past SDLK_a, so it gives the entry 3 past KeyCode::A. Reordering those KeyCode
// entries would break this silently. Keys with no match give KeyCode::None, among them the keypad
// digits, which lie outside the SDLK_0 to SDLK_9 range.
KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back button
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Compares with SDL's own state first, so calling it every frame reaches SDL only when the wish
// changes.
void SdlInput::SyncTextInput(bool wanted) {
    if (wanted == bool(SDL_IsTextInputActive())) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Both sizes are kept at 1 or more, since FromWindow divides by the window size and a window can
// report zero.
void SdlInput::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    window = glm::max(windowSize, glm::ivec2(1));
    drawable = glm::max(drawableSize, glm::ivec2(1));
}

// Scales to drawable pixels and flips y, as SDL counts down from the top. With a 800x600 window
// and a 1600x1200 drawable the scale is 2, so (100, 150) becomes (200, 1200 - 300) = (200, 900).
glm::vec2 SdlInput::FromWindow(int x, int y) const {
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(window);
    return {float(x) * scale.x, float(drawable.y) - float(y) * scale.y};
}

// SDL gives finger positions as fractions of the window from the top-left, so the window size is
// not needed: (0.25, 0.25) on a 1600x1200 drawable is (400, 900).
glm::vec2 SdlInput::FromTouch(float x, float y) const {
    return {x * float(drawable.x), (1.0f - y) * float(drawable.y)};
}

void SdlInput::Handle(const SDL_Event& e, InputState& input) {
    input.SetScreenSize(drawable);
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL marks mouse events it makes up from touches with this id. The finger events
            // below already cover them, so taking both would make one tap two pointers.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.MouseMove(FromWindow(e.motion.x, e.motion.y));
            // The mouse position follows every motion, but pointer 0 moves only while the left
            // button is held, as a finger exists only while it touches.
            if (e.motion.state & SDL_BUTTON_LMASK)
                input.PointerMove(InputState::MOUSE_POINTER_ID, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p = FromWindow(e.button.x, e.button.y);
            // SDL numbers the buttons left 1, middle 2, right 3, while the engine wants left 0,
            // right 1, middle 2, so subtracting one would swap the last two. Other buttons become
            // -1 and never act as a pointer.
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            input.MouseButton(button, down);
            input.MouseMove(p);
            if (button == 0) {
                if (down)
                    input.PointerDown(InputState::MOUSE_POINTER_ID, p, true);
                else
                    input.PointerUp(InputState::MOUSE_POINTER_ID, p);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            input.Scroll({float(e.wheel.x), float(e.wheel.y)});
            break;
        case SDL_FINGERDOWN: {
            auto it = fingers.find(e.tfinger.fingerId);
            // A finger that is already known keeps its pointer id if a second down event arrives
            // without an up between them.
            const int id = it != fingers.end() ? it->second : input.FreePointerId(0);
            fingers[e.tfinger.fingerId] = id;
            input.PointerDown(id, FromTouch(e.tfinger.x, e.tfinger.y), false);
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers.find(e.tfinger.fingerId);
            // Motion of a finger that is not in the map is dropped, for instance one still
            // touching after a focus loss emptied the map.
            if (it != fingers.end()) input.PointerMove(it->second, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers.find(e.tfinger.fingerId);
            if (it == fingers.end()) break;
            input.PointerUp(it->second, FromTouch(e.tfinger.x, e.tfinger.y));
            // Erased last, because the iterator supplies the pointer id for the call above.
            fingers.erase(it);
            break;
        }
        case SDL_KEYDOWN:
            // SDL repeats this event while a key is held, and the repeats are passed on too. Keys
            // without a mapping arrive as KeyCode::None.
            input.KeyDown(KeyFromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input.KeyUp(KeyFromSdl(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            // The text sits in a fixed array inside the event, so strnlen stops at the array's end
            // even if no terminator is found. The view points into the event itself.
            input.TypeText(std::string_view(e.text.text, strnlen(e.text.text, sizeof(e.text.text))));
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    input.PushAppEvent(AppEvent::FocusGained);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The up events of fingers still down may never arrive once focus is gone.
                    // Forgetting them here also means that later motion or up events for them are
                    // ignored until a new down.
                    fingers.clear();
                    input.PushAppEvent(AppEvent::FocusLost);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized = true;
                    input.PushAppEvent(AppEvent::Paused);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also reports a restore when a maximised window returns to its normal
                    // size. The flag lets Resumed through only after a minimise has sent Paused.
                    if (minimized) input.PushAppEvent(AppEvent::Resumed);
                    minimized = false;
                    break;
#if defined(__EMSCRIPTEN__)
                // A page whose tab goes to the background (or a phone's browser leaving for another app).
                case SDL_WINDOWEVENT_HIDDEN:
                    input.PushAppEvent(AppEvent::Paused);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    input.PushAppEvent(AppEvent::Resumed);
                    break;
#endif
                case SDL_WINDOWEVENT_LEAVE:
                    break;
                default:
                    break;
            }
            break;
        // Phones report going to the background through these application events, which map to the
        // same Paused and Resumed pair as minimising.
        case SDL_APP_WILLENTERBACKGROUND:
            input.PushAppEvent(AppEvent::Paused);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.PushAppEvent(AppEvent::Resumed);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            input.PushAppEvent(AppEvent::QuitRequested);
            break;
        default:
            break;
    }
}

}  // namespace engine
