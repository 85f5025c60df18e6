/*
 * Tracks the current event system, the selected object and the active input module, and gathers
 * raycast hits. Each Tick updates the enabled modules on the object, chooses one and lets it
 * process input. Enabled systems are kept in a registry so that Current can find a successor when
 * the remembered one is disabled or gone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(EventSystem)

namespace {
Ref<EventSystem>& CurrentRef() {
    static Ref<EventSystem> current;
    return current;
}
}  // namespace

EventSystem* EventSystem::Current() {
    EventSystem* es = CurrentRef().Get();
    if (es && es->IsActiveAndEnabled()) return es;
    // The last enabled one that is still running takes over.
    const std::vector<EventSystem*> all = EnabledRegistry<EventSystem>::Current();
    if (all.empty()) return nullptr;
    CurrentRef() = all.back();
    return all.back();
}

void EventSystem::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("pixelDragThreshold", pixelDragThreshold);
    r.Field("sendNavigationEvents", sendNavigationEvents);
    r.Field("firstSelectedGameObject", firstSelectedGameObject);
}

void EventSystem::OnEnable() {
    EnabledRegistry<EventSystem>::Add(*this, registryOrder);
    CurrentRef() = this;
}

void EventSystem::OnDisable() {
    if (BaseInputModule* m = currentModule.Get()) m->DeactivateModule();
    currentModule = nullptr;
    // Cleared only if it is this one, so disabling another system leaves the current one in place.
    if (CurrentRef().Get() == this) CurrentRef() = nullptr;
    EnabledRegistry<EventSystem>::Remove(*this, registryOrder);
}

bool EventSystem::IsFocused() const {
    return UiInput::State().HasFocus();
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* pointer) {
    // A select or deselect handler that tries to change the selection again is refused here, so
    // the events of two changes do not interleave.
    if (alreadySelecting) {
        Log::Error("Attempting to select " + (selected ? selected->GetName() : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    alreadySelecting = true;
    if (selected == currentSelected.Get()) {
        alreadySelecting = false;
        return;
    }
    BaseEventData local(this);
    BaseEventData& data = pointer ? *pointer : local;
    // Deselect goes out while currentSelected is still the old object, select once it is the new
    // one; a null on either side has no handlers and gets nothing.
    ExecuteEvents::Execute(currentSelected.Get(), data, ExecuteEvents::deselectHandler);
    currentSelected = selected;
    ExecuteEvents::Execute(currentSelected.Get(), data, ExecuteEvents::selectHandler);
    alreadySelecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    for (BaseRaycaster* r : EnabledRegistry<BaseRaycaster>::Current())
        r->Raycast(eventData, results);
    // Higher sortingOrder wins, then higher depth, then the nearer hit; full ties keep the order
    // in which the raycasters added them.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
    // Numbered after sorting, so index 0 is the topmost hit.
    for (size_t i = 0; i < results.size(); ++i)
        results[i].index = int(i);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* m = currentModule.Get();
    return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::Tick() {
    if (!IsActiveAndEnabled()) return;
    std::vector<BaseInputModule*> modules;
    for (BaseInputModule* m : GetGameObject().GetComponents<BaseInputModule>())
        if (m->IsActiveAndEnabled()) modules.push_back(m);
    for (BaseInputModule* m : modules)
        m->UpdateModule();

    BaseInputModule* current = currentModule.Get();
    if (current && !current->IsActiveAndEnabled()) current = nullptr;
    // The current module stays unless a supported one asks to be activated; the first in component
    // order wins, even over the current.
    BaseInputModule* next = current;
    for (BaseInputModule* m : modules) {
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            next = m;
            break;
        }
    }
    // No module is running and none asks, so the first supported one serves as the default.
    if (!next) {
        for (BaseInputModule* m : modules) {
            if (m->IsModuleSupported()) {
                next = m;
                break;
            }
        }
    }
    if (next != current) {
        // Taken from currentModule because current is null for a module that got disabled; that
        // one is still deactivated before its successor starts.
        if (BaseInputModule* old = currentModule.Get()) old->DeactivateModule();
        currentModule = next;
        if (next) next->ActivateModule();
    }
    // Unlike a module switch that waits a frame, the new module runs at once: a tap in the first frame of a
    // scene is not lost.
    if (BaseInputModule* m = currentModule.Get(); m && m->IsActiveAndEnabled()) m->Process();
}

}  // namespace engine::ui
