/*
 * Registers Unlockable as an engine type; its methods are inline.
 */
#include "src/game/progression/Unlockable.h"

ENGINE_REGISTER_TYPE(Unlockable)
