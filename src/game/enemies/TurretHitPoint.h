#pragma once
// A gun point on a turret's ring. Every point fires; only weak points can be hurt, and only once the turret
// has risen.
#include "src/game/enemies/BaseStaticEnemy.h"

class TurretHitPoint : public BaseStaticEnemy {
    ENGINE_TYPE(TurretHitPoint, BaseStaticEnemy)
public:
    bool isWeakPoint = false;
    // The turret has risen.
    bool isActive = false;

    void TakeDamage(float damage, const engine::Vector3& attackerPosition) override {
        if (!isActive || !isWeakPoint) return;
        BaseStaticEnemy::TakeDamage(damage, attackerPosition);
    }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("isWeakPoint", isWeakPoint);
    }
};
