#pragma once

#include "src/game/frame/GameBehaviour.h"

// The base of the game's UI controller. The panels it owns (unlockables, countdown, end screen) join it
// as those screens are built.
class BaseUIController : public GameBehaviour {
    ENGINE_TYPE(BaseUIController, GameBehaviour)

public:
    BaseUIController& This() { return *this; }
};
