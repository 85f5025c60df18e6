/*
 * Routes selection through the event system, if there is one, and tracks press changes.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

SceneObject* BaseEventData::SelectedObject() const {
    return eventSystem ? eventSystem->CurrentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(SceneObject* obj) {
    if (eventSystem) eventSystem->SetSelectedGameObject(obj, this);
}

void PointerEventData::SetPointerPress(SceneObject* obj) {
    // Repeating the current press must not overwrite lastPress with it.
    if (pointerPress.Get() == obj) return;
    lastPress = pointerPress;
    pointerPress = obj;
}

}  // namespace engine::ui
