#pragma once
// An asteroid that circles a centre object (`centerOrbit`, set by its creator) with the Orbit movement.
// It starts where it is made, without falling from space, sheds chunks and bursts like an asteroid, and
// is destroyed on death.
#include "src/game/enemies/AsteroidEnemy.h"

class OrbitEnemy : public AsteroidEnemy {
    ENGINE_TYPE(OrbitEnemy, AsteroidEnemy)
};
