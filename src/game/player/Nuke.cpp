/*
 * Start leaves the effect on the surface and starts Fall, which carries the nuke to the origin and
 * then destroys it. While it falls, OnTriggerEnter deals with whatever it touches.
 */
#include "src/game/player/Nuke.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "src/game/enemies/BaseEnemy.h"
#include "src/game/player/Planet.h"
#include "src/game/player/Projectile.h"

ENGINE_REGISTER_TYPE(Nuke)

void Nuke::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("nukeParticle", nukeParticle);
    r.Field("radiusOffset", radiusOffset);
    r.Field("duration", duration);
}

void Nuke::Start() {
    const engine::Vector3 from = GetTransform().Position();
    if (GravityTransform* particle = nukeParticle.Get()) {
        engine::Transform& mark = particle->GetTransform();
        // Detached first, so the mark neither follows the falling nuke nor is destroyed with it.
        mark.SetParent(nullptr, true);
        mark.SetPosition(from);
        Planet::Attract(*particle, true);
        engine::Destroy(&particle->GetGameObject(), PARTICLE_LIFETIME);
    }
    StartRoutine(Fall(from));
}

engine::Routine Nuke::Fall(engine::Vector3 from) {
    const engine::Vector3 to(0.0f);
    float t = 0;
    while (t < 1) {
        // With a duration of 3, a frame of 0.03 s adds 0.01 to t. A duration of 0 or less adds 1
        // at once, which also avoids dividing by zero.
        t += duration > 0 ? engine::Time::DeltaTime() / duration : 1.0f;
        GetTransform().SetPosition(engine::Vec::Lerp(from, to, t));
        co_await engine::NextFrame();
    }
    engine::Destroy(&GetGameObject());
}

void Nuke::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.GetGameObject();
    if (BaseEnemy* enemy = object.GetComponentInParent<BaseEnemy>()) {
        // The damage equals the health that is left; an enemy already dead is not hit again.
        if (enemy->IsAlive()) enemy->TakeDamage(enemy->Health(), GetTransform().Position());
        return;
    }
    if (enemyShotLayer.Is(object.Layer()))
        if (Projectile* shot = object.GetComponent<Projectile>()) shot->HandleDeath(nullptr);
}
