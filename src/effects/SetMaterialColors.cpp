/*
 * Registers the SetMaterialColors component type; its code is all in the header.
 */
#include "src/effects/SetMaterialColors.h"

ENGINE_REGISTER_TYPE(SetMaterialColors)
