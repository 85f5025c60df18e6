#pragma once

#include "src/game/frame/GameBehaviour.h"

// A designer hook for the match's effects; initialised with the match, no behaviour of its own.
class EffectController : public GameBehaviour {
    ENGINE_TYPE(EffectController, GameBehaviour)
};
