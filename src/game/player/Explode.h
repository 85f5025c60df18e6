#pragma once
// A physics burst: the listed pieces are shown and the listed bodies, freed from kinematic control, are
// thrown apart by an explosion force from where the component stood when it started.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

class Explode : public engine::Component {
    ENGINE_TYPE(Explode, engine::Component)
public:
    float explosionForce = 1;
    float explosionRadius = 1;
    std::vector<engine::Ref<engine::RigidBody>> rigidBodies;
    std::vector<engine::Ref<engine::SceneObject>> particles;
    engine::Vector3 explodeOrigin{0.0f};
    // Bursts before its first frame.
    bool autoStart = false;

    void Explosion();

    void Reflect(engine::Reflector& r) override;
    void Start() override;
};
