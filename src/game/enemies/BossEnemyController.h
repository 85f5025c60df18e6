#pragma once
// The controller a boss level hands the match to (the spawner calls SetUpBoss instead of starting waves).
// It holds the ship's fire, shows the HUD's warning banner, brings in one boss and then releases the fight:
// - the orbit boss, a large asteroid that lands and is surrounded by rings of orbiters; each orbiter killed
//   speeds it up (from `minMaxSpeed.min` with none killed to `max` with all), and from `chaseLimit` kills
//   on it chases the ship;
// - the snake boss, a long snake whose segments speed up with every segment lost and which answers each
//   lost segment but the last with a ring of `bulletsOnSnakeDeath` enemy shots.
// Once the boss is gone the planet is destroyed where it was last seen, once; the controller then switches
// itself off. Orbiters that outlive their boss flee and do not count.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "src/util/MinMaxFloat.h"

class AsteroidEnemy;
class BaseEnemy;
class BaseMovingEnemy;
class OrbitEnemy;
class ProjectilePool;
class SnakeEnemy;
class SnakeEnemyController;

enum class BossType : int32_t {
    Orbit = 0,
    Snake = 1,
};

class BossEnemyController : public engine::Component {
    ENGINE_TYPE(BossEnemyController, engine::Component)
public:
    // One ring of orbiters around the orbit boss.
    struct OrbitingUnitsData {
        int32_t units = 0;
        // Ring size factor: the ring's radius is this many radians of arc, as world units per degree.
        float radiusFromBoss = 0;

        void Reflect(engine::Reflector& r) {
            r.Field("units", units);
            r.Field("radiusFromBoss", radiusFromBoss);
        }
    };

    // Where the boss is made before it is put on the surface: the forward axis times -10.
    static constexpr float SPAWN_DISTANCE = -10.0f;
    static constexpr float DEGREES_PER_RADIAN = 57.29578f;

    // The orbiter (content key "template").
    engine::TemplateRef<OrbitEnemy> orbiterTemplate;

    // The spawner's hand-over: takes the game's enemy shots, holds the ship's fire and starts the intro.
    // Only the first call counts: a level has one boss.
    void SetUpBoss();
    bool IsSetUp() const { return setUp; }

    // What the fight is at, for the HUD, tests and tools.
    BossType GetBossType() const { return bossType; }
    bool SpawnedBoss() const { return spawnedBoss; }
    BaseEnemy* MainEnemy() const;
    SnakeEnemyController* BossSnake() const { return bossSnakeController.Get(); }
    int32_t TotalEnemy() const { return totalEnemy; }
    int32_t EnemiesKilled() const { return enemiesKilled; }
    bool TriggeredChange() const { return triggeredChange; }
    const engine::Vector3& LastKnownBossPos() const { return lastKnownBossPos; }
    // The planet's destruction was started.
    bool Finished() const { return finished; }

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine BossIntro();
    engine::Routine OrbitBoss();
    engine::Routine SnakeBoss();
    void OnOrbiterDeath(BaseEnemy* dead);
    void OnSegmentDeath(BaseEnemy* dead);
    void FireRing(SnakeEnemy& dead);
    // Each death listener runs once: it is removed when its enemy dies.
    void ForgetListener(BaseEnemy* dead);
    // The boss is gone (or was never made): the end of the fight.
    bool BossGone() const;
    // The speed range becomes (speed, speed) and the enemy moves forward at it.
    static void SetFixedSpeed(BaseMovingEnemy& enemy, float speed);
    // kills / total as floats, clamped to 0..1 (0 without a total).
    float KillFraction() const;

    BossType bossType = BossType::Orbit;
    float warningShowDelay = 0.5f;
    float bossSpawnDelay = 0.5f;
    float finalDelayBeforeOpenFire = 0.5f;
    std::vector<OrbitingUnitsData> orbitingUnits;
    engine::TemplateRef<AsteroidEnemy> orbitBossTemplate;
    MinMaxFloat minMaxSpeed;
    int32_t chaseLimit = 10;
    float miniOrbitSpawnDelay = 0;
    float initialOrbitSpawnDelay = 0;
    engine::TemplateRef<SnakeEnemyController> snakeBossTemplate;
    int32_t bulletsOnSnakeDeath = 0;
    MinMaxFloat snakeMinMaxSpeed;

    engine::Ref<ProjectilePool> enemyProjectilePool;
    bool setUp = false;
    bool spawnedBoss = false;
    // The orbit boss.
    engine::Ref<AsteroidEnemy> mainEnemy;
    int32_t totalEnemy = 0;
    int32_t enemiesKilled = 0;
    bool triggeredChange = false;
    engine::Ref<SnakeEnemyController> bossSnakeController;
    engine::Vector3 lastKnownBossPos{0.0f};
    // A boss was made: only then can the fight end.
    bool bossMade = false;
    bool finished = false;
    std::vector<std::pair<engine::Ref<BaseEnemy>, engine::ListenerId>> deathListeners;
};
