#pragma once
// The second name content uses for the flat collision relays; it behaves as Collision2DEvents.
#include "src/effects/Collision2DEvents.h"

class CollisionEvents2D : public Collision2DEvents {
    ENGINE_TYPE(CollisionEvents2D, Collision2DEvents)
};
