/*
 * Fires volleys from the turret sockets, either as pooled projectiles or as a laser made of line
 * renderers. TryShoot waits for the attack timer, then has Shoot spawn projectiles for each
 * direction, or has CheckForPierceDamage cast along the enabled lines. Laser damage follows the
 * points UpdateLaser last laid out, so that must run for the beam to keep up with the ship. Back
 * fire uses the same table of levels, turned by 180 degrees.
 */
#include "src/game/player/DirectionalShootingPatterns.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/core/DevLog.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/DamageableLookup.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerMatchStats.h"
#include "src/game/player/Projectile.h"

using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

void DirectionalShootingPatterns::Reflect(engine::Reflector& r) {
    r.Field("damage", damage);
    r.Field("attackRate", attackRate);
    r.Field("projectilePool", projectilePool);
    r.Field("fireProjectilePool", fireProjectilePool);
    r.Field("rocketProjectilePool", rocketProjectilePool);
    r.Field("directions", directions);
    r.Field("laserLayer", laserLayer);
}

// Null entries are dropped, so shootSocketCount counts only the sockets kept. Back fire goes off,
// but `level` keeps its value.
void DirectionalShootingPatterns::Initialize(const std::vector<engine::SceneObject*>& turretPlacement) {
    shootSocket.clear();
    for (engine::SceneObject* socket : turretPlacement)
        if (socket) shootSocket.emplace_back(socket);
    backFireLevel = -1;
    shootSocketCount = int(shootSocket.size());
    attackTimer = Timer(attackRate, false);
    attackTimer.Start();
    cols.assign(LASER_HIT_BUFFER, engine::RaycastHit{});
    for (auto& ref : laserLine) {
        if (engine::LineRenderer* line = ref.Get()) {
            line->SetEnabled(false);
            // Twice the radius of the hit cast, so the beam looks as wide as it strikes.
            line->startWidth = laserRadius * 2;
            line->endWidth = laserRadius * 2;
        }
    }
}

bool DirectionalShootingPatterns::TryShoot(bool isFireEnabled, bool isPiercing) {
    if (!attackTimer.IsDone()) return false;
    if (isPiercing) {
        CheckForPierceDamage(laserRadius);
    } else {
        // Area damage outranks fire: with aoeRange above 0 rockets are used even when fire is
        // enabled.
        engine::Ref<ProjectilePool>& poolRef =
            aoeRange > 0 ? rocketProjectilePool : (isFireEnabled ? fireProjectilePool : projectilePool);
        if (ProjectilePool* pool = poolRef.Get()) {
            if (const PowerUpLevel* forward = Level(level))
                for (const Direction& d : forward->directions)
                    Shoot(d, *pool, 0);
            if (backFireLevel >= 0)
                if (const PowerUpLevel* backward = Level(backFireLevel))
                    for (const Direction& d : backward->directions)
                        Shoot(d, *pool, 180);
        } else {
            DevLog::LogError("Player", "the shooting pattern has no projectile pool for this kind of shot");
        }
    }
    ++volleysFired;
    attackTimer.Start();
    return true;
}

void DirectionalShootingPatterns::SetAttackRate(float rate) {
    // The running interval is thrown away and a new one begins. The attackRate field stays
    // unchanged, so a later Initialize returns to it.
    attackTimer = Timer(rate, false);
    attackTimer.Start();
}

void DirectionalShootingPatterns::Increment() {
    // Stops at the last level: with 3 levels, 2 stays 2. The outer max keeps 0 when there are no
    // levels, where the upper bound is -1.
    level = std::max(0, std::min(level + 1, LevelCount() - 1));
}

void DirectionalShootingPatterns::IncreaseBackFireLevel() {
    // With no levels at all there is nothing to mirror; back fire stays off.
    backFireLevel = std::min(backFireLevel + 1, LevelCount() - 1);
}

int DirectionalShootingPatterns::MaxDirectionCount() const {
    size_t most = 0;
    for (const PowerUpLevel& l : directions)
        most = std::max(most, l.directions.size());
    return int(most);
}

const PowerUpLevel* DirectionalShootingPatterns::Level(int index) const {
    if (index < 0 || index >= LevelCount()) return nullptr;
    return &directions[size_t(index)];
}

void DirectionalShootingPatterns::Shoot(const Direction& direction, ProjectilePool& pool, float angleOffset) {
    for (auto& ref : shootSocket) {
        engine::SceneObject* socket = ref.Get();
        if (!socket) continue;
        engine::Transform& s = socket->GetTransform();
        const Quaternion socketRotation = s.Rotation();
        // The offset turns with the socket only, so back fire leaves from the same point as a
        // forward shot with that offset.
        const Vector3 position = s.Position() + socketRotation * direction.offset;
        // The turn is about the socket's up axis, on top of its own rotation: an angle of 30
        // becomes 210 degrees for back fire.
        const Quaternion rotation = Quat::AngleAxis(direction.angle + angleOffset, s.Up()) * socketRotation;
        Projectile* projectile = pool.Spawn(position, rotation);
        if (!projectile) continue;
        projectile->UpdateProjectileVisuals(damageUpgradeLevel);
        // Written on every shot, because a pooled copy may still carry the values of its last one.
        projectile->damage = damage;
        projectile->assistAngle = projectile->maxAngle + magnetismRate;
        projectile->aoeRange = aoeRange;
        ++shotsFired;
        ++PlayerMatchStats::Current().shots;
    }
}

void DirectionalShootingPatterns::CheckForPierceDamage(float radius) {
    engine::PhysicsWorld* physics = engine::Physics::World();
    if (!physics) return;
    if (int(cols.size()) < LASER_HIT_BUFFER) cols.assign(LASER_HIT_BUFFER, engine::RaycastHit{});
    Vector3 attacker(0.0f);
    if (!shootSocket.empty())
        if (engine::SceneObject* first = shootSocket.front().Get())
            attacker = first->GetTransform().Position();
    // Cleared for each line: an enemy touched by several segments of one line is hurt once, but
    // two lines crossing it hurt it twice.
    std::unordered_set<const IDamageable*> hitByLine;
    for (auto& ref : laserLine) {
        engine::LineRenderer* line = ref.Get();
        if (!line || !line->Enabled()) continue;
        hitByLine.clear();
        const std::vector<Vector3> points = line->WorldPoints();
        // Each pair of neighbouring points is one cast, so a line with a single point hits
        // nothing.
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const Vector3 step = points[k + 1] - points[k];
            const float length = Vec::Magnitude(step);
            if (length <= 0) continue;
            const int count =
                physics->CastNonAlloc(points[k], radius, step / length, std::span<engine::RaycastHit>(cols),
                                      length, laserLayer, engine::QueryTriggerInteraction::Collide);
            for (int h = 0; h < count; ++h) {
                IDamageable* enemy = FindDamageable(cols[size_t(h)].collider);
                if (!enemy || !hitByLine.insert(enemy).second) continue;
                DealDamage(*enemy, laserDamage, attacker, true);
            }
        }
    }
}

void DirectionalShootingPatterns::UpdateLaser(float distance) {
    int next = 0;
    for (auto& ref : shootSocket) {
        engine::SceneObject* socket = ref.Get();
        if (!socket) continue;
        next = DrawLevel(next, level, socket->GetTransform(), 0, distance);
        if (backFireLevel >= 0) next = DrawLevel(next, backFireLevel, socket->GetTransform(), 180, distance);
    }
    for (size_t k = size_t(next); k < laserLine.size(); ++k)
        if (engine::LineRenderer* line = laserLine[k].Get()) line->SetEnabled(false);
}

int DirectionalShootingPatterns::DrawLevel(int lineIndex, int levelIndex, engine::Transform& socket,
                                           float angleOffset, float distance) {
    const PowerUpLevel* l = Level(levelIndex);
    if (!l) return lineIndex;
    for (const Direction& d : l->directions) {
        // More lines than were made are never asked for (they are counted from the largest level), but a
        // pattern changed at run time must not reach past them.
        if (lineIndex >= int(laserLine.size())) return lineIndex;
        if (engine::LineRenderer* line = laserLine[size_t(lineIndex)].Get())
            DrawLine(*line, d, socket, angleOffset, distance);
        ++lineIndex;
    }
    return lineIndex;
}

void DirectionalShootingPatterns::DrawLine(engine::LineRenderer& line, const Direction& d,
                                           engine::Transform& socket, float angleOffset, float distance) {
    line.SetEnabled(true);
    line.useWorldSpace = true;
    // A laser without width would need endless points; it gets only its start point.
    const float steps = laserRadius > 0 ? distance / (2 * laserRadius) : 0;
    // One point per beam width, but at least one. Distance 10 and radius 0.25 give 20 points
    // spaced 0.5 apart; the last, k = 19, is computed from 9.5 ahead.
    const int n = std::max(1, int(std::floor(std::max(0.0f, steps))));
    line.SetPositionCount(n);
    const Quaternion socketRotation = socket.Rotation();
    const Vector3 p0 = socket.Position() + socketRotation * d.offset;
    const Vector3 heading = Quat::AngleAxis(d.angle + angleOffset, socket.Up()) * socket.Forward();
    line.SetPosition(0, p0);
    const float spacing = steps > 0 ? distance / steps : 0;
    for (int k = 1; k < n; ++k) {
        const Vector3 ahead = p0 + heading * (float(k) * spacing);
        // Turning p0 towards the point ahead keeps its distance from the world origin, so the beam
        // bends round the planet instead of leaving it in a straight line. With p0 10 from the
        // origin and a heading at right angles to it, a point 10 ahead ends up 45 degrees round.
        line.SetPosition(k, Quat::FromToRotation(p0, ahead) * p0);
    }
}

// Hiding a line also stops its damage, since CheckForPierceDamage skips disabled ones. The next
// UpdateLaser enables the lines it draws again.
void DirectionalShootingPatterns::SetLasersEnabled(bool enabled) {
    for (auto& ref : laserLine)
        if (engine::LineRenderer* line = ref.Get()) line->SetEnabled(enabled);
}
