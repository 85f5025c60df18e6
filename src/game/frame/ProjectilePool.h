#pragma once

#include "src/game/frame/GameBehaviour.h"

// The pool of projectile copies. For now only the enemy pool's initialisation by the game controller;
// handing out and taking back shots comes with the shooting work.
class ProjectilePool : public GameBehaviour {
    ENGINE_TYPE(ProjectilePool, GameBehaviour)
};
