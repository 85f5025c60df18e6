/*
 * Registers BaseStaticEnemy with the engine; its methods are defined in the header.
 */
#include "src/game/enemies/BaseStaticEnemy.h"

ENGINE_REGISTER_TYPE(BaseStaticEnemy)
