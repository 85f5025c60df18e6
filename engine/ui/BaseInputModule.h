#pragma once
// The base of input modules: a component beside the EventSystem that turns the frame's input into UI
// events. The event system lets every module update, activates the first that wants to run and calls its
// Process once per frame.
#include <vector>

#include "engine/render/InputState.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class EventSystem;

class BaseInputModule : public UIBehaviour {
    ENGINE_TYPE(BaseInputModule, UIBehaviour)
public:
    virtual void Process() = 0;
    virtual bool ShouldActivateModule() const { return IsActiveAndEnabled(); }
    virtual bool IsModuleSupported() const { return true; }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

    EventSystem* GetEventSystem() const;
    // The input this module reads (UiInput's state).
    const InputState& Input() const;

    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The deepest object that has both as descendants (or is one of them), or null.
    static SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Sends exit to what the pointer leaves and enter to what it now is over, stopping at their common
    // parent.
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget);
    AxisEventData& GetAxisEventData(float x, float y, float deadZone);
    BaseEventData& GetBaseEventData();

    std::vector<RaycastResult> raycastResultCache;

private:
    AxisEventData axisEventData;
    BaseEventData baseEventData;
};

}  // namespace engine::ui
