/*
 * Hands out a pooled asteroid, activated and falling, and passes it the pool so that its Remove
 * can return it.
 */
#include "src/game/enemies/AsteroidPool.h"

ENGINE_REGISTER_TYPE(AsteroidPool)

engine::Ref<AsteroidPool> AsteroidPool::i;

AsteroidEnemy* AsteroidPool::Spawn() {
    AsteroidPool* pool = i.Get();
    if (!pool) return nullptr;
    AsteroidEnemy* asteroid = pool->Activate();
    if (!asteroid) return nullptr;
    asteroid->GetGameObject().SetActive(true);
    asteroid->Restart(pool);
    return asteroid;
}
