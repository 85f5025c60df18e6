#pragma once
// Drops enemies into a level at intervals without waves (tests of enemies in play): asteroids from the
// scene's asteroid pool, and every `mineEvery`-th drop a mine made from `mineTemplate`. Each falls from
// space through its landing sequence. No more than `maxAlive` dropped enemies are out at once; dropping
// stops while the end sequence runs.
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/enemies/BaseEnemy.h"
#include "src/game/enemies/MineEnemy.h"

class EnemyDropper : public engine::Component {
    ENGINE_TYPE(EnemyDropper, engine::Component)
public:
    float startDelay = 1;
    float dropInterval = 3;
    // Every n-th drop is a mine; 0 drops no mines.
    int32_t mineEvery = 4;
    // 0: no limit.
    int32_t maxAlive = 8;
    // 0: drops for ever.
    int32_t totalDrops = 0;
    engine::TemplateRef<MineEnemy> mineTemplate;

    int32_t Dropped() const { return dropped; }
    // Dropped enemies that have not died yet.
    int32_t Alive() const;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine DropLoop();
    BaseEnemy* DropOne();

    int32_t dropped = 0;
    std::vector<engine::Ref<BaseEnemy>> out;
};
