/*
 * Registers the component type with the engine; its methods are inline.
 */
#include "src/util/PostionEventHandler.h"

ENGINE_REGISTER_TYPE(PostionEventHandler)
