#pragma once
// Starts a particle system's bursts where things happen: callers queue world positions (of a component,
// a point, a collision or a score record) and every frame the system is moved to each queued position in
// turn and played (`justPlay`) or made to emit a burst. A burst emits `burstAmount` at once, one particle
// every `betweenDelay` seconds, or follows the timed steps of `emitBursts`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "src/effects/DelayedBurst.h"
#include "src/util/ScorePosition.h"

class ParticleStarter : public engine::Component {
    ENGINE_TYPE(ParticleStarter, engine::Component)
public:
    // The system on its own object when not set.
    engine::Ref<engine::ParticleSystem> system;
    bool justPlay = true;
    int32_t burstAmount = 10;
    float betweenDelay = -1;
    std::vector<DelayedBurst> emitBursts;
    std::vector<engine::Vector3> bursts;

    // A burst of `burstAmount` where the system is now.
    void Burst();
    // A burst where the system is now; a negative amount is the system's maximum particle count.
    void Burst(int amount);
    // These only queue a position, handled in the next frame.
    void Burst(const engine::Component& at);
    void Burst(const engine::Vector3& position);
    // The first contact point, or the other collider's position when there are no contacts.
    void Burst(const engine::Collision& collision);
    void Burst(const ScorePosition& scorePosition);

    bool HasEmitArray() const { return !emitBursts.empty(); }
    engine::ParticleStartColor StartGradient() const;
    void SetStartGradient(const engine::ParticleStartColor& color);
    engine::Color StartColor() const;
    void SetStartColor(const engine::Color& color);

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::ParticleSystem* System();
    engine::Routine BurstRoutine(int amount);
};
