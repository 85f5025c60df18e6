/*
 * Dresses a preview shot for a level, then moves it each frame until its lifetime runs out and its
 * object is destroyed.
 */
#include "src/game/player/SimpleProjectile.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(SimpleProjectile)

void SimpleProjectile::SetColors(int level) {
    if (level < 0 || level >= int(projectileVisuals.size())) return;
    const ProjectileLevelData& data = projectileVisuals[size_t(level)];
    // Either particle system may be unset; the scale still applies.
    if (engine::ParticleSystem* glow = glowParticle.Get()) {
        glow->colorOverLifetimeEnabled = true;
        glow->colorOverLifetime = data.glowColor;
    }
    if (engine::ParticleSystem* bullet = bulletParticle.Get()) {
        bullet->colorOverLifetimeEnabled = true;
        bullet->colorOverLifetime = data.bulletColor;
    }
    GetTransform().SetLocalScale(data.scale);
}

void SimpleProjectile::Update() {
    if (ended) return;
    const float dt = engine::Time::DeltaTime();
    aliveDuration -= dt;
    // The frame that uses up the lifetime does not move the shot.
    if (aliveDuration > 0) {
        engine::Transform& t = GetTransform();
        t.SetPosition(t.Position() + t.Forward() * (speed * dt));
        return;
    }
    // Makes a later Update return early, so Destroy is requested once.
    ended = true;
    engine::Destroy(&GetGameObject());
}
