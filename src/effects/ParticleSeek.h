#pragma once
// Steers a system's live particles toward a target after every update: each is accelerated by `force`
// toward it, and one closer than `dieDistance` dies (a negative `dieDistance` kills none).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

class ParticleSeek : public engine::Component {
    ENGINE_TYPE(ParticleSeek, engine::Component)
public:
    engine::Ref<engine::SceneObject> target;
    float force = 10;
    float dieDistance = 1;
    // The system on its own object when not set.
    engine::Ref<engine::ParticleSystem> system;

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Particle> particles;
};
