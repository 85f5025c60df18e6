#pragma once
// The level's pool of asteroids; a spawn hands one out and drops it in from space.
#include "engine/core/Ref.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/pools/TemplatePool.h"

class AsteroidPool : public TemplatePool<AsteroidEnemy> {
    ENGINE_TYPE(AsteroidPool, TemplatePool<AsteroidEnemy>)
public:
    static engine::Ref<AsteroidPool> i;

    // An asteroid from the scene's pool, shown and restarted (falling); none without a pool or template.
    static AsteroidEnemy* Spawn();
    using TemplatePool<AsteroidEnemy>::Deactivate;
    // Back to the pool, hidden.
    void Deactivate(AsteroidEnemy* item) { Deactivate(item, true); }

    void Awake() override {
        i = this;
        JoinMatchRestart();
    }
};
