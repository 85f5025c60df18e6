/*
 * Registers the four flat collision relays with the engine in one place; their behaviour is inline
 * in their headers.
 */
#include "src/effects/Collision2DEvents.h"

#include "src/effects/Collision2DEventsWithStay.h"
#include "src/effects/CollisionEvents2D.h"
#include "src/effects/CollisionEventsWithStay2D.h"

ENGINE_REGISTER_TYPE(Collision2DEvents)
ENGINE_REGISTER_TYPE(CollisionEvents2D)
ENGINE_REGISTER_TYPE(Collision2DEventsWithStay)
ENGINE_REGISTER_TYPE(CollisionEventsWithStay2D)
