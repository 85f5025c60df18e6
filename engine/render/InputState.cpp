/*
 * Collects input calls into a state that holds still for queries during a frame. BeginFrame must
 * run before the frame's input is fed in, because it clears the key edges, deltas, events and
 * typed text of the previous frame. Held keys, mouse buttons and live pointers carry over.
 * Pointers move through phases, and a finished one stays listed until the next BeginFrame so that
 * its end can be seen.
 */
#include "engine/render/InputState.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
    // Must come before the loop below, which turns pending releases into Ended; erased afterwards,
    // they would vanish unseen. A quick tap thus shows as Began, then Ended a frame later, and is
    // gone in the third.
    std::erase_if(pointers, [](const Pointer& p) {
        return (p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled) && !p.releasePending;
    });
    for (Pointer& p : pointers) {
        p.delta = glm::vec2(0.0f);
        if (p.releasePending) {
            p.releasePending = false;
            p.phase = PointerPhase::Ended;
        } else {
            p.phase = PointerPhase::Stationary;
        }
    }
    pressed.reset();
    released.reset();
    scrollDelta = glm::vec2(0.0f);
    appEvents.clear();
    typedText.clear();
}

// The pointer refers into the vector and holds only until an element is added or erased.
Pointer* InputState::Find(int id) {
    for (Pointer& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

const Pointer* InputState::FindPointer(int id) const {
    for (const Pointer& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// Finished pointers still listed count as used. With ids 1, 2 and 4 listed, a search from 1 gives
// 3.
int InputState::FreePointerId(int from) const {
    int id = from;
    while (FindPointer(id))
        ++id;
    return id;
}

void InputState::PointerDown(int id, glm::vec2 position, bool isMouse) {
    if (Pointer* p = Find(id)) {
        // A pointer that ended this frame and comes down again keeps its old record until the frame ends;
        // reuse it as a fresh press.
        if (p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled || p->releasePending) {
            *p = Pointer{id, position, glm::vec2(0.0f), position, PointerPhase::Began, isMouse, false};
            return;
        }
        PointerMove(id, position);
        return;
    }
    pointers.push_back(Pointer{id, position, glm::vec2(0.0f), position, PointerPhase::Began, isMouse, false});
}

void InputState::PointerMove(int id, glm::vec2 position) {
    Pointer* p = Find(id);
    if (!p || p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled || p->releasePending)
        return;
    // Adds up over several moves in a frame: from 10 to 14 to 20 gives a delta of 10.
    p->delta += position - p->position;
    p->position = position;
    // Began is kept, so a press that also moves within its first frame is still seen as a press.
    if (p->phase != PointerPhase::Began) p->phase = PointerPhase::Moved;
}

void InputState::PointerUp(int id, glm::vec2 position) {
    Pointer* p = Find(id);
    if (!p || p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled) return;
    p->delta += position - p->position;
    p->position = position;
    // A tap shorter than a frame must still be seen as a press first.
    if (p->phase == PointerPhase::Began)
        p->releasePending = true;
    else
        p->phase = PointerPhase::Ended;
}

void InputState::PointerCancel(int id) {
    Pointer* p = Find(id);
    if (!p) return;
    // Left set, this flag would make BeginFrame keep the pointer and report it as Ended.
    p->releasePending = false;
    p->phase = PointerPhase::Canceled;
}

void InputState::CancelAllPointers() {
    for (Pointer& p : pointers) {
        p.releasePending = false;
        // Unlike PointerCancel, a pointer that has already ended keeps its normal end.
        if (p.phase != PointerPhase::Ended) p.phase = PointerPhase::Canceled;
    }
    for (bool& b : mouseHeld)
        b = false;
}

void InputState::KeyDown(KeyCode key) {
    // Count is one past the last bit of the key sets, so it must not reach them.
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    // Repeated downs of a held key add no new press. A key struck and let go within one frame is
    // in both pressed and released, but no longer in held.
    if (!held.test(Index(key))) pressed.set(Index(key));
    held.set(Index(key));
}

void InputState::KeyUp(KeyCode key) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    if (held.test(Index(key))) released.set(Index(key));
    held.reset(Index(key));
}

void InputState::ReleaseAllKeys() {
    // Merged in, to keep releases already recorded this frame, and done before held is cleared.
    released |= held;
    held.reset();
}

void InputState::MouseMove(glm::vec2 position) {
    mousePosition = position;
    mousePresent = true;
}

void InputState::MouseButton(int button, bool down) {
    if (button >= 0 && button < 3) mouseHeld[button] = down;
}

// Only changes of state are recorded; a repeat returns early. Focus starts out as held, so a first
// FocusGained adds no event. A quit request stays set, as no case clears it.
void InputState::PushAppEvent(AppEvent event) {
    switch (event) {
        case AppEvent::FocusGained:
            if (hasFocus) return;
            hasFocus = true;
            break;
        case AppEvent::FocusLost:
            if (!hasFocus) return;
            hasFocus = false;
            // Keys and touches held while focus goes away never see their release.
            ReleaseAllKeys();
            CancelAllPointers();
            break;
        case AppEvent::Paused:
            if (paused) return;
            paused = true;
            break;
        case AppEvent::Resumed:
            if (!paused) return;
            paused = false;
            break;
        case AppEvent::QuitRequested:
            if (quitRequested) return;
            quitRequested = true;
            break;
    }
    appEvents.push_back(event);
}

}  // namespace engine
