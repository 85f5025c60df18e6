#pragma once

#include "src/game/frame/BaseGameBehaviour.h"

// The match flow's controller. For now it is initialised with the match and updated every running frame;
// landing, win and loss come with the match flow.
class GameplayController : public BaseGameBehaviour {
    ENGINE_TYPE(GameplayController, BaseGameBehaviour)
};
