/*
 * Registers the three game UI component types with the engine.
 */
#include "src/game/frame/BaseUIBehaviour.h"

ENGINE_REGISTER_TYPE(BaseUIBehaviour)
ENGINE_REGISTER_TYPE(UIBehaviour)
ENGINE_REGISTER_TYPE(UIGameBehaviour)
