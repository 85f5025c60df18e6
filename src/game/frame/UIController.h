#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/IJoystick.h"
#include "src/game/frame/BaseUIController.h"

// The match's UI controller: initialised with every restart and updated every running frame. It holds the
// control the ship steers by; the screen pointers it updates join it as they are built.
class UIController : public BaseUIController {
    ENGINE_TYPE(UIController, BaseUIController)
public:
    // The on-screen joystick (or any control that reports a direction).
    engine::Ref<engine::ui::IJoystick> joystick;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("joystick", joystick);
    }
};
