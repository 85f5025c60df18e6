/*
 * Registers the type, whose behaviour all comes from its asteroid base class.
 */
#include "src/game/enemies/OrbitEnemy.h"

ENGINE_REGISTER_TYPE(OrbitEnemy)
