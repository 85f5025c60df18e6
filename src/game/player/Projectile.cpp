#include "src/game/player/Projectile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/DamageableLookup.h"
#include "src/game/player/Explosion.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerMatchStats.h"

using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(Projectile)

void Projectile::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("damage", damage);
    r.Field("speed", speed);
    r.Field("aliveTime", aliveTime);
    r.Field("aoeRange", aoeRange);
    r.Field("explosionTemplate", explosionTemplate);
    r.Field("haveDifferentVisuals", haveDifferentVisuals);
    r.Field("projectileVisuals", projectileVisuals);
    r.Field("bulletParticle", bulletParticle);
    r.Field("glowParticle", glowParticle);
    r.Field("shouldAttract", shouldAttract);
    r.Field("mask", mask);
    r.Field("attractRadius", attractRadius);
    r.Field("maxAngleStep", maxAngleStep);
    r.Field("maxAngle", maxAngle);
}

void Projectile::Awake() {
    Super::Awake();
    // A copy of an inactive template wakes when the pool shows it, after Init has started its flight.
    if (!flying) aliveTimer = Timer(aliveTime, false);
    collidersCache.assign(ColliderCacheSize, nullptr);
}

void Projectile::Init(ProjectilePool* from) {
    pool = from;
    aliveTimer.duration = aliveTime;
    aliveTimer.Start();
    assistAngle = maxAngle;
    flying = true;
}

void Projectile::UpdateProjectileVisuals(int level) {
    if (!haveDifferentVisuals || visualSet) return;
    if (level < 0 || level >= int(projectileVisuals.size())) return;  // no looks for that level: keep these
    visualSet = true;
    const ProjectileLevelData& data = projectileVisuals[size_t(level)];
    if (engine::ParticleSystem* glow = glowParticle.Get()) {
        glow->colorOverLifetimeEnabled = true;
        glow->colorOverLifetime = data.glowColor;
    }
    if (engine::ParticleSystem* bullet = bulletParticle.Get()) {
        bullet->colorOverLifetimeEnabled = true;
        bullet->colorOverLifetime = data.bulletColor;
    }
    GetTransform().SetLocalScale(data.scale);
}

void Projectile::Update() {
    if (!flying) return;
    if (aliveTimer.IsDone()) {
        HandleDeath(nullptr);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    Planet::MoveOnPlanetWorld(*this, Rotation() * Vec::Forward() * (speed * dt), true);
    if (shouldAttract) Home(dt);
}

void Projectile::Home(float dt) {
    engine::PhysicsWorld* physics = engine::Physics::World();
    if (!physics) return;
    if (collidersCache.size() < size_t(ColliderCacheSize)) collidersCache.assign(ColliderCacheSize, nullptr);
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 forward = rotation * Vec::Forward();
    const int count =
        physics->OverlapSphereNonAlloc(position, attractRadius, std::span<engine::Collider*>(collidersCache),
                                       mask, engine::QueryTriggerInteraction::Collide);
    // No direction is within a negative cone.
    if (count == 0 || assistAngle < 0) return;
    float best = std::numeric_limits<float>::max();
    Vector3 bestDirection(0.0f);
    bool found = false;
    // The cone test by its cosine: an enemy is outside when the angle to it exceeds assistAngle, that is
    // when cos(angle) = forward . toEnemy / |toEnemy| falls below cos(assistAngle) (forward is a unit axis).
    const float cone = std::min(assistAngle, 180.0f);
    const float cosCone = std::cos(cone * engine::Mathf::DEG2RAD);
    for (int k = 0; k < count; ++k) {
        engine::Collider* collider = collidersCache[size_t(k)];
        // Distance first: a collider no nearer than the best so far (or with no direction to turn to) is
        // passed over without the owner lookup and the cone test, which cannot change that.
        const Vector3 toEnemy = collider->GetTransform().Position() - position;
        const float sq = Vec::SqrMagnitude(toEnemy);
        if (!(sq > 0 && sq < best)) continue;
        IDamageable* enemy = FindDamageable(collider);
        if (!enemy || !enemy->IsAlive() || !enemy->AffectedByAutoAim()) continue;
        if (cone < 180.0f && glm::dot(forward, toEnemy) < cosCone * std::sqrt(sq)) continue;
        best = sq;
        bestDirection = toEnemy;
        found = true;
    }
    if (!found) return;
    const Quaternion look = Quat::LookRotation(Vec::Normalized(bestDirection), Vec::Normalized(position));
    SetRotation(Quat::RotateTowards(rotation, look, maxAngleStep * dt));
}

bool Projectile::IsPlayerShot() const {
    return playerProjectileLayer.Is(GetGameObject().Layer());
}

void Projectile::HandleDeath(IDamageable* enemy) {
    if (!flying) return;
    flying = false;
    // The enemy has already applied this shot's damage.
    if (enemy && !enemy->IsAlive() && IsPlayerShot()) ++PlayerMatchStats::Current().kills;
    const Vector3 position = Position();
    if (ProjectilePool* from = pool.Get())
        from->Deactivate(this);
    else
        GetGameObject().SetActive(false);
    if (aoeRange > 0) Blast(position, enemy);
}

void Projectile::Blast(const Vector3& position, IDamageable* exclude) {
    if (engine::PhysicsWorld* physics = engine::Physics::World()) {
        if (collidersCache.size() < size_t(ColliderCacheSize))
            collidersCache.assign(ColliderCacheSize, nullptr);
        const int count =
            physics->OverlapSphereNonAlloc(position, aoeRange, std::span<engine::Collider*>(collidersCache),
                                           mask, engine::QueryTriggerInteraction::Collide);
        // The hits are taken first, as checked handles: a dying enemy may change the world (or go) while
        // the blast is dealt.
        std::vector<engine::Ref<IDamageable>> targets;
        for (int k = 0; k < count; ++k) {
            IDamageable* target = FindDamageable(collidersCache[size_t(k)]);
            if (!target || target == exclude) continue;
            // An enemy made of several colliders is hurt once.
            if (std::find(targets.begin(), targets.end(), target) != targets.end()) continue;
            targets.emplace_back(target, dynamic_cast<const engine::Object*>(target));
        }
        for (engine::Ref<IDamageable>& target : targets)
            if (IDamageable* alive = target.Get()) DealDamage(*alive, damage, position, IsPlayerShot());
    }
    if (explosionTemplate.IsSet()) {
        if (Explosion* explosion = explosionTemplate.Instantiate(position, Quat::Identity())) {
            explosion->GetTransform().SetLocalScale(Vector3(aoeRange * 2));
            explosion->GetGameObject().SetActive(true);
        }
    }
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (playerProjectileLayer.Is(other.GetGameObject().Layer())) HandleDeath(nullptr);
}

void Projectile::Start() {
    if (!flying && !pool) Init(nullptr);
}
