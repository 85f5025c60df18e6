#pragma once
// The on-screen floating joystick. Its object's rect is the touch area: a touch that starts there places the
// stick under the finger, dragging moves the handle up to `radius` from that point, and letting go hides the
// stick and zeroes the direction. Drawn as two circles, a faint ring and a solid handle, made as child
// images when the content does not name its own `background` and `handle`. Scripts and the headless pilot
// steer it with SetDirection and Release, which show the stick at `scriptedCentre` (a fraction of the area).
// On a desktop the arrow keys and WASD steer it the same way while no finger holds it.
//
//     { "name": "Joystick", "components": [
//         { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.6], "sizeDelta": [0, 0] },
//         { "type": "FloatingJoystick", "radius": 110 } ] }
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/InputState.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/IJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class FloatingJoystick : public UIBehaviour,
                         public IJoystick,
                         public IPointerDownHandler,
                         public IInitializePotentialDragHandler,
                         public IDragHandler,
                         public IPointerUpHandler {
    ENGINE_TYPE(FloatingJoystick, UIBehaviour)
public:
    Ref<RectTransform> background;  // the ring, placed where the touch starts
    Ref<RectTransform> handle;      // follows the finger inside the ring
    float radius = 110.0f;          // canvas units: how far the handle travels for a full deflection
    float deadZone = 0.05f;         // deflections below this fraction read as zero
    bool hideWhenReleased = true;
    bool keyboardSteering = true;
    Vector2 scriptedCentre{0.5f, 0.25f};
    Color backgroundColor{1, 1, 1, 0.25f};
    Color handleColor{1, 1, 1, 0.7f};

    Vector2 Direction() const override;
    bool ReleasedThisFrame() const override;
    // A touch (or a script) holds the stick.
    bool IsHeld() const { return pointerId != NO_POINTER || scripted; }

    // Steers by script: the direction is clamped to length 1 and held until Release or a touch.
    void SetDirection(Vector2 direction);
    // Lets go, as lifting the finger does.
    void Release();

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    static constexpr int NO_POINTER = -1000;

    void EnsureVisuals();
    // Puts the ring's centre at a screen point, and the handle at an offset from it in screen pixels.
    void Place(Vector2 centreScreen, Vector2 handleOffsetScreen);
    void Show(bool shown);
    // The ring's radius in screen pixels (the canvas scale included).
    float ScreenRadius() const;
    void SetFromOffset(Vector2 offsetScreen);
    void EndTouch();
    void SteerByKeys(const InputState& input);

    int pointerId = NO_POINTER;
    bool keysSteering = false;
    bool scripted = false;
    Vector2 pressScreen{0.0f};
    Vector2 direction{0.0f};
    uint64_t releasedFrame = 0;
};

}  // namespace engine::ui
