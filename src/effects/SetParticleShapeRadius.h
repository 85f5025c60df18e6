#pragma once
// Sets the emitting shape's radius and radius thickness of a particle system from wired events (the
// turret's dust ring that widens as it rises).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

class SetParticleShapeRadius : public engine::Component {
    ENGINE_TYPE(SetParticleShapeRadius, engine::Component)
public:
    engine::Ref<engine::ParticleSystem> system;

    void SetRadius(float radius) {
        if (engine::ParticleSystem* ps = system.Get()) ps->radius = radius;
    }
    void SetRadiusThickness(float thick) {
        if (engine::ParticleSystem* ps = system.Get()) ps->radiusThickness = thick;
    }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("system", system);
        r.Method("SetRadius", &SetParticleShapeRadius::SetRadius);
        r.Method("SetRadiusThickness", &SetParticleShapeRadius::SetRadiusThickness);
    }
};
