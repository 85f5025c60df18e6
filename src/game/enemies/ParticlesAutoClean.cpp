/*
 * Polls the particle system found at start and destroys the whole object, not just the component,
 * on the first frame nothing is alive in it.
 */
#include "src/game/enemies/ParticlesAutoClean.h"

#include "engine/core/Engine.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(ParticlesAutoClean)

void ParticlesAutoClean::Start() {
    isPlayNow = true;
    SelfParticle = GetComponent<engine::ParticleSystem>();
    if (!SelfParticle) {
        // Nothing to watch: keep the object rather than guess when it is done.
        DevLog::LogError(this, "Effects",
                         GetGameObject().GetName() + ": ParticlesAutoClean needs a ParticleSystem");
        SetEnabled(false);
    }
}

void ParticlesAutoClean::Update() {
    engine::ParticleSystem* particles = SelfParticle.Get();
    // A system removed later also keeps the object: nothing is left to tell when the effect is
    // over.
    if (!particles) return;
    isPlayNow = particles->IsAlive(true);
    if (!isPlayNow) engine::Destroy(&GetGameObject());
}
