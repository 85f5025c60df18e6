#pragma once
// The trigger zone for flat scenes. The physics is 3D: a flat scene lays its colliders in one plane, and
// the zone hears their trigger contacts. It keeps the 2D name content uses, and its two handlers are the
// ones to override for a zone that does more on entry or exit.
#include "src/effects/TriggerZone.h"

class TriggerZone2D : public TriggerZone {
    ENGINE_TYPE(TriggerZone2D, TriggerZone)
};
