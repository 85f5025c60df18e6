/*
 * Registers the gun point's type with the engine; its behaviour is inline.
 */
#include "src/game/enemies/TurretHitPoint.h"

ENGINE_REGISTER_TYPE(TurretHitPoint)
