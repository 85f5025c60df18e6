#pragma once
// A mine: falls like an asteroid (immune while it falls), moves on the surface, and explodes when it is
// destroyed or the ship touches it. The blast hurts the ship within `blastRadius`, and optionally the
// enemies there and other mines (which then explode in turn; a dead mine ignores further hits, so chains
// end). The blast query fills a fixed buffer of 20 colliders; colliders beyond those are not affected.
#include <array>

#include "src/game/enemies/BaseMovingEnemy.h"
#include "src/game/frame/LandingSequence.h"
#include "src/game/frame/NamedLayer.h"

namespace engine {
class Collider;
}

class MineEnemy : public BaseMovingEnemy {
    ENGINE_TYPE(MineEnemy, BaseMovingEnemy)
public:
    static constexpr const char* CAUSE_EXPLOSION = "Mine Explosion";
    static constexpr size_t BLAST_CACHE_SIZE = 20;

    LandingSequence landingSequence;
    float blastRadius = 20;
    float blastDamage = 100;
    bool blastDamagesEnemies = false;
    bool blastTriggersMines = false;

    bool CheckLanding() const override { return landingSequence.IsLanding; }
    void TakeDamage(float damage, const engine::Vector3& attackerPosition) override;
    void HandleDeath() override;

    void Start() override;
    void Update() override;
    // Touching the ship sets the mine off; the contact itself does not hurt the ship.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;

private:
    // One collider of this mine's blast.
    void Hit(engine::Collider* collider, const engine::Vector3& center);

    std::array<engine::Collider*, BLAST_CACHE_SIZE> collidersCache{};
    NamedLayer playerLayer{"Player"};
};
