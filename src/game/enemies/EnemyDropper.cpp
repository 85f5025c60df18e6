/*
 * One routine checks at each interval whether there is room for another enemy and makes one if so.
 * `out` holds the enemies still in play and is pruned before each check, while `dropped` drives
 * both the total limit and the choice of mines. Asteroids come from the pool; mines are
 * instantiated from the template.
 */
#include "src/game/enemies/EnemyDropper.h"

#include <algorithm>
#include <exception>

#include "engine/math/Math.h"
#include "src/core/DevLog.h"
#include "src/game/enemies/AsteroidPool.h"
#include "src/game/frame/EndSequence.h"

ENGINE_REGISTER_TYPE(EnemyDropper)

void EnemyDropper::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("startDelay", startDelay);
    r.Field("dropInterval", dropInterval);
    r.Field("mineEvery", mineEvery);
    r.Field("maxAlive", maxAlive);
    r.Field("totalDrops", totalDrops);
    r.Field("mineTemplate", mineTemplate);
}

void EnemyDropper::Start() {
    StartRoutine(DropLoop());
}

int32_t EnemyDropper::Alive() const {
    return int32_t(std::count_if(out.begin(), out.end(), [](const engine::Ref<BaseEnemy>& e) {
        const BaseEnemy* enemy = e.Get();
        return enemy && enemy->IsAlive() && enemy->GetGameObject().ActiveInHierarchy();
    }));
}

engine::Routine EnemyDropper::DropLoop() {
    co_await engine::WaitForSeconds(startDelay);
    while (totalDrops <= 0 || dropped < totalDrops) {
        if (EndSequence::IsRunning()) co_return;
        // A pooled enemy may be hidden rather than destroyed, so inactive objects leave the list
        // too.
        std::erase_if(out, [](const engine::Ref<BaseEnemy>& e) {
            const BaseEnemy* enemy = e.Get();
            return !enemy || !enemy->IsAlive() || !enemy->GetGameObject().ActiveInHierarchy();
        });
        if (maxAlive <= 0 || int32_t(out.size()) < maxAlive) {
            if (BaseEnemy* enemy = DropOne()) out.emplace_back(enemy);
            // Counted even when nothing could be made, so failed drops also use up `totalDrops`;
            // an interval skipped for lack of room is not counted.
            ++dropped;
        }
        co_await engine::WaitForSeconds(dropInterval);
    }
}

BaseEnemy* EnemyDropper::DropOne() {
    // With `mineEvery` 4 and `dropped` 3, 4 % 4 is 0 and the drop is a mine; without a template it
    // is an asteroid.
    const bool mine = mineEvery > 0 && (dropped + 1) % mineEvery == 0 && mineTemplate.IsSet();
    if (!mine) return AsteroidPool::Spawn();
    try {
        return mineTemplate.Instantiate(engine::Vector3(0.0f), engine::Quat::Identity());
    } catch (const std::exception& e) {
        // A broken template skips the drop; the dropper goes on.
        DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": " + e.what());
        return nullptr;
    }
}
