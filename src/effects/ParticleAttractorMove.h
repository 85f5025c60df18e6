#pragma once
// Pulls a playing particle system's live particles toward a target (coins flying into the ship): each
// moves at most `speed` units per second toward it, and once within `targetDistance` burns its lifetime
// at `lifetimeLossOnTarget` seconds per second; each particle that expires there fires `onTargetReached`.
// With `useCurve` the step and the loss are scaled by `movementCurve` over the particle's age.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/fx/ParticleSystem.h"

class ParticleAttractorMove : public engine::Component {
    ENGINE_TYPE(ParticleAttractorMove, engine::Component)
public:
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<engine::SceneObject> target;
    float speed = 5;
    engine::SceneEvent<> onTargetReached;
    float lifetimeLossOnTarget = 100;
    float targetDistance = 1;
    bool useCurve = false;
    engine::AnimationCurve movementCurve;
    float maxLifetime = 0;

    engine::SceneObject* Target() const { return target.Get(); }
    void SetTarget(engine::SceneObject* value) { target = value; }
    int NumParticlesAlive() const { return numParticlesAlive; }

    void FindRequiredComponents();
    void Play();

    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Particle> particles;
    int numParticlesAlive = 0;
};
