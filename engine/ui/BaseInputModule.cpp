/*
 * Helpers that input modules share to turn raw input into hover and move events. Hover state lives
 * in the PointerEventData passed in: the hovered list left by one HandlePointerExitAndEnter call
 * is what the next compares against, so a pointer must keep the same data between calls. The axis
 * and base event objects are members rebuilt on each request, so a returned reference holds only
 * until the next request of its kind.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(BaseInputModule)

EventSystem* BaseInputModule::GetEventSystem() const {
    return GetComponent<EventSystem>();
}

const InputState& BaseInputModule::Input() const {
    return UiInput::State();
}

void BaseInputModule::OnEnable() {
    axisEventData = AxisEventData(GetEventSystem());
    baseEventData = BaseEventData(GetEventSystem());
}

void BaseInputModule::OnDisable() {}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const RaycastResult& r : results)
        if (r.IsValid()) return r;
    return RaycastResult{};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Squared lengths avoid a root: with a dead zone of 0.6, (0.5, 0.3) gives 0.34 < 0.36 and
    // None, while (0.5, 0.4) gives 0.41 and Right. On a tie such as (0.7, 0.7) the vertical axis
    // wins, giving Up.
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

SceneObject* BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    // Climbing from a upwards makes the first match the deepest shared object.
    for (Transform* t1 = &a->GetTransform(); t1; t1 = t1->Parent())
        for (Transform* t2 = &b->GetTransform(); t2; t2 = t2->Parent())
            if (t1 == t2) return &t1->GetGameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget) {
    // `hovered` holds every object the pointer is inside, deepest first. Objects that are no longer on the
    // path from the new target to the root hear an exit; those newly on it hear an enter. An object that
    // was destroyed under the pointer simply drops out, without its parents leaving and re-entering.
    if (newEnterTarget && data.pointerEnter.Get() == newEnterTarget) return;
    std::vector<Ref<SceneObject>> path;
    // A null target leaves the path empty, so everything still hovered hears an exit.
    for (Transform* t = newEnterTarget ? &newEnterTarget->GetTransform() : nullptr; t; t = t->Parent())
        path.emplace_back(&t->GetGameObject());
    auto onPath = [&](const Ref<SceneObject>& o) {
        return std::find(path.begin(), path.end(), o) != path.end();
    };

    std::vector<Ref<SceneObject>> old = std::move(data.hovered);
    data.hovered.clear();
    std::vector<Ref<SceneObject>> kept;
    for (const Ref<SceneObject>& o : old) {
        if (!o.Get()) continue;
        if (onPath(o)) {
            kept.push_back(o);
            continue;
        }
        ExecuteEvents::Execute(o.Get(), data, ExecuteEvents::pointerExitHandler);
    }
    // Set between the two rounds: exit handlers still see the previous target, enter handlers the
    // new one.
    data.pointerEnter = newEnterTarget;
    auto isKept = [&](const Ref<SceneObject>& o) {
        return std::find(kept.begin(), kept.end(), o) != kept.end();
    };
    std::vector<Ref<SceneObject>> entered;
    for (const Ref<SceneObject>& o : path) {
        // The path runs from the target up, so the first kept object is the common parent. Moving
        // from A/B to A/C, B exits, A is kept, C enters, and hovered becomes C, A.
        if (isKept(o)) break;
        entered.push_back(o);
    }
    data.hovered = entered;
    data.hovered.insert(data.hovered.end(), kept.begin(), kept.end());
    for (const Ref<SceneObject>& o : entered)
        if (o.Get()) ExecuteEvents::Execute(o.Get(), data, ExecuteEvents::pointerEnterHandler);
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float deadZone) {
    axisEventData = AxisEventData(GetEventSystem());
    axisEventData.moveVector = Vector2(x, y);
    axisEventData.moveDir = DetermineMoveDirection(x, y, deadZone);
    return axisEventData;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    baseEventData = BaseEventData(GetEventSystem());
    return baseEventData;
}

}  // namespace engine::ui
