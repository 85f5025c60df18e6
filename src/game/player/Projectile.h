#pragma once
// One shot, the ship's or an enemy's. It flies along the planet's surface, may home in on enemies within a
// cone, expires after its lifetime and may explode, hurting everything in its blast radius. An enemy it
// touches applies the damage itself and then calls HandleDeath with itself.
//
// A shot ends once per flight: HandleDeath on a shot already returned to its pool does nothing, so a shot
// touching two enemies in one step gives one blast and one explosion.
#include <cstdint>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "src/core/Timer.h"
#include "src/game/frame/NamedLayer.h"
#include "src/game/player/GravityBody.h"
#include "src/game/player/ProjectileLevelData.h"

namespace engine {
class Collider;
}
class Explosion;
class IDamageable;
class ProjectilePool;

class Projectile : public GravityBody {
    ENGINE_TYPE(Projectile, GravityBody)
public:
    static constexpr int ColliderCacheSize = 100;
    static constexpr const char* PLAYER_PROJECTILE_LAYER = "PlayerProjectile";

    float damage = 10;
    // World units per second.
    float speed = 5;
    // Seconds.
    float aliveTime = 5;
    // Blast radius; 0: none.
    float aoeRange = 0;
    engine::TemplateRef<Explosion> explosionTemplate;
    bool haveDifferentVisuals = false;
    std::vector<ProjectileLevelData> projectileVisuals;
    engine::Ref<engine::ParticleSystem> bulletParticle;
    engine::Ref<engine::ParticleSystem> glowParticle;
    // Homing on.
    bool shouldAttract = false;
    // Layers of the targets (homing and blast).
    uint32_t mask = 0;
    float attractRadius = 5;
    // Degrees per second of homing turn.
    float maxAngleStep = 360;
    // Degrees: the homing cone.
    float maxAngle = 90;

    // Run time.
    engine::Ref<ProjectilePool> pool;
    Timer aliveTimer;
    std::vector<engine::Collider*> collidersCache;
    float assistAngle = 90;
    bool visualSet = false;

    void Reflect(engine::Reflector& r) override;

    // On every hand-out: remembers the pool and starts the lifetime.
    void Init(ProjectilePool* from);
    // Looks for the damage level, once per copy (a reused copy keeps its first looks).
    void UpdateProjectileVisuals(int level);
    // Back to the pool, hidden; with a blast radius, every enemy in range but `enemy` (already hit) is
    // hurt and an explosion is left. Nothing when the shot has already ended.
    void HandleDeath(IDamageable* enemy);
    // Between a hand-out and its end.
    bool IsFlying() const { return flying; }
    // On the layer of the ship's shots.
    bool IsPlayerShot() const;

    void Awake() override;
    // A shot placed in a scene rather than handed out by a pool starts flying on its own.
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Home(float dt);
    void Blast(const engine::Vector3& position, IDamageable* exclude);

    bool flying = false;
    NamedLayer playerProjectileLayer{PLAYER_PROJECTILE_LAYER};
};
