#pragma once
// The second name content uses for flat collision relays with stay reports; it behaves as
// Collision2DEventsWithStay.
#include "src/effects/Collision2DEventsWithStay.h"

class CollisionEventsWithStay2D : public Collision2DEventsWithStay {
    ENGINE_TYPE(CollisionEventsWithStay2D, Collision2DEventsWithStay)
};
