/*
 * Registers the SetColor component type; its code is all in the header.
 */
#include "src/effects/SetColor.h"

ENGINE_REGISTER_TYPE(SetColor)
