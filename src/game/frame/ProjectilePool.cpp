#include "src/game/frame/ProjectilePool.h"

#include "engine/physics/RigidBody.h"

ENGINE_REGISTER_TYPE(ProjectilePool)

void ProjectilePool::Start() {
    ReleaseSpawnNodeInBuild();
}

void ProjectilePool::OnInitialize() {
    TemplatePool::OnInitialize();
    // Shots fly in world space; a copy under a moving pool would be carried along.
    ReleaseSpawnNodeInBuild();
}

Projectile* ProjectilePool::Spawn(const engine::Vector3& pos, const engine::Quaternion& rotation) {
    Projectile* projectile = Activate();
    if (!projectile) return nullptr;
    projectile->GetTransform().SetPositionAndRotation(pos, rotation);
    projectile->Init(this);
    projectile->GetGameObject().SetActive(true);
    // The body reads its pose now, not at the next step, so the shot's first move starts from here.
    if (engine::RigidBody* body = projectile->body.Get()) {
        body->SetPosition(pos);
        body->SetRotation(rotation);
    }
    return projectile;
}
