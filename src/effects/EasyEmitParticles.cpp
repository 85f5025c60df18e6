/*
 * Every overload ends in the position-only EmitParticle, which fills the shared param and emits
 * one particle; the others first turn their input into a shape rotation.
 */
#include "src/effects/EasyEmitParticles.h"

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

ENGINE_REGISTER_TYPE(EasyEmitParticles)

void EasyEmitParticles::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("system", system);
    r.Field("param", param);
}

void EasyEmitParticles::EmitParticle(const engine::Vector3& worldPos) {
    engine::ParticleSystem* ps = system.Get();
    if (!ps) return;
    param.applyShapeToPosition = true;
    param.hasPosition = true;
    param.position = worldPos;
    ps->Emit(param, 1);
}

void EasyEmitParticles::EmitParticle(const engine::Vector3& worldPos, const engine::Vector3& worldRotEuler) {
    // Written to the system itself before emitting, so the rotation stays there and also applies
    // to later particles emitted by position alone.
    if (engine::ParticleSystem* ps = system.Get()) ps->shapeRotation = worldRotEuler;
    EmitParticle(worldPos);
}

void EasyEmitParticles::EmitParticle(const engine::Transform& at) {
    EmitParticle(at.Position(), engine::Quat::EulerAngles(at.Rotation()));
}
