#include "src/game/enemies/Spawner.h"

ENGINE_REGISTER_TYPE(Spawner)

engine::Ref<Spawner> Spawner::i;
