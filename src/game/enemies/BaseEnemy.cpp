/*
 * Carries an enemy's health from Start to its death. Shots arrive through OnTriggerEnter and reach
 * TakeDamage, which calls HandleDeath when the health runs out; contact with the ship goes the
 * other way and hurts the player. The steps are virtual, so subclasses add movement, pooling or
 * splitting around them. Score, power-ups and coins go to scene singletons.
 */
#include "src/game/enemies/BaseEnemy.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "src/core/GameTimer.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/PowerUpController.h"
#include "src/game/player/Projectile.h"

ENGINE_REGISTER_TYPE(BaseEnemy)

float BaseEnemy::Now() {
    return GameTimer::HasGameTimeSource() ? GameTimer::GameTime() : float(engine::Time::Elapsed());
}

void BaseEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("maxHealth", maxHealth);
    r.Field("touchDamage", touchDamage);
    r.Field("analyticsNames", analyticsNames);
    r.Field("onHit", onHit);
    r.Field("onDeath", onDeath);
    r.Field("score", score);
    r.Field("coinAmount", coinAmount);
    r.Field("coinValue", coinValue);
    r.Field("affectedByAutoAim", affectedByAutoAim);
    r.Field("dropsPowerUp", dropsPowerUp);
    r.Method("KillSelf", &BaseEnemy::KillSelf);
}

void BaseEnemy::Start() {
    // The multiplier is read once here, so a later change does not affect an enemy that has
    // already started.
    health = maxHealth * Spawner::CurrentMultiplier();
}

std::string BaseEnemy::Name() const {
    return analyticsNames.empty() ? GetGameObject().GetName() : analyticsNames;
}

void BaseEnemy::TakeDamage(float damage, const engine::Vector3& /*attackerPosition*/) {
    // Keeps the death from running twice: after the fatal hit the health is at or below 0, and
    // further hits stop here.
    if (health <= 0) return;
    health -= damage;
    if (engine::FeedbackPlayer* feedback = onHit.Get()) feedback->Play();
    if (health <= 0) HandleDeath();
}

void BaseEnemy::KillSelf() {
    // Goes through the virtual TakeDamage, so a subclass that ignores hits for the moment ignores
    // this one too.
    TakeDamage(health, engine::Vector3(0.0f));
}

void BaseEnemy::HandleDeath() {
    if (engine::FeedbackPlayer* feedback = onDeath.Get()) feedback->PlayAt(GetTransform().Position());
    // Raised before Remove, so listeners still receive an enemy that is in place.
    onDeathEvent.Raise(this);
    AddScore();
    TrySpawnPowerUp();
    TrySpawnCoins();
    Remove();
}

void BaseEnemy::AddScore() {
    if (PlayerController* player = PlayerController::i.Get()) player->SetScore(player->Score() + score);
}

void BaseEnemy::TrySpawnPowerUp() {
    if (!dropsPowerUp) return;
    if (PowerUpController* powerUps = PowerUpController::instance.Get())
        powerUps->TrySpawnPowerUp(GetTransform().Position());
}

void BaseEnemy::TrySpawnCoins() {
    const int count = coinAmount.GetRandom();
    // A draw of 0 coins drops nothing, whatever the value would have been.
    if (count < 1) return;
    const int value = coinValue.GetRandom();
    // Integer division leaves a remainder, which goes into one extra coin so that the total is
    // exact. A value of 10 over 3 coins gives 3 each and a rest of 1: one coin worth 1 and three
    // worth 3.
    const int each = value / count;
    const int rest = value - each * count;
    const engine::Vector3 position = GetTransform().Position();
    if (rest >= 1) CurrencyController::Spawn(position, 1, rest);
    CurrencyController::Spawn(position, count, each);
}

void BaseEnemy::Remove() {
    engine::Destroy(&GetGameObject());
}

void BaseEnemy::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    // The collider that was hit may sit on a child of the ship, so the parents are searched as
    // well.
    PlayerController* player = collision.gameObject->GetComponentInParent<PlayerController>();
    if (!player) return;
    // A falling enemy reports the landing cause instead of its own name.
    player->TakeDamage(touchDamage, CheckLanding() ? std::string(CAUSE_LANDING) : Name());
}

void BaseEnemy::OnTriggerEnter(engine::Collider& other) {
    Projectile* projectile = other.GetGameObject().GetComponentInParent<Projectile>();
    // A shot that already ended this step (on another enemy) hits nothing more.
    if (!projectile || !projectile->IsFlying()) return;
    // The shot's position is passed as the attacker's, so knockback pushes away from the point of
    // impact and not from the ship.
    TakeDamage(projectile->damage, projectile->GetTransform().Position());
    projectile->HandleDeath(this);
}
