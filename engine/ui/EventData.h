#pragma once
// What the event system hands to handlers: the base (used flag, the selection), pointer data (one record per
// pointer, kept between frames while the pointer lives) and navigation data.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace engine::ui {

class EventSystem;
class BaseRaycaster;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    void Reset() { used = false; }
    void Use() { used = true; }
    bool Used() const { return used; }

    EventSystem* GetEventSystem() const { return eventSystem; }
    SceneObject* SelectedObject() const;
    void SetSelectedObject(SceneObject* obj);

private:
    EventSystem* eventSystem;
    bool used = false;
};

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    // Draw order of the hit graphic across every canvas; higher is on top.
    int depth = 0;
    int sortingOrder = 0;
    int index = 0;
    Vector2 screenPosition{0.0f};
    Vector3 worldPosition{0.0f};

    bool IsValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };
enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };
enum class MoveDirection { Left, Up, Right, Down, None };

class PointerEventData : public BaseEventData {
public:
    explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

    Ref<SceneObject> pointerEnter;
    // The object that took the last press (for counting multi-clicks).
    Ref<SceneObject> lastPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    Ref<SceneObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;

    bool eligibleForClick = false;
    int pointerId = -1;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    // Unscaled time of the last press.
    double clickTime = 0;
    int clickCount = 0;
    Vector2 scrollDelta{0.0f};
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    SceneObject* PointerPress() const { return pointerPress.Get(); }
    // Setting the press remembers the previous one as lastPress.
    void SetPointerPress(SceneObject* obj);

    SceneObject* EnterObject() const { return pointerEnter.Get(); }
    SceneObject* CurrentRaycastObject() const { return pointerCurrentRaycast.gameObject.Get(); }
    bool IsPointerMoving() const { return glm::dot(delta, delta) > 0.0f; }
    bool IsScrolling() const { return glm::dot(scrollDelta, scrollDelta) > 0.0f; }

private:
    Ref<SceneObject> pointerPress;
};

class AxisEventData : public BaseEventData {
public:
    explicit AxisEventData(EventSystem* system = nullptr) : BaseEventData(system) {}
    Vector2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine::ui
