#include "src/game/enemies/BossEnemyController.h"

ENGINE_REGISTER_TYPE(BossEnemyController)
