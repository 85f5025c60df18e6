/*
 * Registers the type with the engine; its behaviour is inherited from TriggerZone.
 */
#include "src/effects/TriggerZone2D.h"

ENGINE_REGISTER_TYPE(TriggerZone2D)
