#pragma once
// An asteroid: falls from space onto the planet near the ship (immune while it falls), wanders over the
// surface, sheds a small asteroid each time its accumulated damage crosses one of `percentages` (in percent
// of its health at the start), and bursts into `smallAsteroidsCount` small asteroids when it dies. While
// the end sequence runs it sheds nothing, releases nothing, and can be hurt even while falling.
//
// Pooled asteroids come back through `Restart`, which makes them whole again (every chunk shown).
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/fx/FeedbackPlayer.h"
#include "src/game/enemies/BaseMovingEnemy.h"
#include "src/game/frame/LandingSequence.h"

class AsteroidPool;
class SmallAsteroidEnemy;

class AsteroidEnemy : public BaseMovingEnemy {
    ENGINE_TYPE(AsteroidEnemy, BaseMovingEnemy)
public:
    // Cumulative-damage thresholds in percent, ascending.
    std::vector<int32_t> percentages;
    // When set, pieces are new copies of it; otherwise they come from the small-asteroid pool.
    engine::TemplateRef<SmallAsteroidEnemy> smallAsteroidEnemyType;
    LandingSequence landingSequence;
    bool usePooling = true;
    int32_t smallAsteroidsCount = 4;
    engine::Ref<engine::FeedbackPlayer> onSplit;
    // Played by the boss controller when an orbit boss starts chasing.
    engine::Ref<engine::FeedbackPlayer> onChangeBehaviour;
    // The visible chunks of the model; one is hidden per shed piece.
    std::vector<engine::Ref<engine::SceneObject>> visualSmallAsteroid;
    // When false the asteroid stays still: it does not move by itself, a hit does not push it, and any
    // velocity a contact gave its body is dropped every frame, so it keeps its place on the surface.
    bool canMove = true;

    // Makes the asteroid whole and drops it in from space; `pool` is where it goes back (none: destroyed).
    void Restart(AsteroidPool* pool);
    // The fall alone, finishing when it lands.
    engine::Routine DoLandingSequence(bool useRandom);

    bool CheckLanding() const override { return landingSequence.IsLanding; }
    void TakeDamage(float damage, const engine::Vector3& attackerPosition) override;
    void HandleDeath() override;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    int32_t BreakCount() const { return breakCount; }
    float AccumulatedDamage() const { return accumulatedDamage; }
    float InitialMaxHealth() const { return initialMaxHealth; }

protected:
    // Random move direction, the moving start step, then the thresholds' base health.
    void AsteroidStart();
    void Remove() override;
    bool TakesKnockBack() const override { return canMove && BaseMovingEnemy::TakesKnockBack(); }
    void ReleaseSmallAsteroid(const engine::Vector3& position, const engine::Vector3& direction);

private:
    void Shed(const engine::Vector3& attackerPosition);

    engine::Ref<AsteroidPool> asteroidPool;
    int32_t breakCount = 0;
    float accumulatedDamage = 0;
    float initialMaxHealth = 0;
    // Restart already ran the start step: the engine's first Start must not run it again (it would
    // reset the health and draw a new heading).
    bool startStepDone = false;
};
