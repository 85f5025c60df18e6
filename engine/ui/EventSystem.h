#pragma once
// The scene's UI event hub: holds the selection and the drag threshold, raycasts every UI raycaster for a
// pointer, and each frame runs the active input module on its object (the UI frame step calls Tick in the
// input phase, after the canvases were brought up to date). The last one enabled is `current`.
#include <vector>

#include "engine/core/EnabledRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class BaseInputModule;

class EventSystem : public UIBehaviour {
    ENGINE_TYPE(EventSystem, UIBehaviour)
public:
    static EventSystem* Current();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    Ref<SceneObject> firstSelectedGameObject;

    SceneObject* CurrentSelectedGameObject() const { return currentSelected.Get(); }
    bool AlreadySelecting() const { return alreadySelecting; }
    void SetSelectedGameObject(SceneObject* selected, BaseEventData* pointer = nullptr);

    BaseInputModule* CurrentInputModule() const { return currentModule.Get(); }
    // Whether the window has focus (input is ignored without it).
    bool IsFocused() const;

    // Every hit of every active raycaster, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer (the mouse when -1) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // One frame: lets the input modules update, picks the active one and runs it.
    void Tick();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> currentSelected;
    Ref<BaseInputModule> currentModule;
    bool alreadySelecting = false;
    RegistryOrder registryOrder;
};

}  // namespace engine::ui
