/*
 * Registers the ServiceCreator asset type with the engine.
 */
#include "src/core/ServiceCreator.h"

ENGINE_REGISTER_TYPE(ServiceCreator)
