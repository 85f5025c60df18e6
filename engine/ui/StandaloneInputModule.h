#pragma once
// The standard touch and mouse module: presses, releases and clicks (with a multi-click window of 0.3 s of
// unscaled time), enter and exit, drags past the event system's threshold, drops and scrolls, and keyboard
// navigation of the selection (move with repeat, submit, cancel). Touches win over the mouse in a frame
// that has any.
//
// Axis and button names map to keys: "Horizontal" (left/right arrows, A/D), "Vertical" (up/down arrows,
// W/S), "Submit" (Return, Space), "Cancel" (Escape).
#include <string>

#include "engine/ui/PointerInputModule.h"

namespace engine::ui {

class StandaloneInputModule : public PointerInputModule {
    ENGINE_TYPE(StandaloneInputModule, PointerInputModule)
public:
    static constexpr double MULTI_CLICK_WINDOW = 0.3;

    enum class InputMode { Mouse = 0, Buttons = 1 };

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float inputActionsPerSecond = 10;
    float repeatDelay = 0.5f;
    bool forceModuleActive = false;
    bool AllowActivationOnMobileDevice() const { return forceModuleActive; }
    void SetAllowActivationOnMobileDevice(bool v) { forceModuleActive = v; }

    virtual InputMode CurrentInputMode() const { return InputMode::Mouse; }

    void UpdateModule() override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

    void Reflect(Reflector& r) override;

    // Key mapping of the axis and button names (unknown names read as 0 / false).
    float GetAxisRaw(const std::string& axis) const;
    bool GetButtonDown(const std::string& button) const;

protected:
    // Whether activation selects `firstSelectedGameObject` when nothing is selected.
    virtual bool ForceAutoSelect() const { return false; }
    // True when the frame had touches (the mouse is then skipped).
    virtual bool ProcessTouchEvents();
    void ProcessTouchPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMouseEvent(int id = 0);
    void ProcessMousePress(MouseButtonEventData& data);
    void ReleaseMouse(PointerEventData& data, SceneObject* currentOverGo);
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    Vector2 GetRawMoveVector() const;

    double prevActionTime = 0;
    Vector2 lastMoveVector{0.0f};
    int consecutiveMoveCount = 0;
    Vector2 lastMousePosition{0.0f};
    Vector2 mousePositionNow{0.0f};
    Ref<SceneObject> currentFocusedObject;
    PointerEventData* inputPointerEvent = nullptr;

private:
    void Press(PointerEventData& data, SceneObject* currentOverGo);
    // Up, then click (pressed and released on the same handler) or drop, then the end of any drag; the
    // caller settles what the pointer is over afterwards.
    void Release(PointerEventData& data, const Ref<SceneObject>& over);
};

}  // namespace engine::ui
