/*
 * Runs a level's enemies: a boss level hands over to its controller, while others run one routine
 * that goes through the waves in order. The level's turrets set both the number of waves and which
 * of them are turret waves; the other waves spawn from a recipe. `aliveEnemies` links spawning and
 * dying: `Watch` raises it and hooks the death event, `OnEnemyDeath` lowers it, and the routine
 * waits on it before going on. `movingEnemies` collects the wave's enemies until they are switched
 * to chasing.
 */
#include "src/game/enemies/Spawner.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/platform/Random.h"
#include "src/core/DevLog.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/enemies/AsteroidPool.h"
#include "src/game/enemies/BossEnemyController.h"
#include "src/game/enemies/MineEnemy.h"
#include "src/game/enemies/SnakeEnemy.h"
#include "src/game/enemies/SnakeEnemyController.h"
#include "src/game/enemies/TurretEnemy.h"
#include "src/ui/WaveIndicatorUI.h"

ENGINE_REGISTER_TYPE(Spawner)

engine::Ref<Spawner> Spawner::i;

namespace {

// A new copy of `source` at the origin (its landing places it); none when unset or broken (logged, and the
// wave goes on without it).
template <class T>
T* Make(const Spawner* spawner, const engine::TemplateRef<T>& source) {
    if (!source.IsSet()) return nullptr;
    try {
        return source.Instantiate(engine::Vector3(0.0f), engine::Quat::Identity());
    } catch (const std::exception& e) {
        DevLog::LogError(spawner, "Spawner", spawner->GetGameObject().GetName() + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

void Spawner::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("isBossLevel", isBossLevel);
    r.Field("bossController", bossController);
    r.Field("mineTemplate", mineTemplate);
    r.Field("basicTemplate", basicTemplate);
    r.Field("snakeTemplate", snakeTemplate);
    r.Field("delayBetweenSpawn", delayBetweenSpawn);
    r.Field("delayBeforeSpawningStarts", delayBeforeSpawningStarts);
    r.Field("waves", waves);
    r.Field("multiplier", multiplier);
    r.Field("turretMultiplier", turretMultiplier);
    r.Field("progression", progression);
    r.Field("followWaveList", followWaveList);
    r.Method("TriggerWaveEnd", &Spawner::TriggerWaveEnd);
    r.Method("StopSpawning", &Spawner::StopSpawning);
}

void Spawner::Awake() {
    i = this;
    aliveTurrets = 0;
}

void Spawner::Start() {
    // The turrets are looked for here rather than on creation, so that every object of the level exists
    // whatever order the scene lists them in.
    FindTurrets();
    // Before the boss check, so boss levels count attempts too.
    CountAttempt();
    if (isBossLevel) {
        if (BossEnemyController* boss = bossController.Get())
            boss->SetUpBoss();
        else
            DevLog::LogError(this, "Spawner", "a boss level without a boss controller");
        return;
    }
    StartRoutine(WaveRoutine());
}

void Spawner::Update() {
    roundTimer += engine::Time::DeltaTime();
}

void Spawner::OnDestroy() {
    // The listeners capture this spawner, so enemies that outlive it must not keep them.
    for (auto& [enemy, id] : deathListeners)
        if (BaseEnemy* e = enemy.Get()) e->onDeathEvent.Remove(id);
    deathListeners.clear();
}

void Spawner::FindTurrets() {
    turretWaves.clear();
    // The highest turret wave becomes the last wave: turrets at 2 and 5 give waves 0 to 5. Without
    // turrets this minimum stays, so the wave loop never runs and the routine finishes after its
    // opening delay.
    waveCount = std::numeric_limits<int32_t>::min();
    for (TurretEnemy* turret : engine::FindObjectsOfType<TurretEnemy>()) {
        turretWaves.push_back(turret->waveToActivate);
        waveCount = std::max(waveCount, turret->waveToActivate);
    }
    aliveTurrets = int32_t(turretWaves.size());
}

void Spawner::CountAttempt() {
    const engine::Scene* scene = GetGameObject().GetScene();
    const std::string key = AttemptsKey(scene ? scene->BuildIndex() : -1);
    engine::PlayerPreferences& prefs = engine::PlayerPreferences::Shared();
    // A level with no stored count reads 0 and so becomes attempt 1.
    levelAttempts = prefs.GetInt(key, 0) + 1;
    prefs.SetInt(key, levelAttempts);
    prefs.Save();
}

bool Spawner::IsTurretWave(int32_t waveZeroBased) {
    const Spawner* spawner = i.Get();
    if (!spawner) return false;
    const auto& w = spawner->turretWaves;
    return std::find(w.begin(), w.end(), waveZeroBased) != w.end();
}

void Spawner::StopSpawning() {
    // Enemies already out stay, and the deaths of watched ones are still counted.
    StopAllRoutines();
    stopped = true;
    finished = true;
}

void Spawner::TriggerWaveEnd() {
    // Two flags cover both timings: this one releases a ghost wave that is already waiting, the
    // next is remembered for one that is still spawning.
    waitGhostWaveEnd = false;
    ghostWaveEndPending = true;
}

const Spawner::Wave* Spawner::ChooseRecipe() {
    if (waves.empty()) {
        DevLog::LogError(this, "Spawner", GetGameObject().GetName() + ": a recipe wave but no waves are set");
        return nullptr;
    }
    const int count = int(waves.size());
    const Wave* recipe = &waves[size_t(engine::Random::Range(0, count))];
    if (followWaveList) {
        // A list edited at run time may have shrunk under the index.
        if (waveIndex < 0 || waveIndex >= count) waveIndex = engine::Random::Range(0, count);
        recipe = &waves[size_t(waveIndex)];
        ++waveIndex;
        // Past the end of the list the next recipe is picked at random: with 3 waves, index 2 is
        // used, becomes 3 and is replaced by 0, 1 or 2, from where it counts on.
        if (waveIndex >= count) waveIndex = engine::Random::Range(0, count);
    }
    return recipe;
}

void Spawner::Watch(BaseEnemy* enemy) {
    const engine::ListenerId id =
        enemy->onDeathEvent.Add(this, [this](BaseEnemy* dead) { OnEnemyDeath(dead); });
    deathListeners.emplace_back(enemy, id);
    ++aliveEnemies;
}

void Spawner::OnEnemyDeath(BaseEnemy* enemy) {
    for (auto it = deathListeners.begin(); it != deathListeners.end(); ++it) {
        if (it->first.Get() == enemy) {
            // Pooled enemies come back and are watched again; a listener left on one would lower
            // the count twice for its next death.
            enemy->onDeathEvent.Remove(it->second);
            deathListeners.erase(it);
            break;
        }
    }
    --aliveEnemies;
}

void Spawner::SwitchToChasing() {
    for (engine::Ref<BaseMovingEnemy>& ref : movingEnemies)
        if (BaseMovingEnemy* enemy = ref.Get()) enemy->movementType = MovementType::Chasing;
    // Cleared so that the next wave starts its own list.
    movingEnemies.clear();
}

void Spawner::ProgressWaveIndicator() {
    if (WaveIndicatorUI* indicator = WaveIndicatorUI::instance.Get()) indicator->ProgressToNextLevel();
}

engine::Routine Spawner::WaveRoutine() {
    co_await engine::WaitForSeconds(delayBeforeSpawningStarts);
    aliveEnemies = 0;
    waveReached = 0;
    if (waveCount == 0) {
        onWaveChanged.Raise(0);
        finished = true;
        co_return;
    }
    for (int32_t w = 0; w <= waveCount; ++w) {
        ++waveReached;
        onWaveChanged.Raise(w);

        if (IsTurretWave(w)) {
            // The routine holds here until the flag is cleared, then goes on without choosing a
            // recipe, so a turret wave uses up no entry of the wave list.
            _turretWave = true;
            co_await engine::WaitWhile([this] { return _turretWave; });
            ProgressWaveIndicator();
            continue;
        }

        const Wave* chosen = ChooseRecipe();
        // Copied: spawning waits, and the list may change meanwhile.
        const Wave recipe = chosen ? *chosen : Wave{};
        // With a limit of 2, the survivors turn to chasing once two or fewer are left alive.
        _enemyBehaviourChangeTrigger = recipe.limit;

        int n = recipe.asteroids.GetRandom();
        for (int k = 0; k < n; ++k) {
            if (AsteroidEnemy* asteroid = AsteroidPool::Spawn()) {
                Watch(asteroid);
                movingEnemies.emplace_back(asteroid);
            }
            co_await engine::WaitForSeconds(delayBetweenSpawn.GetRandom());
        }
        n = recipe.mines.GetRandom();
        for (int k = 0; k < n; ++k) {
            // Mines are not watched: they do not hold up the end of the wave, but they do turn to
            // chasing with the rest.
            if (MineEnemy* mine = Make(this, mineTemplate)) movingEnemies.emplace_back(mine);
            co_await engine::WaitForSeconds(delayBetweenSpawn.GetRandom());
        }
        n = recipe.basic.GetRandom();
        for (int k = 0; k < n; ++k) {
            if (AsteroidEnemy* basic = Make(this, basicTemplate)) {
                basic->Restart(nullptr);
                movingEnemies.emplace_back(basic);
                Watch(basic);
            }
            co_await engine::WaitForSeconds(delayBetweenSpawn.GetRandom());
        }
        n = recipe.snakes.GetRandom();
        for (int k = 0; k < n; ++k) {
            if (SnakeEnemyController* snake = Make(this, snakeTemplate)) {
                // The snake may be gone after the wait, so it is held by reference and looked up
                // again.
                engine::Ref<SnakeEnemyController> ref(snake);
                co_await engine::NextFrame();  // the snake builds its pieces
                if (SnakeEnemyController* built = ref.Get()) {
                    for (engine::Ref<SnakeEnemy>& piece : built->pieces)
                        if (SnakeEnemy* p = piece.Get()) movingEnemies.emplace_back(p);
                    built->SetSnakeDestroyCallback([this] { OnSnakeDeath(); });
                    // A snake counts as one enemy, however many segments it has; the callback
                    // reports its end.
                    ++aliveEnemies;
                }
            }
            co_await engine::WaitForSeconds(delayBetweenSpawn.GetRandom());
        }

        // An end call that came while the wave was still spawning counts for it.
        waitGhostWaveEnd = recipe.ghostWave && aliveEnemies <= 0 && !ghostWaveEndPending;

        // Reached only after the last spawn, so quick kills cannot end the wave while enemies are
        // still to come.
        co_await engine::WaitUntil([this] { return aliveEnemies <= _enemyBehaviourChangeTrigger; });
        SwitchToChasing();
        // A ghost wave with no counted enemy left alive after spawning also waits here for its end
        // call.
        co_await engine::WaitUntil([this] { return aliveEnemies <= 0 && !waitGhostWaveEnd; });
        // A ghost wave uses up the end call it was given.
        if (recipe.ghostWave) ghostWaveEndPending = false;
        ProgressWaveIndicator();
    }
    finished = true;
}
