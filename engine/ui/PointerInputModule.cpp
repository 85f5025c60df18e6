/*
 * Turns raw mouse and touch input into per-pointer event data and sends the drag, hover and
 * deselect events that follow from it. UpdateModule samples the mouse into member arrays, which
 * GetMousePointerEventData later reads, so it has to run first in a frame. Event data lives in a
 * map keyed by pointer id and persists between frames; deltas are measured against the position
 * stored there. Touch and mouse paths share one raycast result buffer, emptied after each use.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(PointerInputModule)

bool MouseState::AnyPressesThisFrame() const {
    for (const auto& b : buttons)
        if (b.PressedThisFrame()) return true;
    return false;
}

bool MouseState::AnyReleasesThisFrame() const {
    for (const auto& b : buttons)
        if (b.ReleasedThisFrame()) return true;
    return false;
}

void PointerInputModule::UpdateModule() {
    const InputState& in = Input();
    const Pointer* mouse = nullptr;
    for (const Pointer& p : in.Pointers())
        if (p.isMouse) mouse = &p;
    // A mouse pointer in the list counts as a mouse even if MousePresent() says no, and its
    // position takes precedence.
    mousePresent = in.MousePresent() || mouse;
    mousePosition = mouse ? mouse->position : in.MousePosition();
    for (int b = 0; b < 3; ++b) {
        if (b == 0 && mouse) {
            // The left button rides on the mouse pointer so that a click shorter than a frame is seen.
            mouseDown[0] = mouse->phase == PointerPhase::Began;
            mouseUp[0] = mouse->phase == PointerPhase::Ended || mouse->phase == PointerPhase::Canceled;
            // Any phase other than Ended or Canceled counts as held, including the frame of the
            // press.
            mouseHeld[0] = !mouseUp[0];
            continue;
        }
        bool held = in.GetMouseButton(b);
        // Edges come from comparing with the state stored by the previous call, so mouseHeld must
        // be written last. A second call in the same frame would find no change and erase the
        // press or release.
        mouseDown[b] = held && !mouseHeld[b];
        mouseUp[b] = !held && mouseHeld[b];
        mouseHeld[b] = held;
    }
}

PointerEventData* PointerInputModule::GetPointerData(int id) const {
    auto it = pointerData.find(id);
    return it == pointerData.end() ? nullptr : it->second.get();
}

// Finds or creates the data for an id. The map owns each object through a unique_ptr, so the
// returned reference stays good while other ids are added; GetMousePointerEventData depends on
// this when it holds three at once.
PointerEventData& PointerInputModule::GetPointerData(int id, bool& created) {
    auto it = pointerData.find(id);
    if (it != pointerData.end()) {
        created = false;
        return *it->second;
    }
    created = true;
    auto data = std::make_unique<PointerEventData>(GetEventSystem());
    data->pointerId = id;
    // Taken before the move, which leaves data empty.
    PointerEventData& ref = *data;
    pointerData.emplace(id, std::move(data));
    return ref;
}

// Destroys the stored object for this id, so references and pointers to it, including those handed
// to mouseState, must not be used afterwards.
void PointerInputModule::RemovePointerData(const PointerEventData& data) {
    pointerData.erase(data.pointerId);
}

// An id with no data gives false.
bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter.Get() != nullptr;
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Pointer& touch, bool& pressed,
                                                               bool& released) {
    bool created = false;
    PointerEventData& data = GetPointerData(touch.id, created);
    data.Reset();
    // A touch first seen in a later phase still counts as pressed, so its press is not lost. If
    // that phase is Ended, both pressed and released come back true.
    pressed = created || touch.phase == PointerPhase::Began;
    released = touch.phase == PointerPhase::Canceled || touch.phase == PointerPhase::Ended;
    if (created) data.position = touch.position;
    // Must be computed before the stored position is overwritten: from (100, 200) to (104, 197)
    // the delta is (4, -3). A new press starts at zero, whatever position an earlier touch with
    // this id left behind.
    data.delta = pressed ? Vector2(0.0f) : touch.position - data.position;
    data.position = touch.position;
    data.button = InputButton::Left;
    if (touch.phase == PointerPhase::Canceled) {
        // A cancelled touch is treated as being over nothing, so its release finds no object
        // underneath.
        data.pointerCurrentRaycast.Clear();
    } else if (EventSystem* es = GetEventSystem()) {
        es->RaycastAll(data, raycastResultCache);
        data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
        raycastResultCache.clear();
    }
    return data;
}

FramePressState PointerInputModule::StateForMouseButton(int button) const {
    bool pressed = GetMouseButtonDown(button);
    bool released = GetMouseButtonUp(button);
    // Tested first, otherwise a press and release in one frame would be reported as a press alone.
    if (pressed && released) return FramePressState::PressedAndReleased;
    if (pressed) return FramePressState::Pressed;
    if (released) return FramePressState::Released;
    return FramePressState::NotChanged;
}

// Refreshes the data of all three buttons from a single raycast made for the left one. The id is
// ignored, and the result is the member mouseState, overwritten by the next call.
MouseState& PointerInputModule::GetMousePointerEventData(int /*id*/) {
    bool created = false;
    PointerEventData& left = GetPointerData(MOUSE_LEFT_ID, created);
    left.Reset();
    // Gives new data a zero delta instead of a jump from its default position.
    if (created) left.position = mousePosition;
    left.delta = mousePosition - left.position;
    left.position = mousePosition;
    left.scrollDelta = Input().ScrollDelta();
    left.button = InputButton::Left;
    if (EventSystem* es = GetEventSystem()) {
        es->RaycastAll(left, raycastResultCache);
        left.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
        raycastResultCache.clear();
    }
    auto copyTo = [&](int id, InputButton button) -> PointerEventData& {
        bool made = false;
        PointerEventData& d = GetPointerData(id, made);
        d.Reset();
        d.position = left.position;
        d.delta = left.delta;
        d.scrollDelta = left.scrollDelta;
        d.pointerCurrentRaycast = left.pointerCurrentRaycast;
        // The hovered object is tracked on the left button's data and mirrored here, so all three
        // agree. Press and drag fields are not copied, as each button keeps its own.
        d.pointerEnter = left.pointerEnter;
        d.button = button;
        return d;
    };
    PointerEventData& right = copyTo(MOUSE_RIGHT_ID, InputButton::Right);
    PointerEventData& middle = copyTo(MOUSE_MIDDLE_ID, InputButton::Middle);
    mouseState.SetButtonState(InputButton::Left, StateForMouseButton(0), &left);
    mouseState.SetButtonState(InputButton::Right, StateForMouseButton(1), &right);
    mouseState.SetButtonState(InputButton::Middle, StateForMouseButton(2), &middle);
    return mouseState;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.CurrentRaycastObject());
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold) return true;
    Vector2 d = pressPos - currentPos;
    // Compares squared lengths to avoid a square root, and reaching the threshold is enough. With
    // a threshold of 10, a move of (6, 8) gives 100 and starts the drag, while (6, 7) gives 85 and
    // does not.
    return glm::dot(d, d) >= threshold * threshold;
}

// Does nothing in a frame without movement or without a drag target. Once the threshold is passed,
// the begin event and the first drag event go out in the same call; later calls send drag events
// without testing the distance again.
void PointerInputModule::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag.Get()) return;
    EventSystem* es = GetEventSystem();
    float threshold = es ? float(es->pixelDragThreshold) : 10.0f;
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, ExecuteEvents::beginDragHandler);
        data.dragging = true;
    }
    if (data.dragging) {
        // A drag cancels the press on anything other than the dragged object.
        if (data.PointerPress() != data.pointerDrag.Get()) {
            // The pointer-up event has to go out before the press is cleared below, as
            // PointerPress() supplies its target.
            ExecuteEvents::Execute(data.PointerPress(), data, ExecuteEvents::pointerUpHandler);
            data.eligibleForClick = false;
            data.SetPointerPress(nullptr);
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, ExecuteEvents::dragHandler);
    }
}

void PointerInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data) {
    EventSystem* es = GetEventSystem();
    if (!es) return;
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Clears the selection only, never selects the new object. Nothing happens when the handler
    // found is already selected, or when there is neither a handler nor a selection.
    if (selectHandler != es->CurrentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &data);
}

}  // namespace engine::ui
