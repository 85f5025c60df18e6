/*
 * Registers both collision relays, whose behaviour is inline in their headers.
 */
#include "src/effects/CollisionEvents.h"

#include "src/effects/CollisionEventsWithStay.h"

ENGINE_REGISTER_TYPE(CollisionEvents)
ENGINE_REGISTER_TYPE(CollisionEventsWithStay)
