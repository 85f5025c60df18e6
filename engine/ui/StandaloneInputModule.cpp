/*
 * Turns the frame's pointer and key state into UI events, sent through ExecuteEvents. Process is
 * the per-frame path: the selected object gets its update event, then touches or else the mouse
 * run through Press, move, drag and Release, and last come the navigation events. The event data
 * kept for a pointer carries its press, click and drag targets from Press to Release.
 * inputPointerEvent points at the data last pressed or released, so UpdateModule can end its drag
 * when focus goes, and it must be cleared whenever that data is dropped.
 */
#include "engine/ui/StandaloneInputModule.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(StandaloneInputModule)

void StandaloneInputModule::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("horizontalAxis", horizontalAxis);
    r.Field("verticalAxis", verticalAxis);
    r.Field("submitButton", submitButton);
    r.Field("cancelButton", cancelButton);
    r.Field("inputActionsPerSecond", inputActionsPerSecond);
    r.Field("repeatDelay", repeatDelay);
    r.Field("forceModuleActive", forceModuleActive);
}

namespace {
struct AxisKeys {
    KeyCode negative[2];
    KeyCode positive[2];
};
// Returns false and leaves `out` unset for a name it does not know, so callers must test the
// result before reading the keys.
bool AxisFor(const std::string& name, AxisKeys& out) {
    if (name == "Horizontal") {
        out = {{KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}};
        return true;
    }
    if (name == "Vertical") {
        out = {{KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}};
        return true;
    }
    return false;
}
}  // namespace

// Each held key counts 1: left and right together cancel to 0, while the left arrow and A together
// give -2, which the clamp brings back to -1.
float StandaloneInputModule::GetAxisRaw(const std::string& axis) const {
    AxisKeys keys;
    if (!AxisFor(axis, keys)) return 0;
    const InputState& in = Input();
    float v = 0;
    for (KeyCode k : keys.negative)
        if (in.GetKey(k)) v -= 1;
    for (KeyCode k : keys.positive)
        if (in.GetKey(k)) v += 1;
    return Mathf::Clamp(v, -1.0f, 1.0f);
}

// Axis names work here too, and then a press of one of the axis's four keys, in either direction,
// counts.
bool StandaloneInputModule::GetButtonDown(const std::string& button) const {
    const InputState& in = Input();
    if (button == "Submit") return in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Space);
    if (button == "Cancel") return in.GetKeyDown(KeyCode::Escape);
    AxisKeys keys;
    if (!AxisFor(button, keys)) return false;
    for (KeyCode k : keys.negative)
        if (in.GetKeyDown(k)) return true;
    for (KeyCode k : keys.positive)
        if (in.GetKeyDown(k)) return true;
    return false;
}

void StandaloneInputModule::UpdateModule() {
    PointerInputModule::UpdateModule();
    EventSystem* es = GetEventSystem();
    if (es && !es->IsFocused()) {
        // Focus went away: a drag in progress never sees its release, so end it now.
        if (inputPointerEvent && inputPointerEvent->pointerDrag.Get() && inputPointerEvent->dragging)
            ReleaseMouse(*inputPointerEvent, inputPointerEvent->CurrentRaycastObject());
        inputPointerEvent = nullptr;
        return;
    }
    // The old position is saved before the new one is read, so ShouldActivateModule compares the
    // last two focused updates.
    lastMousePosition = mousePositionNow;
    mousePositionNow = MousePosition();
}

bool StandaloneInputModule::ShouldActivateModule() const {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    // Past the base class's check one sign of input is enough: the force flag, a submit or cancel
    // press, a held axis key, mouse movement, a left press or a touch.
    bool activate = forceModuleActive;
    activate = activate || GetButtonDown(submitButton) || GetButtonDown(cancelButton);
    activate = activate || !Mathf::Approximately(GetAxisRaw(horizontalAxis), 0.0f);
    activate = activate || !Mathf::Approximately(GetAxisRaw(verticalAxis), 0.0f);
    Vector2 moved = mousePositionNow - lastMousePosition;
    activate = activate || glm::dot(moved, moved) > 0.0f;
    activate = activate || GetMouseButtonDown(0);
    for (const Pointer& p : Input().Pointers())
        if (!p.isMouse) activate = true;
    return activate;
}

void StandaloneInputModule::ActivateModule() {
    EventSystem* es = GetEventSystem();
    if (!es || !es->IsFocused()) return;
    mousePositionNow = MousePosition();
    // Both positions start out equal, so mouse travel from before activation does not count as
    // movement.
    lastMousePosition = mousePositionNow;
    SceneObject* toSelect = es->CurrentSelectedGameObject();
    // An existing selection is kept; firstSelectedGameObject is used only if nothing is selected
    // and an override of ForceAutoSelect asks for it.
    if (!toSelect && ForceAutoSelect()) toSelect = es->firstSelectedGameObject.Get();
    es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
    // Pointers let go of whatever they held.
    for (int id : {MOUSE_LEFT_ID, MOUSE_RIGHT_ID, MOUSE_MIDDLE_ID})
        if (PointerEventData* d = GetPointerData(id)) HandlePointerExitAndEnter(*d, nullptr);
    // This comes after the exits above, which still need each pointer's data to know what it was
    // over.
    ClearPointerData();
    // It may point at data that was just cleared, so it must not be kept.
    inputPointerEvent = nullptr;
    if (EventSystem* es = GetEventSystem()) es->SetSelectedGameObject(nullptr, &GetBaseEventData());
}

void StandaloneInputModule::Process() {
    EventSystem* es = GetEventSystem();
    if (!es || !es->IsFocused()) return;
    bool usedEvent = SendUpdateEventToSelectedObject();
    // Pointers before navigation, so a tap and a key in one frame act in that order.
    if (!ProcessTouchEvents() && MousePresent()) ProcessMouseEvent();
    if (es->sendNavigationEvents) {
        // A used update event holds back move, submit and cancel for this frame, and a used move
        // event holds back submit and cancel.
        if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
        if (!usedEvent) SendSubmitEventToSelectedObject();
    }
}

bool StandaloneInputModule::ProcessTouchEvents() {
    // Copied: handlers run in between and the front end's list must not change under us.
    std::vector<Pointer> touches;
    for (const Pointer& p : Input().Pointers())
        if (!p.isMouse) touches.push_back(p);
    for (const Pointer& touch : touches) {
        bool pressed = false, released = false;
        PointerEventData& data = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(data, pressed, released);
        // ProcessTouchPress has already sent the exits of a lifted finger, so it gets no further
        // move or drag and its data is dropped.
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // The release has just set inputPointerEvent to this data, so the pointer is cleared
            // before the data goes away.
            if (inputPointerEvent == &data) inputPointerEvent = nullptr;
            RemovePointerData(data);
        }
    }
    return !touches.empty();
}

// Starts a press: resets the click and drag state, sends pointer down, and records on the data the
// objects that Release later sends up, click and drag end to.
void StandaloneInputModule::Press(PointerEventData& data, SceneObject* currentOverGo) {
    Ref<SceneObject> over = currentOverGo;
    data.eligibleForClick = true;
    data.delta = Vector2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over.Get(), data);

    // The object that handled the event comes back, which need not be the one that was hit.
    SceneObject* newPressed =
        ExecuteEvents::ExecuteHierarchy(over.Get(), data, ExecuteEvents::pointerDownHandler);
    SceneObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    // Nothing took the press: whatever would take the click counts as pressed.
    if (!newPressed) newPressed = newClick;

    double time = Time::UnscaledElapsed();
    // Presses on one object at 1.0, 1.2 and 1.6 s count 1, 2 and 1: the gap is measured from the
    // previous press, and the last one, 0.4 s, is over the window. A press on another object
    // starts again at 1.
    if (newPressed && newPressed == data.lastPress.Get()) {
        double diff = time - data.clickTime;
        data.clickCount = diff < MULTI_CLICK_WINDOW ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = time;
    data.SetPointerPress(newPressed);
    // This keeps the object that was hit, while SetPointerPress got the one that handles the
    // press.
    data.rawPointerPress = over;
    data.pointerClick = newClick;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.Get());
    // The drag target hears of the press before any movement, with useDragThreshold already reset
    // above, so a change its handler makes to that flag stays.
    if (data.pointerDrag.Get())
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, ExecuteEvents::initializePotentialDrag);
    inputPointerEvent = &data;
}

// If both flags are set the press runs first, so that the release finds the targets it recorded.
void StandaloneInputModule::ProcessTouchPress(PointerEventData& data, bool pressed, bool released) {
    Ref<SceneObject> over = data.CurrentRaycastObject();
    if (pressed) {
        if (data.pointerEnter.Get() != over.Get()) {
            // A touch has no hover: the touched element is entered as it is pressed.
            HandlePointerExitAndEnter(data, over.Get());
            data.pointerEnter = over;
        }
        Press(data, over.Get());
    }
    if (released) {
        Release(data, over);
        // A lifted finger leaves everything it was over (the parents of the element too, so none of them
        // stays highlighted).
        HandlePointerExitAndEnter(data, nullptr);
        inputPointerEvent = &data;
    }
}

void StandaloneInputModule::ProcessMouseEvent(int id) {
    MouseState& mouse = GetMousePointerEventData(id);
    MouseButtonEventData& left = mouse.GetButtonState(InputButton::Left);
    currentFocusedObject = left.buttonData->CurrentRaycastObject();
    ProcessMousePress(left);
    // Only the left button's data goes through ProcessMove; the right and middle buttons handle
    // just presses, releases and drags. Scrolling is read from the left data as well.
    ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);
    MouseButtonEventData& right = mouse.GetButtonState(InputButton::Right);
    ProcessMousePress(right);
    ProcessDrag(*right.buttonData);
    MouseButtonEventData& middle = mouse.GetButtonState(InputButton::Middle);
    ProcessMousePress(middle);
    ProcessDrag(*middle.buttonData);
    if (left.buttonData->IsScrolling()) {
        SceneObject* target =
            ExecuteEvents::GetEventHandler<IScrollHandler>(left.buttonData->CurrentRaycastObject());
        ExecuteEvents::ExecuteHierarchy(target, *left.buttonData, ExecuteEvents::scrollHandler);
    }
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData& button) {
    PointerEventData& data = *button.buttonData;
    SceneObject* over = data.CurrentRaycastObject();
    if (button.PressedThisFrame()) Press(data, over);
    // Not an else branch: a button that went down and up within one frame gets its press and then
    // its release. The object is read again because press handlers ran in between.
    if (button.ReleasedThisFrame()) ReleaseMouse(data, data.CurrentRaycastObject());
}

void StandaloneInputModule::Release(PointerEventData& data, const Ref<SceneObject>& over) {
    ExecuteEvents::Execute(data.PointerPress(), data, ExecuteEvents::pointerUpHandler);
    // Looked up from the object now under the pointer, so a press on one button that is let go
    // over another gives no click.
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    if (data.PointerPress() && data.PointerPress() == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute(data.PointerPress(), data, ExecuteEvents::pointerClickHandler);
    else if (data.pointerDrag.Get() && data.dragging)
        ExecuteEvents::ExecuteHierarchy(over.Get(), data, ExecuteEvents::dropHandler);
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress = nullptr;
    // The drag ends after the drop, and dragging and pointerDrag are reset only once both events
    // are out, so the handlers still see them set.
    if (data.pointerDrag.Get() && data.dragging)
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, ExecuteEvents::endDragHandler);
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void StandaloneInputModule::ReleaseMouse(PointerEventData& data, SceneObject* currentOverGo) {
    Ref<SceneObject> over = currentOverGo;
    Release(data, over);
    // What was ignored while the button was held on something else is entered now.
    if (over.Get() != data.pointerEnter.Get()) {
        // Everything is left first, then the new element is entered from a clean start.
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, over.Get());
    }
    inputPointerEvent = &data;
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = GetEventSystem();
    if (!es || !es->CurrentSelectedGameObject()) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(es->CurrentSelectedGameObject(), data, ExecuteEvents::updateSelectedHandler);
    return data.Used();
}

Vector2 StandaloneInputModule::GetRawMoveVector() const {
    Vector2 move(GetAxisRaw(horizontalAxis), GetAxisRaw(verticalAxis));
    if (GetButtonDown(horizontalAxis)) move.x = move.x < 0 ? -1.0f : (move.x > 0 ? 1.0f : 0.0f);
    if (GetButtonDown(verticalAxis)) move.y = move.y < 0 ? -1.0f : (move.y > 0 ? 1.0f : 0.0f);
    return move;
}

// Sends a move at once, the second after repeatDelay, and later ones at inputActionsPerSecond.
// With the defaults, a key held from 0 s moves at about 0, 0.5, 0.6 and 0.7 s, each on the first
// frame past that time.
bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    EventSystem* es = GetEventSystem();
    double time = Time::UnscaledElapsed();
    Vector2 movement = GetRawMoveVector();
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f)) {
        // Letting go resets the run, so the next key press moves without waiting.
        consecutiveMoveCount = 0;
        return false;
    }
    // Going from right (1, 0) to up (0, 1) gives 0 and counts as a new direction; adding up to a
    // held right, (1, 1), gives 1 and carries on the same run.
    bool similarDir = glm::dot(movement, lastMoveVector) > 0;
    if (similarDir && consecutiveMoveCount == 1) {
        if (time <= prevActionTime + repeatDelay) return false;
    } else {
        // A rate of zero or less falls back to 10, which also avoids dividing by zero. A turn
        // during a run lands here too, so it waits one interval but not the whole repeatDelay.
        float rate = inputActionsPerSecond > 0 ? inputActionsPerSecond : 10.0f;
        if (consecutiveMoveCount > 0 && time <= prevActionTime + 1.0 / rate) return false;
    }
    AxisEventData& axis = GetAxisEventData(movement.x, movement.y, 0.6f);
    if (axis.moveDir != MoveDirection::None) {
        if (es) ExecuteEvents::Execute(es->CurrentSelectedGameObject(), axis, ExecuteEvents::moveHandler);
        // A new direction restarts the count at 1, so its first repeat waits for repeatDelay
        // again.
        if (!similarDir) consecutiveMoveCount = 0;
        ++consecutiveMoveCount;
        prevActionTime = time;
        lastMoveVector = movement;
    } else {
        consecutiveMoveCount = 0;
    }
    return axis.Used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* es = GetEventSystem();
    if (!es || !es->CurrentSelectedGameObject()) return false;
    BaseEventData& data = GetBaseEventData();
    if (GetButtonDown(submitButton))
        ExecuteEvents::Execute(es->CurrentSelectedGameObject(), data, ExecuteEvents::submitHandler);
    // Tested apart from submit and sharing its event data, so both events can go out in one frame.
    if (GetButtonDown(cancelButton))
        ExecuteEvents::Execute(es->CurrentSelectedGameObject(), data, ExecuteEvents::cancelHandler);
    return data.Used();
}

}  // namespace engine::ui
