#pragma once
// The base of effects made of several particle systems (a blast of smoke, sparks and a flash): Get
// collects the systems of its object and its active children, each with a brain of type `TBrain`.
// Generic, so it has no content name of its own: each derived effect registers itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "src/effects/ParticleBrain.h"

template <class TBrain = ParticleBrain>
class ComplexParticleSystem : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> systems;
    std::vector<TBrain> brains;

    void Get() {
        systems.clear();
        brains.clear();
        for (engine::ParticleSystem* ps :
             GetGameObject().template GetComponentsInChildren<engine::ParticleSystem>()) {
            systems.emplace_back(ps);
            brains.emplace_back(ps);
        }
    }
};
