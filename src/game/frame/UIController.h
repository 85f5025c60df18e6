#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/IJoystick.h"
#include "src/game/frame/BaseUIController.h"

class UI_ScreenPointerController;

// The match's UI controller: initialised with every restart and updated every running frame. It holds the
// control the ship steers by and places the off-screen pointers every running frame.
class UIController : public BaseUIController {
    ENGINE_TYPE(UIController, BaseUIController)
public:
    // The on-screen joystick (or any control that reports a direction).
    engine::Ref<engine::ui::IJoystick> joystick;
    engine::Ref<UI_ScreenPointerController> screenPointerController;

    void Reflect(engine::Reflector& r) override;
    void OnInitialize() override;
    void HandleUpdate() override;
};
