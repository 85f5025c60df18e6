/*
 * Registers the reporter's type; its bookkeeping is inline in the class.
 */
#include "src/game/frame/GameAnalytics.h"

ENGINE_REGISTER_TYPE(GameAnalytics)
