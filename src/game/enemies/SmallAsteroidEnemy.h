#pragma once
// A piece of an asteroid: released where a chunk broke off (or around a dead asteroid), it moves along its
// release direction and, with `useAliveTime`, dies by itself after `aliveTime` seconds, which rewards the
// ship like a kill.
#include "engine/core/Ref.h"
#include "src/game/enemies/BaseMovingEnemy.h"

class SmallAsteroidPool;

class SmallAsteroidEnemy : public BaseMovingEnemy {
    ENGINE_TYPE(SmallAsteroidEnemy, BaseMovingEnemy)
public:
    bool useAliveTime = true;
    float aliveTime = 10;

    // Back to the template's movement, the moving start step, then along `worldDir` (flattened onto
    // the piece's own horizontal plane) at a fresh speed; `pool` is where it goes back (none: destroyed).
    void Restart(SmallAsteroidPool* pool, const engine::Vector3& worldDir);

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    float DeathTime() const { return deathTime; }

protected:
    void Remove() override;

private:
    engine::Ref<SmallAsteroidPool> pool;
    float deathTime = 0;
    // Restart already ran the start step: the engine's first Start must not undo its direction.
    bool startStepDone = false;
};
