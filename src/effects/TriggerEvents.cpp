/*
 * Registers the relay component with the engine; its handlers are inline in the class.
 */
#include "src/effects/TriggerEvents.h"

ENGINE_REGISTER_TYPE(TriggerEvents)
