#pragma once
// One dropped power-up: it drifts over the planet towards the ship, speeding up, starts its warning blink
// `onDisappearTimeBeforeDeath` seconds before its end, disappears after `aliveTime` seconds, and grants
// its kind to the ship when the ship touches it. Power-ups are not pooled: a finished one is destroyed.
#include "engine/core/Ref.h"
#include "engine/fx/FeedbackPlayer.h"
#include "src/game/player/GravityTransform.h"
#include "src/game/player/PowerUpType.h"

class PowerUp : public GravityTransform {
    ENGINE_TYPE(PowerUp, GravityTransform)
public:
    engine::Ref<engine::FeedbackPlayer> onDeath;
    // The warning blink.
    engine::Ref<engine::FeedbackPlayer> onDisappear;
    float onDisappearTimeBeforeDeath = 3;
    // Units per second per second.
    float acceleration = 1;
    // Top speed, units per second.
    float movementSpeed = 5;
    float aliveTime = 10;

    // ---- run time ----
    bool isDying = false;
    PowerUpType id = PowerUpType::MultiShot;
    float currentSpeed = 0;
    // Engine times.
    float endOfLifeTime = 0;
    float disappearEffectTime = 0;

    // Starts its life (extra seconds on top of aliveTime) and stands it upright on the planet.
    void Initialize(float extraDuration);
    // Plays the death feedback and destroys it (once).
    void DestroyPowerUp();

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
