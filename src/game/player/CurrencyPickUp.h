#pragma once
// One coin. On every spawn it bursts out a short way from where it fell with a small hop; for
// `pickupDelay` seconds it can neither be collected nor start following. After that, once the ship has
// come within `followRange` it flies to the ship for good, faster the farther away it is, and within
// `pickUpRange` it is collected: its value goes to the match's count and the wallet, and it returns to
// the coin pool.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/FeedbackPlayer.h"
#include "src/util/MinMaxFloat.h"

class PlayerController;

class CurrencyPickUp : public engine::Component {
    ENGINE_TYPE(CurrencyPickUp, engine::Component)
public:
    engine::Ref<engine::FeedbackPlayer> onPickUp;
    // The coin's value.
    int scoreOnPickUp = 10;
    // Height of the hop.
    float upwardsForce = 2;
    // How far it bursts out sideways.
    float horizontalForce = 2;
    // Hop height over the burst (0..1); a plain arc when it has no keys.
    engine::AnimationCurve upwardsMovement;
    float followRange = 10;
    float pickUpRange = 2;
    float pickupDelay = 2;
    float physicsAnimationDuration = 2;
    // Flying speed, world units per second: the minimum when touching, the maximum from the follow range.
    MinMaxFloat speedRange{1, 10};

    // ---- run time ----
    engine::Ref<PlayerController> player;
    // Engine time from which it may be collected.
    float pickUpTime = 0;
    // Once set the coin follows the ship; a reused copy keeps it.
    bool playerWasInRange = false;
    float pickUpRangeSqr = 0;
    float followRangeSqr = 0;

    // A new life: ranges from the fields, snapped onto the planet, the delay and the burst start.
    void Restart();
    bool IsBursting() const { return !burst.IsNull(); }

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDisable() override { burst = {}; }

private:
    engine::Routine Burst();
    void PickUpGold();

    engine::RoutineHandle burst;
};
