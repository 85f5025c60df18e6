/*
 * Each call looks the system up again through the reference, so a brain may outlast its system:
 * the setters then do nothing, and the getters return a default start colour, white or null.
 */
#include "src/effects/ParticleBrain.h"

#include "engine/core/Transform.h"

void ParticleBrain::SetupForBursting() {
    engine::ParticleSystem* ps = system.Get();
    if (!ps) return;
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    ps->playOnAwake = false;
    ps->Stop();
}

engine::ParticleStartColor ParticleBrain::StartGradient() const {
    const engine::ParticleSystem* ps = system.Get();
    return ps ? ps->startColor : engine::ParticleStartColor{};
}

void ParticleBrain::SetStartGradient(const engine::ParticleStartColor& color) {
    if (engine::ParticleSystem* ps = system.Get()) ps->startColor = color;
}

engine::Color ParticleBrain::StartColor() const {
    const engine::ParticleSystem* ps = system.Get();
    // Reads the plain colour field whether or not the gradient is switched on.
    return ps ? ps->startColor.color : engine::Color::White();
}

void ParticleBrain::SetStartColor(const engine::Color& color) {
    if (engine::ParticleSystem* ps = system.Get()) {
        // The gradient is switched off along with the write, so the plain colour is the one
        // selected.
        ps->startColor.useGradient = false;
        ps->startColor.color = color;
    }
}

engine::Transform* ParticleBrain::GetTransform() const {
    engine::ParticleSystem* ps = system.Get();
    return ps ? &ps->GetTransform() : nullptr;
}
