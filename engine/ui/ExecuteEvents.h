#pragma once
// Sending an event to an object's handlers, or to the first object up the hierarchy that has one:
//
//     ExecuteEvents::Execute(target, pointerData, ExecuteEvents::pointerClickHandler);
//     SceneObject* pressed = ExecuteEvents::ExecuteHierarchy(over, data, ExecuteEvents::pointerDownHandler);
//
// Handlers may destroy or deactivate objects while they run; the ones after them on a dead object are not
// called.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui::ExecuteEvents {

template <class H, class D>
struct EventFunction {
    void (H::*fn)(D&);
};

inline constexpr EventFunction<IPointerEnterHandler, PointerEventData> pointerEnterHandler{
    &IPointerEnterHandler::OnPointerEnter};
inline constexpr EventFunction<IPointerExitHandler, PointerEventData> pointerExitHandler{
    &IPointerExitHandler::OnPointerExit};
inline constexpr EventFunction<IPointerDownHandler, PointerEventData> pointerDownHandler{
    &IPointerDownHandler::OnPointerDown};
inline constexpr EventFunction<IPointerUpHandler, PointerEventData> pointerUpHandler{
    &IPointerUpHandler::OnPointerUp};
inline constexpr EventFunction<IPointerClickHandler, PointerEventData> pointerClickHandler{
    &IPointerClickHandler::OnPointerClick};
inline constexpr EventFunction<IInitializePotentialDragHandler, PointerEventData> initializePotentialDrag{
    &IInitializePotentialDragHandler::OnInitializePotentialDrag};
inline constexpr EventFunction<IBeginDragHandler, PointerEventData> beginDragHandler{
    &IBeginDragHandler::OnBeginDrag};
inline constexpr EventFunction<IDragHandler, PointerEventData> dragHandler{&IDragHandler::OnDrag};
inline constexpr EventFunction<IEndDragHandler, PointerEventData> endDragHandler{&IEndDragHandler::OnEndDrag};
inline constexpr EventFunction<IDropHandler, PointerEventData> dropHandler{&IDropHandler::OnDrop};
inline constexpr EventFunction<IScrollHandler, PointerEventData> scrollHandler{&IScrollHandler::OnScroll};
inline constexpr EventFunction<IUpdateSelectedHandler, BaseEventData> updateSelectedHandler{
    &IUpdateSelectedHandler::OnUpdateSelected};
inline constexpr EventFunction<ISelectHandler, BaseEventData> selectHandler{&ISelectHandler::OnSelect};
inline constexpr EventFunction<IDeselectHandler, BaseEventData> deselectHandler{
    &IDeselectHandler::OnDeselect};
inline constexpr EventFunction<IMoveHandler, AxisEventData> moveHandler{&IMoveHandler::OnMove};
inline constexpr EventFunction<ISubmitHandler, BaseEventData> submitHandler{&ISubmitHandler::OnSubmit};
inline constexpr EventFunction<ICancelHandler, BaseEventData> cancelHandler{&ICancelHandler::OnCancel};

// The active, enabled components of `target` that implement H.
template <class H>
std::vector<H*> GetHandlers(const SceneObject* target) {
    std::vector<H*> out;
    if (!target || target->IsDestroying()) return out;
    for (const auto& c : target->Components()) {
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    }
    return out;
}

template <class H>
bool CanHandle(const SceneObject* target) {
    return !GetHandlers<H>(target).empty();
}

// Calls every handler of `target`; true when it had any.
template <class H, class D, class E>
bool Execute(SceneObject* target, E& data, const EventFunction<H, D>& function) {
    std::vector<H*> handlers = GetHandlers<H>(target);
    if (handlers.empty()) return false;
    std::vector<Handle> alive;
    alive.reserve(handlers.size());
    for (H* h : handlers)
        alive.push_back(dynamic_cast<Object*>(h)->GetHandle());
    for (size_t i = 0; i < handlers.size(); ++i) {
        if (!Object::IsAlive(alive[i])) continue;
        auto* c = dynamic_cast<Component*>(handlers[i]);
        if (c && (c->IsDestroying() || !c->IsActiveAndEnabled())) continue;
        (handlers[i]->*function.fn)(static_cast<D&>(data));
    }
    return true;
}

// The first object from `root` upwards with a handler of H, or null.
template <class H>
SceneObject* GetEventHandler(SceneObject* root) {
    for (Transform* t = root ? &root->GetTransform() : nullptr; t; t = t->Parent())
        if (CanHandle<H>(&t->GetGameObject())) return &t->GetGameObject();
    return nullptr;
}

// Sends the event to the first object from `root` upwards that handles it; returns that object (null when
// none handled it, or when its handler destroyed it).
template <class H, class D, class E>
SceneObject* ExecuteHierarchy(SceneObject* root, E& data, const EventFunction<H, D>& function) {
    for (Transform* t = root ? &root->GetTransform() : nullptr; t; t = t->Parent()) {
        SceneObject* obj = &t->GetGameObject();
        Handle h = obj->GetHandle();
        // A handler may have destroyed the object that took the event: report no one then.
        if (Execute(obj, data, function)) return Object::IsAlive(h) ? obj : nullptr;
    }
    return nullptr;
}

}  // namespace engine::ui::ExecuteEvents
