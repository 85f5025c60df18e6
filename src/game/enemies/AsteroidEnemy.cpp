/*
 * Runs an asteroid from its fall to its burst. Restart resets it and starts the landing, during
 * which Update does nothing and hits are normally ignored. After that, TakeDamage adds up the
 * damage and sheds pieces before the base class lowers the health, and HandleDeath releases the
 * last pieces once the base has paid the rewards. Both kinds of piece go through
 * ReleaseSmallAsteroid.
 */
#include "src/game/enemies/AsteroidEnemy.h"

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "src/game/enemies/AsteroidPool.h"
#include "src/game/enemies/SmallAsteroidEnemy.h"
#include "src/game/enemies/SmallAsteroidPool.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/player/PlayerController.h"

using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(AsteroidEnemy)

void AsteroidEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("percentages", percentages);
    r.Field("smallAsteroidEnemyType", smallAsteroidEnemyType);
    r.Field("landingSequence", landingSequence);
    r.Field("usePooling", usePooling);
    r.Field("smallAsteroidsCount", smallAsteroidsCount);
    r.Field("onSplit", onSplit);
    r.Field("onChangeBehaviour", onChangeBehaviour);
    r.Field("visualSmallAsteroid", visualSmallAsteroid);
    r.Field("canMove", canMove);
}

void AsteroidEnemy::Restart(AsteroidPool* pool) {
    asteroidPool = pool;
    breakCount = 0;
    accumulatedDamage = 0;
    for (auto& chunk : visualSmallAsteroid)
        if (engine::SceneObject* o = chunk.Get()) o->SetActive(true);
    AsteroidStart();
    startStepDone = true;
    StartRoutine(landingSequence.Land(Body(), {}, true));
}

engine::Routine AsteroidEnemy::DoLandingSequence(bool useRandom) {
    co_await landingSequence.Land(Body(), {}, useRandom);
}

void AsteroidEnemy::Start() {
    if (!startStepDone) AsteroidStart();
    startStepDone = true;
}

void AsteroidEnemy::AsteroidStart() {
    // MovingStart keeps this heading for ManualDirection; Idle clears it, and RandomKeep, Chasing,
    // Fleeing and Random replace it with straight ahead.
    SetRandomMoveDirection();
    MovingStart();
    // Read after MovingStart, which sets the health from maxHealth and the spawner's multiplier,
    // so the thresholds scale with the difficulty.
    initialMaxHealth = Health();
}

void AsteroidEnemy::Update() {
    if (landingSequence.IsLanding) return;
    if (canMove)
        BaseMovingEnemy::Update();
    else
        StandStill();
}

void AsteroidEnemy::TakeDamage(float damage, const Vector3& attackerPosition) {
    const bool ending = EndSequence::IsRunning();
    if (landingSequence.IsLanding && !ending) return;
    if (!ending) {
        // Counted before the base handles the hit, so a killing hit first sheds the pieces it has
        // earned and then bursts the rest.
        accumulatedDamage += damage;
        Shed(attackerPosition);
    }
    BaseMovingEnemy::TakeDamage(damage, attackerPosition);
}

void AsteroidEnemy::Shed(const Vector3& attackerPosition) {
    // A loop, because one hit can cross several thresholds. With a starting health of 200 and
    // percentages 25 and 50, the limits are 50 and 100, so a first hit of 120 sheds two pieces. A
    // total exactly on a limit does not shed.
    while (breakCount < int32_t(percentages.size()) &&
           accumulatedDamage > initialMaxHealth * float(percentages[size_t(breakCount)]) / 100.0f) {
        // One of the chunks still shown breaks off.
        engine::SceneObject* chunk = nullptr;
        int shown = 0;
        for (auto& ref : visualSmallAsteroid)
            if (engine::SceneObject* o = ref.Get(); o && o->ActiveSelf()) ++shown;
        if (shown > 0) {
            // The draw is an index among the shown chunks only. With three shown and a pick of 1,
            // the first is passed over and the second breaks off.
            int pick = engine::Random::Range(0, shown);
            for (auto& ref : visualSmallAsteroid) {
                engine::SceneObject* o = ref.Get();
                if (!o || !o->ActiveSelf()) continue;
                if (pick-- == 0) {
                    chunk = o;
                    break;
                }
            }
        }
        // With no chunk left to hide, the piece comes from the asteroid's own position.
        Vector3 shedPoint = Position();
        if (chunk) {
            shedPoint = chunk->GetTransform().Position();
            chunk->SetActive(false);
        }
        ReleaseSmallAsteroid(shedPoint, Vec::Normalized(shedPoint - attackerPosition));
        if (engine::FeedbackPlayer* feedback = onSplit.Get()) feedback->Play();
        ++breakCount;
    }
}

void AsteroidEnemy::HandleDeath() {
    // Read before the base removes the asteroid (a pooled one may be moved on reuse).
    const Vector3 center = Position();
    BaseMovingEnemy::HandleDeath();
    if (EndSequence::IsRunning()) return;
    // The pieces share one direction, away from the ship; only their starting points differ, each
    // shifted by up to one unit in x and z.
    const Vector3 away = Vec::Normalized(center - PlayerController::Pos());
    for (int32_t n = 0; n < smallAsteroidsCount; ++n) {
        const engine::Vector2 c = engine::Random::InsideUnitCircle();
        ReleaseSmallAsteroid(center + Vector3(c.x, 0.0f, c.y), away);
    }
}

void AsteroidEnemy::ReleaseSmallAsteroid(const Vector3& position, const Vector3& direction) {
    if (!smallAsteroidEnemyType.IsSet()) {
        SmallAsteroidPool::Spawn(position, direction);
        return;
    }
    SmallAsteroidEnemy* piece = smallAsteroidEnemyType.Instantiate(position, Quat::Identity());
    if (!piece) return;
    // The planet is centred on the world origin, so the normalized position is the local up.
    piece->GetTransform().SetRotation(Quat::LookRotation(direction, Vec::Normalized(position)));
    piece->Init();
    piece->Restart(nullptr, direction);
    piece->GetGameObject().SetActive(true);
}

void AsteroidEnemy::Remove() {
    // Without a live pool, or with pooling off, the object is destroyed instead.
    if (AsteroidPool* pool = asteroidPool.Get(); pool && usePooling) {
        pool->Deactivate(this);
        return;
    }
    engine::Destroy(&GetGameObject());
}
