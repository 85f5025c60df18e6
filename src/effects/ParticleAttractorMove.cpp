/*
 * Each frame Update copies the particles out of the system, moves and ages them in a buffer, and
 * writes them back with SetParticles; the events follow that write. When the system is missing or
 * not playing, Update returns early and numParticlesAlive keeps its last value.
 */
#include "src/effects/ParticleAttractorMove.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"

ENGINE_REGISTER_TYPE(ParticleAttractorMove)

void ParticleAttractorMove::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("particleSystem", particleSystem);
    r.Field("target", target);
    r.Field("speed", speed);
    r.Field("onTargetReached", onTargetReached);
    r.Field("lifetimeLossOnTarget", lifetimeLossOnTarget);
    r.Field("targetDistance", targetDistance);
    r.Field("useCurve", useCurve);
    r.Field("movementCurve", movementCurve);
    r.Field("maxLifetime", maxLifetime);
    r.Method("Play", &ParticleAttractorMove::Play);
    r.Method("FindRequiredComponents", &ParticleAttractorMove::FindRequiredComponents);
}

void ParticleAttractorMove::FindRequiredComponents() {
    particleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticleAttractorMove::Play() {
    if (engine::ParticleSystem* ps = particleSystem.Get()) ps->Play();
}

void ParticleAttractorMove::Update() {
    engine::ParticleSystem* ps = particleSystem.Get();
    if (!ps || !ps->IsPlaying()) return;
    const float dt = engine::Time::DeltaTime();
    const float baseStep = speed * dt;
    const float baseLoss = lifetimeLossOnTarget * dt;
    // The buffer grows with maxParticles but never shrinks, so it is reused from frame to frame.
    if (particles.size() < size_t(std::max(0, ps->maxParticles))) particles.resize(size_t(ps->maxParticles));
    numParticlesAlive = ps->GetParticles(particles);
    engine::SceneObject* goal = target.Get();
    // Particles live in the system's space: the target is taken there (the same point for a world system).
    const engine::Vector3 goalPos =
        goal ? engine::Vector3(glm::inverse(ps->SimulationToWorld()) *
                               engine::Vector4(goal->GetTransform().Position(), 1.0f))
             : engine::Vector3(0.0f);
    int reached = 0;
    for (int n = 0; n < numParticlesAlive; ++n) {
        engine::Particle& p = particles[size_t(n)];
        float step = baseStep;
        float loss = baseLoss;
        if (useCurve) {
            // Despite its name this is the share of life left, capped at 1. With maxLifetime 2 and
            // 0.5 seconds left it is 0.25, so the curve is read at 0.75; with maxLifetime 0 the
            // curve is read at 0.
            const float age = maxLifetime > 0 ? std::min(p.remainingLifetime / maxLifetime, 1.0f) : 1.0f;
            const float f = movementCurve.Evaluate(1 - age);
            step *= f;
            loss *= f;
        }
        // Skipping particles that have already expired keeps them from being counted as reached
        // again.
        if (!goal || p.remainingLifetime <= 0) continue;
        p.position = engine::Vec::MoveTowards(p.position, goalPos, step);
        if (engine::Vec::Distance(p.position, goalPos) < targetDistance) {
            p.remainingLifetime -= loss;
            if (p.remainingLifetime <= 0) ++reached;
        }
    }
    ps->SetParticles(particles, numParticlesAlive);
    // Invoked after the write-back, so handlers find the system already updated.
    for (int n = 0; n < reached; ++n)
        onTargetReached.Invoke();
}
