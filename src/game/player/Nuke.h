#pragma once
// The nuke: created high above a surface point, it falls in a straight line into the planet's centre over
// `duration` seconds and kills every enemy and ends every enemy shot it touches on the way. Its effect
// object is left behind on the surface point below, as the mark of the impact, for a few seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/game/frame/NamedLayer.h"
#include "src/game/player/GravityTransform.h"

class Nuke : public engine::Component {
    ENGINE_TYPE(Nuke, engine::Component)
public:
    static constexpr const char* ENEMY_PROJECTILE_LAYER = "EnemyProjectile";
    static constexpr float PARTICLE_LIFETIME = 4;

    engine::Ref<GravityTransform> nukeParticle;
    // Extra height above the surface at which it is created.
    float radiusOffset = 10;
    // Seconds of fall to the centre (0 or less: there at once).
    float duration = 3;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    NamedLayer enemyShotLayer{ENEMY_PROJECTILE_LAYER};
    engine::Routine Fall(engine::Vector3 from);
};
