#include "src/game/frame/GameplayController.h"

ENGINE_REGISTER_TYPE(GameplayController)
