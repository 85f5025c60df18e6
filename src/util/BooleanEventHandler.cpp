/*
 * Registers BooleanEventHandler with the engine through its type registration macro.
 */
#include "src/util/BooleanEventHandler.h"

ENGINE_REGISTER_TYPE(BooleanEventHandler)
