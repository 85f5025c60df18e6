#pragma once
// The level's wave spawner. The number of waves comes from the level's turrets: the largest activation wave
// is the last wave, so every level ends on a turret wave. Each wave is raised on `onWaveChanged` before
// anything of it appears. A turret wave holds until a turret is destroyed; any other wave draws a recipe
// and spawns its asteroids (pooled), mines, basic enemies and snakes one per `delayBetweenSpawn` draw,
// switches the survivors to chasing once no more than `limit` counted enemies are alive, and ends when none
// is left (mines are not counted). A ghost wave that leaves no counted enemy waits for the tutorial's
// `TriggerWaveEnd` instead; that call is latched, so one that comes early is kept for the wait.
//
// It also counts the player's attempts at the level in the plain preferences under "Planet_" + the scene's
// build index (flushed at once) and the seconds spent in the level. Enemy health grows with the levels the
// level progression counts as completed.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/game/progression/LevelProgression.h"
#include "src/util/MinMaxFloat.h"
#include "src/util/MinMaxInt.h"

class AsteroidEnemy;
class BaseEnemy;
class BaseMovingEnemy;
class BossEnemyController;
class MineEnemy;
class SnakeEnemyController;

class Spawner : public engine::Component {
    ENGINE_TYPE(Spawner, engine::Component)
public:
    static constexpr const char* ATTEMPTS_KEY_PREFIX = "Planet_";

    // One recipe.
    struct Wave {
        MinMaxInt asteroids;
        MinMaxInt mines;
        MinMaxInt snakes;
        MinMaxInt basic;
        // At or below this many counted enemies alive, the wave's survivors start chasing.
        int32_t limit = 0;
        // With no counted enemy left after spawning, the wave waits for TriggerWaveEnd.
        bool ghostWave = false;

        void Reflect(engine::Reflector& r) {
            r.Field("asteroids", asteroids);
            r.Field("mines", mines);
            r.Field("snakes", snakes);
            r.Field("basic", basic);
            r.Field("limit", limit);
            r.Field("ghostWave", ghostWave);
        }
    };

    // The spawner of the loaded level; empty once it is gone.
    static engine::Ref<Spawner> i;
    // Turrets of the level not yet destroyed.
    static inline int32_t aliveTurrets = 0;

    bool isBossLevel = false;
    engine::Ref<BossEnemyController> bossController;
    engine::TemplateRef<MineEnemy> mineTemplate;
    engine::TemplateRef<AsteroidEnemy> basicTemplate;
    engine::TemplateRef<SnakeEnemyController> snakeTemplate;
    // Raised with the zero-based index of each wave that starts.
    engine::Event<int32_t> onWaveChanged;
    MinMaxFloat delayBetweenSpawn;
    float delayBeforeSpawningStarts = 1;
    std::vector<Wave> waves;
    // Health growth of enemies, and of turrets, per completed level.
    float multiplier = 0;
    float turretMultiplier = 0;
    // The level progression whose completed levels scale the health (the loaded one when not set).
    engine::Ref<LevelProgression> progression;
    bool followWaveList = false;

    // Waves started in this attempt.
    int32_t waveReached = 0;
    // Seconds in the level since the spawner began to run.
    float roundTimer = 0;
    // Attempts at this level, the current one included.
    int32_t levelAttempts = 0;
    // Next recipe when following the list.
    int32_t waveIndex = 0;

    // waveCount + 1; the smallest 32-bit value + 1 for a level without turrets (no valid count).
    int32_t TotalWaveCount() const { return waveCount + 1; }
    int32_t WaveCount() const { return waveCount; }
    int32_t AliveEnemies() const { return aliveEnemies; }
    bool TurretWaveRunning() const { return _turretWave; }
    bool WaitingForGhostWaveEnd() const { return waitGhostWaveEnd; }
    // The routine ran to its end or was stopped.
    bool Finished() const { return finished; }
    // StopSpawning was called (the planet is being destroyed).
    bool IsStopped() const { return stopped; }

    void StopSpawning();
    void ReportTurretDestroyed() { _turretWave = false; }
    void TriggerWaveEnd();
    // Whether any turret of the loaded level rises at that wave.
    static bool IsTurretWave(int32_t waveZeroBased);

    // multiplier x completed levels + 1: enemies multiply their maxHealth by it.
    float GetMultiplier() const { return multiplier * float(LevelsCompleted()) + 1.0f; }
    float GetTurretMultiplier() const { return turretMultiplier * float(LevelsCompleted()) + 1.0f; }
    // The progression's completed levels, 0 without one.
    int32_t LevelsCompleted() const {
        const LevelProgression* levels = progression ? progression.Get() : LevelProgression::Instance();
        return levels ? levels->LevelsCompleted() : 0;
    }
    // The running spawner's multipliers, or 1 without a spawner.
    static float CurrentMultiplier() {
        const Spawner* spawner = i.Get();
        return spawner ? spawner->GetMultiplier() : 1.0f;
    }
    static float CurrentTurretMultiplier() {
        const Spawner* spawner = i.Get();
        return spawner ? spawner->GetTurretMultiplier() : 1.0f;
    }
    // The preference key of the attempts at the level with that build index.
    static std::string AttemptsKey(int buildIndex) {
        return ATTEMPTS_KEY_PREFIX + std::to_string(buildIndex);
    }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindTurrets();
    void CountAttempt();
    engine::Routine WaveRoutine();
    // The recipe of the next recipe wave; none (logged) when the level has no recipes.
    const Wave* ChooseRecipe();
    void Watch(BaseEnemy* enemy);
    void OnEnemyDeath(BaseEnemy* enemy);
    void OnSnakeDeath() { --aliveEnemies; }
    void SwitchToChasing();
    void ProgressWaveIndicator();

    int32_t aliveEnemies = 0;
    std::vector<int32_t> turretWaves;
    int32_t waveCount = std::numeric_limits<int32_t>::min();
    int32_t _enemyBehaviourChangeTrigger = 0;
    bool _turretWave = false;
    std::vector<engine::Ref<BaseMovingEnemy>> movingEnemies;
    bool waitGhostWaveEnd = false;
    // A TriggerWaveEnd not yet used by a ghost wave's wait.
    bool ghostWaveEndPending = false;
    bool finished = false;
    bool stopped = false;
    std::vector<std::pair<engine::Ref<BaseEnemy>, engine::ListenerId>> deathListeners;
};
