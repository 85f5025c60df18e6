/*
 * Registers the SetParticleShapeRadius component type; its code is all in the header.
 */
#include "src/effects/SetParticleShapeRadius.h"

ENGINE_REGISTER_TYPE(SetParticleShapeRadius)
