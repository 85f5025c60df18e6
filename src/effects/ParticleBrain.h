#pragma once
// A handle on one particle system for effect code: sets it up to emit only on demand, in world space, and
// reads and writes its start colour.
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

class ParticleBrain {
public:
    engine::Ref<engine::ParticleSystem> system;

    explicit ParticleBrain(engine::ParticleSystem* ps) : system(ps) {}
    virtual ~ParticleBrain() = default;

    // Simulated in world space (bursts stay where they were emitted when the system moves on), not playing
    // by itself when shown, and stopped now.
    virtual void SetupForBursting();

    engine::ParticleStartColor StartGradient() const;
    void SetStartGradient(const engine::ParticleStartColor& color);
    engine::Color StartColor() const;
    void SetStartColor(const engine::Color& color);
    // The system's transform; null once it is gone.
    engine::Transform* GetTransform() const;
};
