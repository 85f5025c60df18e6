#include "src/game/enemies/MineEnemy.h"

#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/player/PlayerController.h"

ENGINE_REGISTER_TYPE(MineEnemy)

void MineEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("landingSequence", landingSequence);
    r.Field("blastRadius", blastRadius);
    r.Field("blastDamage", blastDamage);
    r.Field("blastDamagesEnemies", blastDamagesEnemies);
    r.Field("blastTriggersMines", blastTriggersMines);
}

void MineEnemy::Start() {
    MovingStart();
    StartRoutine(landingSequence.Land(Body(), {}, true));
}

void MineEnemy::Update() {
    if (!landingSequence.IsLanding) BaseMovingEnemy::Update();
}

void MineEnemy::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* other = collision.gameObject;
    if (!other) return;
    const int playerLayer = engine::Layers::NameToLayer("Player");
    if (playerLayer < 0 || other->Layer() != playerLayer) return;
    TakeDamage(Health(), other->GetTransform().Position());
}

void MineEnemy::TakeDamage(float damage, const engine::Vector3& attackerPosition) {
    if (landingSequence.IsLanding && !EndSequence::IsRunning()) return;
    BaseMovingEnemy::TakeDamage(damage, attackerPosition);
}

void MineEnemy::HandleDeath() {
    const engine::Vector3 center = Position();
    const int found = engine::Physics::OverlapSphereNonAlloc(center, blastRadius,
                                                             std::span<engine::Collider*>(collidersCache));
    for (int n = 0; n < found; ++n) {
        engine::Collider* collider = collidersCache[size_t(n)];
        if (!collider) continue;
        engine::SceneObject& object = collider->GetGameObject();
        if (PlayerController* player = object.GetComponentInParent<PlayerController>()) {
            player->TakeDamage(blastDamage, CAUSE_EXPLOSION);
            continue;
        }
        BaseEnemy* enemy = object.GetComponentInParent<BaseEnemy>();
        if (!enemy) continue;
        if (blastDamagesEnemies) enemy->TakeDamage(blastDamage, center);
        if (blastTriggersMines)
            if (auto* mine = dynamic_cast<MineEnemy*>(enemy)) mine->KillSelf();
    }
    BaseMovingEnemy::HandleDeath();
}
