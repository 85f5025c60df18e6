#pragma once
// Destroys its object (it is not pooled) once its particle system, children included, has nothing alive.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

class ParticlesAutoClean : public engine::Component {
    ENGINE_TYPE(ParticlesAutoClean, engine::Component)
public:
    // The particle system on the same object, taken before the first frame.
    engine::Ref<engine::ParticleSystem> SelfParticle;
    bool isPlayNow = true;

    void Start() override;
    void Update() override;
};
