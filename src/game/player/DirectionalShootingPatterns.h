#pragma once
// The ship's guns. A volley fires one shot per direction of the current pattern level from every gun
// socket; back fire adds a mirrored volley of its own level; rockets, then flames, swap the kind of shot;
// piercing replaces the shots by lasers that follow the planet's curve and hurt what they cross once per
// volley. The ship switches these through the power-up operations.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/LineRenderer.h"
#include "engine/physics/RaycastHit.h"
#include "src/core/Timer.h"
#include "src/game/player/ShootingDirection.h"

class ProjectilePool;
class Projectile;

class DirectionalShootingPatterns {
public:
    static constexpr int LASER_HIT_BUFFER = 20;

    float damage = 10;
    std::vector<engine::Ref<engine::LineRenderer>> laserLine;
    // Seconds between volleys.
    float attackRate = 1;
    engine::Ref<ProjectilePool> projectilePool;
    engine::Ref<ProjectilePool> fireProjectilePool;
    engine::Ref<ProjectilePool> rocketProjectilePool;
    // The pattern levels, level 0 first.
    std::vector<PowerUpLevel> directions;
    // Extra homing cone (degrees) given to every new shot.
    float magnetismRate = 0;
    int level = 0;
    // Level of the backward volley; -1: none.
    int backFireLevel = -1;
    // What the lasers hit.
    uint32_t laserLayer = 0;
    // Selects the shots' looks.
    int damageUpgradeLevel = 0;
    float laserDistance = 0;
    float laserRadius = 0.5f;
    float laserDamage = 0;
    // Blast radius of new shots; above 0 while rockets run.
    float aoeRange = 0;
    float rocketAoe = 0;
    std::vector<engine::RaycastHit> cols;
    std::vector<engine::Ref<engine::SceneObject>> shootSocket;
    int shootSocketCount = 0;
    Timer attackTimer;

    void Reflect(engine::Reflector& r);

    // Takes the gun sockets, resets back fire and starts the volley interval, so the first volley comes one
    // interval later. The laser lines are switched off and given the laser's width.
    void Initialize(const std::vector<engine::SceneObject*>& turretPlacement);
    bool CanShoot() { return attackTimer.IsDone(); }
    // Fires a volley (or the lasers' damage) when the interval has passed; true when it did.
    bool TryShoot(bool isFireEnabled, bool isPiercing);
    // A new interval of `rate` seconds, started now.
    void SetAttackRate(float rate);
    void SetDefaultAttackRate() { SetAttackRate(attackRate); }
    void Increment();
    void Reset() { level = 0; }
    void IncreaseBackFireLevel();
    void RemoveBackFire() { backFireLevel = -1; }
    void IncreaseMagnetism(float magnetIncrease) { magnetismRate += magnetIncrease; }
    void RemoveMagnetism() { magnetismRate = 0; }
    void ActivatePiercing() { SetLasersEnabled(true); }
    void RemovePiercing() { SetLasersEnabled(false); }
    void ActivateRocket() { aoeRange = rocketAoe; }
    void RemoveRocket() { aoeRange = 0; }
    // Lays the laser lines out for the current levels (every frame while piercing runs).
    void UpdateLaser(float distance);

    int LevelCount() const { return int(directions.size()); }
    // The most directions any level has: every laser line the pattern can ever need is counted from it.
    int MaxDirectionCount() const;
    // Projectiles fired and volleys (or laser volleys) fired since the pattern was made.
    int ShotsFired() const { return shotsFired; }
    int VolleysFired() const { return volleysFired; }

private:
    void Shoot(const Direction& direction, ProjectilePool& pool, float angleOffset);
    void CheckForPierceDamage(float radius);
    // Returns the next free line index.
    int DrawLevel(int lineIndex, int levelIndex, engine::Transform& socket, float angleOffset,
                  float distance);
    void DrawLine(engine::LineRenderer& line, const Direction& d, engine::Transform& socket,
                  float angleOffset, float distance);
    void SetLasersEnabled(bool enabled);
    const PowerUpLevel* Level(int index) const;

    int shotsFired = 0;
    int volleysFired = 0;
};
