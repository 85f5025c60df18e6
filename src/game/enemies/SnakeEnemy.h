#pragma once
// One segment of a snake. The head moves like any moving enemy once the snake has landed; every other
// segment keeps `spaceBetween` behind the one in front of it, on the planet's surface once the snake has
// landed. Segments cannot be hurt while the snake falls (unless the end sequence runs); a dying segment
// leaves the chain first, so the chain closes over it.
#include "engine/core/Ref.h"
#include "src/game/enemies/BaseMovingEnemy.h"

class SnakeEnemyController;
namespace engine {
class Collider;
}

class SnakeEnemy : public BaseMovingEnemy {
    ENGINE_TYPE(SnakeEnemy, BaseMovingEnemy)
public:
    engine::Ref<SnakeEnemyController> controller;
    engine::Ref<engine::Collider> coll;
    bool isHead = false;
    engine::Ref<SnakeEnemy> frontPiece;

    bool CheckLanding() const override;
    void TakeDamage(float damage, const engine::Vector3& attackerPosition) override;
    void HandleDeath() override;

    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Follow(SnakeEnemy& front);
};
