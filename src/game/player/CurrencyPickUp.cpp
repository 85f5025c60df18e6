/*
 * Moves a coin from its spawn point to the ship. Restart starts the Burst routine, which places
 * the coin anew every frame, while Update waits out the pickup delay, then watches the distance
 * and takes over the movement once the follow flag is set. Both write the same transform, so
 * Update stops the routine before it moves the coin. PickUpGold pays out and returns the coin to
 * the pool.
 */
#include "src/game/player/CurrencyPickUp.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "src/effects/ParticleAttractorMove.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"

ENGINE_REGISTER_TYPE(CurrencyPickUp)

using engine::Vector3;
namespace Vec = engine::Vec;

void CurrencyPickUp::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onPickUp", onPickUp);
    r.Field("scoreOnPickUp", scoreOnPickUp);
    r.Field("upwardsForce", upwardsForce);
    r.Field("horizontalForce", horizontalForce);
    r.Field("upwardsMovement", upwardsMovement);
    r.Field("followRange", followRange);
    r.Field("pickUpRange", pickUpRange);
    r.Field("pickupDelay", pickupDelay);
    r.Field("physicsAnimationDuration", physicsAnimationDuration);
    r.Field("speedRange", speedRange);
}

void CurrencyPickUp::Restart() {
    pickUpRangeSqr = pickUpRange * pickUpRange;
    followRangeSqr = followRange * followRange;
    Planet::Attract(GetTransform(), true);
    player = PlayerController::i;
    pickUpTime = float(engine::Time::Elapsed()) + pickupDelay;
    // A burst still running from an earlier start would fight the new one over the position.
    if (!burst.IsNull()) StopRoutine(burst);
    burst = {};
    burst = StartRoutine(Burst());
}

engine::Routine CurrencyPickUp::Burst() {
    engine::Transform& t = GetTransform();
    const Vector3 start = t.Position();
    const engine::Vector2 c = engine::Random::InsideUnitCircle();
    const Vector3 aside =
        start + t.TransformDirection(Vector3(c.x * horizontalForce, 0, c.y * horizontalForce));
    // Only the direction from the world origin is passed on; the snap decides the height.
    const Vector3 target = Planet::GetSnappedPosition(Vec::Normalized(aside));
    const bool arc = upwardsMovement.keys.empty();
    float progress = 0;
    while (true) {
        // A duration of 0 or less finishes the burst in one step.
        progress +=
            physicsAnimationDuration > 0 ? engine::Time::DeltaTime() / physicsAnimationDuration : 1.0f;
        const float k = engine::Mathf::Clamp01(progress);
        // Each frame starts again from the line between start and target, so the last frame's lift
        // does not add up.
        t.SetPosition(Vec::Lerp(start, target, k));
        Planet::Attract(t, true);
        // The plain arc is 0 at both ends and 1 in the middle: k = 0.25 gives 4 * 0.25 * 0.75 =
        // 0.75 of the full height.
        const float lift = arc ? 4 * k * (1 - k) : upwardsMovement.Evaluate(k);
        t.SetPosition(t.Position() + t.Up() * (upwardsForce * lift));
        co_await engine::NextFrame();
        if (progress >= 1) break;
    }
    burst = {};
}

void CurrencyPickUp::Update() {
    if (float(engine::Time::Elapsed()) < pickUpTime) return;
    const PlayerController* ship = player.Get();
    if (!ship) return;
    const Vector3 shipPos = ship->GetTransform().Position();
    engine::Transform& t = GetTransform();
    const float sq = Vec::SqrMagnitude(shipPos - t.Position());
    if (sq <= pickUpRangeSqr) {
        PickUpGold();
        return;
    }
    if (playerWasInRange) {
        if (!burst.IsNull()) StopRoutine(burst);
        burst = {};
        // A follow range of 0 counts as being beyond it: full speed.
        const float reach = followRangeSqr > 0 ? engine::Mathf::Clamp01(sq / followRangeSqr) : 1.0f;
        // `reach` is a ratio of squared distances: half the follow range gives 0.25, not 0.5.
        const float speed = speedRange.Lerp(reach);
        t.SetPosition(Vec::MoveTowards(t.Position(), shipPos, speed * engine::Time::DeltaTime()));
        return;
    }
    // Reached only while the flag is off, so leaving the range later does not clear it; the flight
    // begins on the next Update.
    playerWasInRange = sq <= followRangeSqr;
}

void CurrencyPickUp::PickUpGold() {
    if (CurrencyController* pool = CurrencyController::i.Get()) pool->currencyThisRun += scoreOnPickUp;
    PlayerController* ship = player.Get();
    if (ship) ship->PickUpCoin(scoreOnPickUp);
    if (engine::FeedbackPlayer* feedback = onPickUp.Get()) {
        // A template cannot name the ship: the coin gives it to the effects that fly into it.
        for (const engine::Ref<engine::ParticleSystem>& ref : feedback->particles)
            if (engine::ParticleSystem* ps = ref.Get())
                if (auto* attractor = ps->GetComponent<ParticleAttractorMove>())
                    attractor->SetTarget(ship ? &ship->GetGameObject() : nullptr);
        feedback->PlayAt(GetTransform().Position());
    }
    CurrencyController::Deactivate(this);
}
