/*
 * Ends a flying projectile that enters the shield's trigger, finding it on the collider's object
 * or its parents.
 */
#include "src/game/enemies/TurretShield.h"

#include "engine/physics/Collider.h"
#include "src/game/player/Projectile.h"

ENGINE_REGISTER_TYPE(TurretShield)

void TurretShield::OnTriggerEnter(engine::Collider& other) {
    Projectile* projectile = other.GetGameObject().GetComponentInParent<Projectile>();
    if (projectile && projectile->IsFlying()) projectile->HandleDeath(nullptr);
}
