#include "src/game/frame/ProjectilePool.h"

ENGINE_REGISTER_TYPE(ProjectilePool)
