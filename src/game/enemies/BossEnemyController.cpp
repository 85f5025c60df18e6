/*
 * Runs a boss fight as a chain of routines with an end check beside it. SetUpBoss starts
 * BossIntro, which waits, warns and then awaits OrbitBoss or SnakeBoss; after a last delay the
 * ship's fire is released and `spawnedBoss` is set. Both boss routines put death listeners on the
 * smaller enemies, and these count kills, raise speeds and, for the snake, fire rings of shots.
 * Update keeps the boss's last position and starts the planet's destruction once the boss is gone.
 * Enemies can go during a wait, so they are held by Ref and looked up again afterwards.
 */
#include "src/game/enemies/BossEnemyController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "src/core/DevLog.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/enemies/OrbitEnemy.h"
#include "src/game/enemies/SnakeEnemy.h"
#include "src/game/enemies/SnakeEnemyController.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"
#include "src/ui/UI_Banner.h"

using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(BossEnemyController)

namespace {

constexpr float TWO_PI = 6.28318531f;

// Alive and not on its way out (a destroyed object reads as alive until the end of its frame).
template <class T>
T* Living(const engine::Ref<T>& ref) {
    // Gives null for an unset reference as well, so callers need a single test.
    T* p = ref.Get();
    return p && !p->GetGameObject().IsDestroying() ? p : nullptr;
}

// A body's pose follows its transform at once, not at the next physics step.
void SyncBody(engine::Transform& t, engine::RigidBody* body) {
    // An enemy without a body is left to its transform alone.
    if (!body) return;
    body->SetPosition(t.Position());
    body->SetRotation(t.Rotation());
}

void SetFire(bool on) {
    if (PlayerController* ship = PlayerController::i.Get()) ship->disableFire = !on;
}

}  // namespace

// Only the tuning values are listed; the progress of the fight (`setUp`, the counts, the boss
// references) is not.
void BossEnemyController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("bossType", bossType);
    r.Field("warningShowDelay", warningShowDelay);
    r.Field("bossSpawnDelay", bossSpawnDelay);
    r.Field("finalDelayBeforeOpenFire", finalDelayBeforeOpenFire);
    r.Field("orbitingUnits", orbitingUnits);
    r.Field("orbitBossTemplate", orbitBossTemplate);
    r.Field("template", orbiterTemplate);
    r.Field("minMaxSpeed", minMaxSpeed);
    r.Field("chaseLimit", chaseLimit);
    r.Field("miniOrbitSpawnDelay", miniOrbitSpawnDelay);
    r.Field("initialOrbitSpawnDelay", initialOrbitSpawnDelay);
    r.Field("snakeBossTemplate", snakeBossTemplate);
    r.Field("bulletsOnSnakeDeath", bulletsOnSnakeDeath);
    r.Field("snakeMinMaxSpeed", snakeMinMaxSpeed);
}

BaseEnemy* BossEnemyController::MainEnemy() const {
    return mainEnemy.Get();
}

void BossEnemyController::SetUpBoss() {
    if (setUp) return;
    setUp = true;
    // Without a game controller the pool stays unset; FireRing then logs an error and fires
    // nothing.
    if (const GameController* game = BaseGameController::gameController.Get())
        enemyProjectilePool = game->enemyProjectiles;
    SetFire(false);
    StartRoutine(BossIntro());
}

// Awaiting a boss routine lasts until it ends, also when it ends early for want of a boss, so the
// ship gets its fire back in that case too. With the default delays the banner comes after 0.5 s
// and the boss after 1 s.
engine::Routine BossEnemyController::BossIntro() {
    co_await engine::WaitForSeconds(warningShowDelay);
    if (UI_Banner* banner = UI_Banner::instance.Get()) banner->ShowWarningBanner();
    co_await engine::WaitForSeconds(bossSpawnDelay);
    switch (bossType) {
        case BossType::Orbit:
            co_await OrbitBoss();
            break;
        case BossType::Snake:
            co_await SnakeBoss();
            break;
        default:
            DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": unknown boss type, no boss");
            break;
    }
    co_await engine::WaitForSeconds(finalDelayBeforeOpenFire);
    // A boss that died during the intro is skipped here, but `spawnedBoss` is set all the same,
    // which lets Update end the fight.
    if (AsteroidEnemy* boss = Living(mainEnemy); boss && bossType == BossType::Orbit) boss->canMove = true;
    spawnedBoss = true;
    SetFire(true);
}

engine::Routine BossEnemyController::OrbitBoss() {
    AsteroidEnemy* boss = nullptr;
    // A failed instantiation is logged and leaves `boss` null, so the intro goes on without a boss
    // instead of the exception leaving the routine.
    try {
        if (orbitBossTemplate.IsSet())
            boss = orbitBossTemplate.Instantiate(Vec::Forward() * SPAWN_DISTANCE, Quat::Identity());
    } catch (const std::exception& e) {
        DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": " + e.what());
    }
    if (!boss) {
        DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": the orbit boss could not be made");
        co_return;
    }
    mainEnemy = boss;
    bossMade = true;
    boss->Init();
    boss->canMove = false;
    engine::Transform& bt = boss->GetTransform();
    // Attract is given only the transform, while the enemy's Position() is its body's, so the body
    // is synced right after; otherwise it would still report the spawn point.
    Planet::Attract(bt, true);
    SyncBody(bt, boss->Body());
    const Vector3 center = bt.Position();
    lastKnownBossPos = center;

    // The fall runs on the boss, so it ends with the boss if that goes first.
    boss->StartRoutine(boss->DoLandingSequence(false));
    // The boss is looked up anew at each check, so one destroyed in its fall ends the wait.
    co_await engine::WaitWhile([this] {
        const AsteroidEnemy* b = Living(mainEnemy);
        return b && b->landingSequence.IsLanding;
    });
    boss = Living(mainEnemy);
    if (!boss) co_return;
    SetFixedSpeed(*boss, minMaxSpeed.min);
    co_await engine::WaitForSeconds(initialOrbitSpawnDelay);

    for (size_t r = 0; r < orbitingUnits.size(); ++r) {
        // A boss killed before all its rings are out ends the fight; more orbiters would only flee.
        AsteroidEnemy* centre = Living(mainEnemy);
        if (!centre) co_return;
        const OrbitingUnitsData& ring = orbitingUnits[r];
        // Even rings keep the template's sense of turning and odd rings reverse it, through the
        // sign put on `rotationSpeed` below.
        const float direction = r % 2 == 0 ? 1.0f : -1.0f;
        const int32_t units = std::max(0, ring.units);
        for (int32_t j = 0; j < units; ++j) {
            // Spaces the orbiters evenly in the x-y plane before Attract is applied to each: 4
            // units give angles of 0, 90, 180 and 270 degrees. A `radiusFromBoss` of 0.1 gives an
            // offset of about 5.73 world units.
            const float theta = TWO_PI * float(j) / float(units);
            const Vector3 offset =
                Vector3(std::cos(theta), std::sin(theta), 0.0f) * DEGREES_PER_RADIAN * ring.radiusFromBoss;
            OrbitEnemy* orbiter = nullptr;
            try {
                if (orbiterTemplate.IsSet())
                    orbiter = orbiterTemplate.Instantiate(center + offset, Quat::Identity());
            } catch (const std::exception& e) {
                DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": " + e.what());
            }
            if (!orbiter) continue;
            // Counts only orbiters that were really made, so a failed copy does not hold the kill
            // fraction below 1. The total grows ring by ring: one kill among 4 made is 0.25, but
            // among 8 made 0.125.
            ++totalEnemy;
            orbiter->Init();
            orbiter->centerOrbit = &centre->GetGameObject();
            orbiter->rotationSpeed *= direction;
            const engine::ListenerId id =
                orbiter->onDeathEvent.Add(this, [this](BaseEnemy* dead) { OnOrbiterDeath(dead); });
            // The id is kept because the listener captures this controller and has to be removed
            // when either side goes.
            deathListeners.emplace_back(engine::Ref<BaseEnemy>(orbiter), id);
            engine::Transform& ot = orbiter->GetTransform();
            Planet::Attract(ot, true);
            SyncBody(ot, orbiter->Body());
        }
        // The pause falls between rings only, so three rings wait twice.
        if (r + 1 < orbitingUnits.size()) co_await engine::WaitForSeconds(miniOrbitSpawnDelay);
    }
}

engine::Routine BossEnemyController::SnakeBoss() {
    SnakeEnemyController* snake = nullptr;
    try {
        if (snakeBossTemplate.IsSet())
            snake = snakeBossTemplate.Instantiate(Vec::Forward() * SPAWN_DISTANCE, Quat::Identity());
    } catch (const std::exception& e) {
        DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": " + e.what());
    }
    if (!snake) {
        DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": the snake boss could not be made");
        co_return;
    }
    bossSnakeController = snake;
    bossMade = true;
    // The boss places the snake and drops it itself, never near the ship at random.
    snake->autoLandingSequence = false;
    Planet::Attract(snake->GetTransform(), true);
    lastKnownBossPos = snake->GetTransform().Position();
    // The snake builds its segments on its first frame.
    co_await engine::NextFrame();
    // The snake may have gone during the frame's wait, so the pointer from before it must not be
    // used.
    snake = Living(bossSnakeController);
    if (!snake) co_return;
    // Must come after the wait above, as `pieces` is filled on the snake's first frame. The total
    // stays fixed from here on, while the list shrinks with each death.
    totalEnemy = int32_t(snake->pieces.size());
    for (engine::Ref<SnakeEnemy>& ref : snake->pieces) {
        SnakeEnemy* piece = ref.Get();
        if (!piece) continue;
        const engine::ListenerId id =
            piece->onDeathEvent.Add(this, [this](BaseEnemy* dead) { OnSegmentDeath(dead); });
        deathListeners.emplace_back(engine::Ref<BaseEnemy>(piece), id);
        SetFixedSpeed(*piece, snakeMinMaxSpeed.min);
    }
    co_await engine::NextFrame();
    if (SnakeEnemyController* living = Living(bossSnakeController)) living->DoLandingSequence();
}

void BossEnemyController::ForgetListener(BaseEnemy* dead) {
    // Erasing invalidates the iterator, so the loop has to return straight after it.
    for (auto it = deathListeners.begin(); it != deathListeners.end(); ++it)
        if (it->first.Get() == dead) {
            dead->onDeathEvent.Remove(it->second);
            deathListeners.erase(it);
            return;
        }
}

float BossEnemyController::KillFraction() const {
    if (totalEnemy <= 0) return 1.0f;
    // The casts come before the division, as whole numbers would give 0 until the last kill: 3 of
    // 12 is 0.25.
    return std::clamp(float(enemiesKilled) / float(totalEnemy), 0.0f, 1.0f);
}

void BossEnemyController::OnOrbiterDeath(BaseEnemy* dead) {
    ForgetListener(dead);
    ++enemiesKilled;
    // The boss may already be gone: its orbiters outlive it and still die afterwards.
    AsteroidEnemy* boss = Living(mainEnemy);
    if (!boss) return;
    SetFixedSpeed(*boss, minMaxSpeed.Lerp(KillFraction()));
    // With a limit of 10 the tenth kill starts the chase. Later kills set the chase again, but
    // `triggeredChange` lets the feedback play only once.
    if (enemiesKilled < chaseLimit) return;
    if (!triggeredChange) {
        triggeredChange = true;
        if (engine::FeedbackPlayer* feedback = boss->onChangeBehaviour.Get()) feedback->Play();
    }
    boss->movementType = MovementType::Chasing;
}

void BossEnemyController::OnSegmentDeath(BaseEnemy* dead) {
    ForgetListener(dead);
    ++enemiesKilled;
    SnakeEnemyController* snake = bossSnakeController.Get();
    if (!snake) return;
    // The kill is already counted, so the first loss among 10 segments gives the fraction 0.1 for
    // those that remain.
    const float speed = snakeMinMaxSpeed.Lerp(KillFraction());
    for (engine::Ref<SnakeEnemy>& ref : snake->pieces)
        if (SnakeEnemy* piece = ref.Get()) SetFixedSpeed(*piece, speed);
    // The dead segment has already left the list: the last one's death fires nothing.
    if (snake->pieces.empty()) return;
    // The event hands over a BaseEnemy, while FireRing takes a SnakeEnemy.
    if (auto* segment = dynamic_cast<SnakeEnemy*>(dead)) FireRing(*segment);
}

void BossEnemyController::FireRing(SnakeEnemy& dead) {
    const int32_t n = bulletsOnSnakeDeath;
    if (n <= 0) return;
    ProjectilePool* pool = enemyProjectilePool.Get();
    if (!pool) {
        DevLog::LogError(this, "Enemies",
                         GetGameObject().GetName() + ": no enemy projectile pool for the ring");
        return;
    }
    // The angle between shots in degrees: 12 shots are 30 apart. The random start stays within one
    // step, which turns the ring as a whole and keeps the gaps even.
    const float step = TWO_PI / float(n) * DEGREES_PER_RADIAN;
    const float start = engine::Random::Range(0.0f, step);
    const Vector3 position = dead.Position();
    const Quaternion rotation = dead.Rotation();
    // Shots fan out about the dead segment's own up axis, so the ring follows its tilt rather than
    // the world's.
    const Vector3 up = rotation * Vec::Up();
    for (int32_t k = 0; k < n; ++k)
        pool->Spawn(position, Quat::AngleAxis(start + step * float(k), up) * rotation);
}

void BossEnemyController::SetFixedSpeed(BaseMovingEnemy& enemy, float speed) {
    // The range must be set first, because SetLocalMoveAmount draws the speed from it; equal ends
    // make that draw exact.
    enemy.movementSpeed = MinMaxFloat(speed, speed);
    enemy.SetLocalMoveAmount(Vec::Forward());
}

bool BossEnemyController::BossGone() const {
    switch (bossType) {
        case BossType::Orbit:
            return Living(mainEnemy) == nullptr;
        case BossType::Snake:
            return Living(bossSnakeController) == nullptr;
    }
    // Reached only for a value outside the enum, which BossIntro logs as an unknown type.
    return false;
}

// The end check waits for `spawnedBoss`, so a boss killed during the intro does not end the fight
// until the intro has run out.
void BossEnemyController::Update() {
    // The last position is kept from the boss's arrival on, so a boss that falls early still ends where it
    // was.
    if (AsteroidEnemy* boss = Living(mainEnemy))
        lastKnownBossPos = boss->Position();
    else if (SnakeEnemyController* snake = Living(bossSnakeController))
        lastKnownBossPos = snake->GetHeadPos();
    // Without a boss (an unknown type, or a template that could not be made) the fight has no end.
    if (!spawnedBoss || !bossMade || finished || !BossGone()) return;
    finished = true;
    if (EndSequence* end = EndSequence::i.Get())
        end->DestroyPlanet(lastKnownBossPos);
    else
        DevLog::LogError(this, "Enemies",
                         GetGameObject().GetName() + ": no end sequence to destroy the planet");
    SetEnabled(false);
}

// The listeners hold a plain pointer to this controller, and enemies can outlive it; left in
// place, a later death would call into a destroyed object.
void BossEnemyController::OnDestroy() {
    for (auto& [enemy, id] : deathListeners)
        if (BaseEnemy* e = enemy.Get()) e->onDeathEvent.Remove(id);
    deathListeners.clear();
}
