/*
 * Registers the type; its accessors are all inline in the header.
 */
#include "src/game/player/GravityTransform.h"

ENGINE_REGISTER_TYPE(GravityTransform)
