/*
 * Takes a piece from the level's pool, places and restarts it, and only then activates its object.
 */
#include "src/game/enemies/SmallAsteroidPool.h"

ENGINE_REGISTER_TYPE(SmallAsteroidPool)

engine::Ref<SmallAsteroidPool> SmallAsteroidPool::i;

SmallAsteroidEnemy* SmallAsteroidPool::Spawn(const engine::Vector3& pos, const engine::Vector3& direction) {
    SmallAsteroidPool* pool = i.Get();
    if (!pool) return nullptr;
    SmallAsteroidEnemy* piece = pool->Activate();
    if (!piece) return nullptr;
    engine::Transform& t = piece->GetTransform();
    // The planet's centre is taken as the origin, so the normalized position is the up direction.
    t.SetPositionAndRotation(pos, engine::Quat::LookRotation(direction, engine::Vec::Normalized(pos)));
    piece->Init();
    piece->Restart(pool, direction);
    piece->GetGameObject().SetActive(true);
    return piece;
}
