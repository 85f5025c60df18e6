#pragma once
// The base of every enemy: health, contact damage to the ship, rewards, and the death sequence with the
// event that the spawner, turrets and bosses listen to. Every enemy can stand on the planet (it is a
// gravity object) and can be hit by the ship's shots and lasers (it is damageable).
//
// Death runs exactly once, on the hit that takes health to 0 or below, in this order: the death feedback,
// `onDeathEvent`, score to the ship, the power-up chance, the coins, and `Remove()` (destroyed, or back to
// a pool for pooled kinds).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/FeedbackPlayer.h"
#include "src/game/enemies/EnemyEvent.h"
#include "src/game/player/IDamageable.h"
#include "src/game/player/IGravityObject.h"
#include "src/util/MinMaxInt.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

class BaseEnemy : public engine::Component, public IGravityObject, public IDamageable {
    ENGINE_TYPE(BaseEnemy, engine::Component)
public:
    // Cause given to the ship's damage when an enemy lands on it.
    static constexpr const char* CAUSE_LANDING = "DeathLanding";

    float maxHealth = 100;
    float touchDamage = 100;
    std::string analyticsNames;
    engine::Ref<engine::FeedbackPlayer> onHit;
    engine::Ref<engine::FeedbackPlayer> onDeath;
    int32_t score = 10;
    MinMaxInt coinAmount{1, 3};
    MinMaxInt coinValue{1, 1};
    EnemyEvent onDeathEvent;
    bool affectedByAutoAim = true;
    bool dropsPowerUp = false;

    engine::Transform& Transform() override { return GetTransform(); }

    float Health() const { return health; }
    void SetHealth(float value) { health = value; }
    bool IsAlive() const override { return health > 0; }
    bool AffectedByAutoAim() const override { return affectedByAutoAim; }

    // Whether the enemy is falling onto the planet (contact damage then counts as a landing).
    virtual bool CheckLanding() const { return false; }
    // A hit of `damage` coming from `attackerPosition`; nothing once dead.
    void TakeDamage(float damage, const engine::Vector3& attackerPosition) override;
    // The whole hit-and-death path with the current health as damage, from the world origin.
    void KillSelf();
    virtual void HandleDeath();

    // Health from `maxHealth` and the spawner's multiplier.
    void Start() override;
    // The ship touching the enemy takes `touchDamage`.
    void OnCollisionEnter(const engine::Collision& collision) override;
    // A shot of the ship damages the enemy and ends.
    void OnTriggerEnter(engine::Collider& other) override;

    void Reflect(engine::Reflector& r) override;

    // The match's game time, or the engine's scaled time where no match clock runs (tools, tests).
    static float Now();

protected:
    // Analytics name: `analyticsNames`, or the object's name when that is empty.
    std::string Name() const override;
    void AddScore();
    void TrySpawnCoins();
    void TrySpawnPowerUp();
    // Destroys the enemy's object; pooled kinds return it to their pool instead.
    virtual void Remove();

private:
    float health = 0;
};
