#pragma once
// The pool of one kind of shot (the ship's normal, flame and rocket shots, and the enemies' shots). Copies
// are made at the scene root.
#include "engine/math/Math.h"
#include "src/game/pools/TemplatePool.h"
#include "src/game/player/Projectile.h"

class ProjectilePool : public TemplatePool<Projectile> {
    ENGINE_TYPE(ProjectilePool, TemplatePool<Projectile>)
public:
    // A flying shot at the given pose, started (Init) and shown; nullptr when no copy can be made.
    Projectile* Spawn(const engine::Vector3& pos, const engine::Quaternion& rotation);
    // Back to the pool, hidden.
    void Deactivate(Projectile* projectile) { TemplatePool::Deactivate(projectile, true); }
    using TemplatePool::Deactivate;

    void Start() override;
    void OnInitialize() override;
};
