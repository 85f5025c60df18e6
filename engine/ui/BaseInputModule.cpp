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
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

SceneObject* BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t1 = &a->GetTransform(); t1; t1 = t1->Parent())
        for (Transform* t2 = &b->GetTransform(); t2; t2 = t2->Parent())
            if (t1 == t2) return &t1->GetGameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget) {
    if (!newEnterTarget || !data.pointerEnter.Get()) {
        std::vector<Ref<SceneObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Ref<SceneObject>& h : hovered)
            ExecuteEvents::Execute(h.Get(), data, ExecuteEvents::pointerExitHandler);
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnterTarget) return;

    Ref<SceneObject> target = newEnterTarget;
    SceneObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnterTarget);
    Ref<SceneObject> common = commonRoot;
    if (SceneObject* old = data.pointerEnter.Get()) {
        // Exits go from the old object up to (not including) the common parent.
        std::vector<Ref<SceneObject>> chain;
        for (Transform* t = &old->GetTransform(); t; t = t->Parent()) {
            if (commonRoot && &commonRoot->GetTransform() == t) break;
            chain.emplace_back(&t->GetGameObject());
        }
        for (const Ref<SceneObject>& o : chain) {
            ExecuteEvents::Execute(o.Get(), data, ExecuteEvents::pointerExitHandler);
            std::erase_if(data.hovered, [&](const Ref<SceneObject>& h) { return h == o; });
        }
    }
    data.pointerEnter = target;
    if (SceneObject* t0 = target.Get()) {
        std::vector<Ref<SceneObject>> chain;
        for (Transform* t = &t0->GetTransform(); t; t = t->Parent()) {
            if (common.Get() == &t->GetGameObject()) break;
            chain.emplace_back(&t->GetGameObject());
        }
        for (const Ref<SceneObject>& o : chain) {
            if (!o.Get()) continue;
            ExecuteEvents::Execute(o.Get(), data, ExecuteEvents::pointerEnterHandler);
            data.hovered.push_back(o);
        }
    }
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
