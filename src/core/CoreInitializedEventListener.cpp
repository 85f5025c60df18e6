/*
 * Registers the engine type on which the start-up listener assets build.
 */
#include "src/core/CoreInitializedEventListener.h"

ENGINE_REGISTER_TYPE(CoreInitializedEventListener)
