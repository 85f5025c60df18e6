// What the ship's shots hit: anything that takes damage from an attacker position and can be dead.
// Enemies implement it (a component that also derives from this; the shots find it with
// GetComponent<IDamageable>() / GetComponentInParent<IDamageable>() on the collider's object).
#pragma once

#include "engine/math/MathTypes.h"

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // attackerPosition: where the hit came from (the shot's position, or the first gun socket for lasers);
    // used for knock-back direction.
    virtual void TakeDamage(float damage, const engine::Vector3& attackerPosition) = 0;
    virtual bool IsAlive() const = 0;
    // Whether the ship's auto-aim may pick this target.
    virtual bool AffectedByAutoAim() const { return true; }
};
