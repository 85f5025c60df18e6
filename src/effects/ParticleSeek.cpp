/*
 * Pulls a particle system's live particles toward a target by editing a copy of them: LateUpdate
 * reads them into a buffer kept between frames, changes velocity and lifetime, and writes them
 * back. It does nothing while the system or the target is missing.
 */
#include "src/effects/ParticleSeek.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"

ENGINE_REGISTER_TYPE(ParticleSeek)

void ParticleSeek::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("target", target);
    r.Field("force", force);
    r.Field("dieDistance", dieDistance);
    r.Field("system", system);
}

void ParticleSeek::Awake() {
    if (!system) system = GetComponent<engine::ParticleSystem>();
}

void ParticleSeek::LateUpdate() {
    engine::ParticleSystem* ps = system.Get();
    engine::SceneObject* goal = target.Get();
    if (!ps || !goal) return;
    // Grows to the system's maximum and never shrinks, so a steady maximum needs no new allocation
    // each frame. The max with 0 keeps a negative maximum from turning into a huge size_t.
    if (particles.size() < size_t(std::max(0, ps->maxParticles))) particles.resize(size_t(ps->maxParticles));
    const int alive = ps->GetParticles(particles);
    const engine::Vector3 world = goal->GetTransform().Position();
    engine::Vector3 goalPos = world;
    // The goal has to be in the same space as the particle positions before the two are
    // subtracted.
    switch (ps->simulationSpace) {
        case engine::ParticleSimulationSpace::World:
            break;
        case engine::ParticleSimulationSpace::Custom:
            if (engine::SceneObject* space = ps->customSimulationSpace.Get())
                goalPos = space->GetTransform().InverseTransformPoint(world);
            else
                goalPos = GetTransform().InverseTransformPoint(world);
            break;
        case engine::ParticleSimulationSpace::Local:
            goalPos = GetTransform().InverseTransformPoint(world);
            break;
    }
    const float dt = engine::Time::DeltaTime();
    for (int n = 0; n < alive; ++n) {
        engine::Particle& p = particles[size_t(n)];
        const engine::Vector3 d = goalPos - p.position;
        // With `dieDistance` 0 nothing dies, since no distance is below 0.
        if (dieDistance >= 0 && engine::Vec::Magnitude(d) < dieDistance) p.remainingLifetime = -1;
        // The pull does not depend on distance: force 10 over a 0.02 s frame adds 0.2 to the speed
        // toward the goal.
        p.velocity += engine::Vec::Normalized(d) * (force * dt);
    }
    ps->SetParticles(particles, alive);
}
