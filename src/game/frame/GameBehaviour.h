#pragma once

#include "src/game/frame/BaseGameBehaviour.h"

class EffectController;

// A game component with access to the controller's effects.
class GameBehaviour : public BaseGameBehaviour {
    ENGINE_TYPE(GameBehaviour, BaseGameBehaviour)

public:
    EffectController* Effects() const;
};
