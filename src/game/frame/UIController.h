#pragma once

#include "src/game/frame/BaseUIController.h"

// The match's UI controller: initialised with every restart and updated every running frame. The
// joystick and the screen pointers it updates join it as they are built.
class UIController : public BaseUIController {
    ENGINE_TYPE(UIController, BaseUIController)
};
