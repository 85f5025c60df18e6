#pragma once
// A decorative shot for the skins screen's preview: flies straight along its forward axis (no planet) for
// `aliveDuration` seconds and is then destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "src/game/player/ProjectileLevelData.h"

class SimpleProjectile : public engine::Component {
    ENGINE_TYPE(SimpleProjectile, engine::Component)
public:
    float aliveDuration = 1;
    float speed = 10;
    std::vector<ProjectileLevelData> projectileVisuals;
    engine::Ref<engine::ParticleSystem> bulletParticle;
    engine::Ref<engine::ParticleSystem> glowParticle;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("aliveDuration", aliveDuration);
        r.Field("speed", speed);
        r.Field("projectileVisuals", projectileVisuals);
        r.Field("bulletParticle", bulletParticle);
        r.Field("glowParticle", glowParticle);
    }

    // The looks of a damage level, every time it is called; a level without looks changes nothing.
    void SetColors(int level);
    void Update() override;

private:
    bool ended = false;
};
