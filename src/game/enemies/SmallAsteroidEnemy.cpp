/*
 * Runs a piece through its life: `Restart` sets movement, direction and death time, `Update` moves
 * it until that time passes, and `Remove` hands it back to its pool or destroys it.
 */
#include "src/game/enemies/SmallAsteroidEnemy.h"

#include "engine/core/Engine.h"
#include "src/game/enemies/SmallAsteroidPool.h"

ENGINE_REGISTER_TYPE(SmallAsteroidEnemy)

void SmallAsteroidEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("useAliveTime", useAliveTime);
    r.Field("aliveTime", aliveTime);
}

void SmallAsteroidEnemy::Restart(SmallAsteroidPool* from, const engine::Vector3& worldDir) {
    pool = from;
    movementType = initialMovement;
    MovingStart();
    startStepDone = true;
    // After `MovingStart`, which would otherwise replace the direction given here.
    SetWorldMoveDirection(worldDir);
    if (useAliveTime) deathTime = Now() + aliveTime;
}

void SmallAsteroidEnemy::Start() {
    if (!startStepDone) MovingStart();
    startStepDone = true;
}

void SmallAsteroidEnemy::Update() {
    if (useAliveTime && Now() > deathTime) {
        // This may already have removed the piece, so it must not move again this frame.
        KillSelf();
        return;
    }
    BaseMovingEnemy::Update();
}

void SmallAsteroidEnemy::Remove() {
    if (SmallAsteroidPool* p = pool.Get()) {
        p->Deactivate(this);
        return;
    }
    engine::Destroy(&GetGameObject());
}
