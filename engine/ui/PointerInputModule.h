#pragma once
// Pointer bookkeeping shared by pointer-driven modules: one PointerEventData per touch id and per mouse
// button, the frame's press state of each, and the move (enter/exit) and drag steps.
#include <map>
#include <memory>

#include "engine/ui/BaseInputModule.h"

namespace engine::ui {

struct MouseButtonEventData {
    FramePressState buttonState = FramePressState::NotChanged;
    PointerEventData* buttonData = nullptr;
    bool PressedThisFrame() const {
        return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
    }
    bool ReleasedThisFrame() const {
        return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
    }
};

class MouseState {
public:
    MouseButtonEventData& GetButtonState(InputButton button) { return buttons[int(button)]; }
    void SetButtonState(InputButton button, FramePressState state, PointerEventData* data) {
        buttons[int(button)] = MouseButtonEventData{state, data};
    }
    bool AnyPressesThisFrame() const;
    bool AnyReleasesThisFrame() const;

private:
    MouseButtonEventData buttons[3];
};

class PointerInputModule : public BaseInputModule {
    ENGINE_TYPE(PointerInputModule, BaseInputModule)
public:
    static constexpr int MOUSE_LEFT_ID = -1;
    static constexpr int MOUSE_RIGHT_ID = -2;
    static constexpr int MOUSE_MIDDLE_ID = -3;

    bool IsPointerOverGameObject(int pointerId) const override;
    // The record of a pointer id, or null.
    PointerEventData* GetPointerData(int id) const;

    // Frame state of the mouse, read in UpdateModule: position, presence and button edges.
    Vector2 MousePosition() const { return mousePosition; }
    bool MousePresent() const { return mousePresent; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown[button]; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp[button]; }

    void UpdateModule() override;

protected:
    // The record for a pointer id; `created` tells whether it is new.
    PointerEventData& GetPointerData(int id, bool& created);
    void RemovePointerData(const PointerEventData& data);
    void ClearPointerData() { pointerData.clear(); }

    // The touch's record with its position, delta and current hit; pressed when the record is new or the
    // touch began, released when it ended or was cancelled.
    virtual PointerEventData& GetTouchPointerEventData(const Pointer& touch, bool& pressed, bool& released);
    // The three mouse buttons' records (sharing the left's position and hit) and their press states.
    virtual MouseState& GetMousePointerEventData(int id = 0);
    FramePressState StateForMouseButton(int button) const;

    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    // Clears the selection when the press lands on something that would not keep it.
    void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data);

private:
    std::map<int, std::unique_ptr<PointerEventData>> pointerData;
    MouseState mouseState;
    Vector2 mousePosition{0.0f};
    bool mousePresent = false;
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
};

}  // namespace engine::ui
