#pragma once
// The level's pool of small asteroids.
#include "engine/core/Ref.h"
#include "src/game/enemies/SmallAsteroidEnemy.h"
#include "src/game/pools/TemplatePool.h"

class SmallAsteroidPool : public TemplatePool<SmallAsteroidEnemy> {
    ENGINE_TYPE(SmallAsteroidPool, TemplatePool<SmallAsteroidEnemy>)
public:
    static engine::Ref<SmallAsteroidPool> i;

    // A small asteroid at `pos`, looking along `direction` and upright on the planet, moving that way;
    // none without a pool or template.
    static SmallAsteroidEnemy* Spawn(const engine::Vector3& pos, const engine::Vector3& direction);
    using TemplatePool<SmallAsteroidEnemy>::Deactivate;
    // Back to the pool, hidden.
    void Deactivate(SmallAsteroidEnemy* item) { Deactivate(item, true); }

    void Awake() override {
        i = this;
        JoinMatchRestart();
    }
};
