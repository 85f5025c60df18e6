/*
 * Registers the component type with the engine and adds no logic.
 */
#include "src/game/frame/EffectController.h"

ENGINE_REGISTER_TYPE(EffectController)
