#pragma once
// The damageable thing a collider belongs to: on the collider's object or one of its parents (an enemy's
// collider may sit on a child of the enemy).
#include "engine/physics/Collider.h"
#include "src/game/player/IDamageable.h"

#include "src/game/player/PlayerMatchStats.h"

inline IDamageable* FindDamageable(const engine::Collider* collider) {
    if (!collider) return nullptr;
    return collider->GetGameObject().GetComponentInParent<IDamageable>();
}

// Damage from the ship's weapons (or anyone's, with countKill false); a hit that kills is counted.
inline void DealDamage(IDamageable& target, float damage, const engine::Vector3& attackerPosition,
                       bool countKill) {
    const bool wasAlive = target.IsAlive();
    target.TakeDamage(damage, attackerPosition);
    if (countKill && wasAlive && !target.IsAlive()) ++PlayerMatchStats::Current().kills;
}
