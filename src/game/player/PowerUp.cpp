/*
 * Runs a dropped item from its start to its pickup or expiry. Initialize fixes both end times, and
 * Update compares the clock with them before it moves the item. A touch by the ship hands the kind
 * to the controller, and both ways out meet in DestroyPowerUp.
 */
#include "src/game/player/PowerUp.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/PowerUpController.h"

ENGINE_REGISTER_TYPE(PowerUp)

namespace {
float Now() {
    return float(engine::Time::Elapsed());
}
}  // namespace

void PowerUp::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onDeath", onDeath);
    r.Field("onDisappear", onDisappear);
    r.Field("onDisappearTimeBeforeDeath", onDisappearTimeBeforeDeath);
    r.Field("acceleration", acceleration);
    r.Field("movementSpeed", movementSpeed);
    r.Field("aliveTime", aliveTime);
}

void PowerUp::Initialize(float extraDuration) {
    endOfLifeTime = Now() + aliveTime + extraDuration;
    // With the default 10 seconds of life and 3 of warning, an item started at 100 blinks from 107
    // and ends at 110.
    disappearEffectTime = endOfLifeTime - onDisappearTimeBeforeDeath;
    Planet::Attract(*this, true);
}

void PowerUp::Update() {
    const float now = Now();
    // isDying only keeps the blink from starting again each frame; the item still moves and can be
    // collected.
    if (!isDying && now > disappearEffectTime) {
        isDying = true;
        if (engine::FeedbackPlayer* blink = onDisappear.Get()) blink->Play();
    }
    if (now > endOfLifeTime) {
        DestroyPowerUp();
        return;
    }
    // Checked after the expiry, so items still run out once the game is over but no longer drift.
    if (EndSequence::IsGameOver()) return;
    const float dt = engine::Time::DeltaTime();
    if (currentSpeed < movementSpeed) currentSpeed += acceleration * dt;
    PlayerController* ship = PlayerController::i.Get();
    if (!ship) return;
    const engine::Vector3 position = Position();
    const engine::Vector3 toShip = engine::Vec::Normalized(ship->Position() - position);
    // Only the part of the direction along the ground is kept, so the step gets shorter the more
    // the ship lies above or below the item's horizon.
    const engine::Vector3 step =
        engine::Vec::ProjectOnPlane(toShip, GetTransform().Up()) * (dt * currentSpeed);
    Planet::MoveOnPlanetWorld(*this, step, true);
}

void PowerUp::OnTriggerEnter(engine::Collider& other) {
    // Several contacts can arrive before the object is gone; without this check the kind would be
    // granted more than once.
    if (GetGameObject().IsDestroying()) return;
    if (!other.GetGameObject().GetComponentInParent<PlayerController>()) return;
    if (PowerUpController* controller = PowerUpController::instance.Get()) controller->GainPowerUp(id);
    DestroyPowerUp();
}

void PowerUp::DestroyPowerUp() {
    if (GetGameObject().IsDestroying()) return;
    if (engine::FeedbackPlayer* feedback = onDeath.Get()) feedback->PlayAt(Position());
    engine::Destroy(&GetGameObject());
}
