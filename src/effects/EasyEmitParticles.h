#pragma once
// Emits single particles of a system at a given point (and shape rotation), keeping the system's other
// start values.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

class EasyEmitParticles : public engine::Component {
    ENGINE_TYPE(EasyEmitParticles, engine::Component)
public:
    engine::Ref<engine::ParticleSystem> system;
    // Keeps the last position emitted at.
    engine::EmitParams param;

    void EmitParticle(const engine::Vector3& worldPos);
    void EmitParticle(const engine::Vector3& worldPos, const engine::Vector3& worldRotEuler);
    void EmitParticle(const engine::Transform& at);

    void Reflect(engine::Reflector& r) override;
};
