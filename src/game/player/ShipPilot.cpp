#include "src/game/player/ShipPilot.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/enemies/BossEnemyController.h"
#include "src/game/enemies/MineEnemy.h"
#include "src/game/enemies/SnakeEnemyController.h"
#include "src/game/enemies/TurretEnemy.h"
#include "src/game/player/DamageableLookup.h"
#include "src/game/player/PlayerController.h"

ENGINE_REGISTER_TYPE_ORDER(ShipPilot, -100)

using engine::Vector2;
using engine::Vector3;
namespace Vec = engine::Vec;

namespace {
constexpr size_t QUERY_BUFFER = 32;
constexpr float MINE_WEIGHT = 2.5f;
constexpr float LANDING_SCAN_SECONDS = 0.25f;
// The share of the ship's aiming cone the course keeps its target in (a margin for the model's turn).
constexpr float SIGHT_SHARE = 0.75f;
// Seconds with the prey in reach and nothing aimed at before the course keeps it in sight, and for how long.
constexpr float SIGHT_PATIENCE = 1.5f;
constexpr float SIGHT_HOLD = 3.0f;

void AddMarker(std::vector<Vector3>& out, const LandingSequence& landing) {
    if (!landing.IsLanding) return;
    if (const engine::SceneObject* marker = landing.landingIndicator.Get();
        marker && marker->ActiveInHierarchy())
        out.push_back(marker->GetTransform().Position());
}
}  // namespace

Vector2 ShipPilot::StickFor(const PlayerController& steered, const Vector3& world) {
    const Vector3 local = steered.GetTransform().InverseTransformDirection(world);
    return Vec::Normalized(Vector2(-local.x, -local.z));
}

void ShipPilot::Update() {
    if (!autoplay) {
        SetDirection(Vector2(0.0f));
        return;
    }
    PlayerController* steered = ship ? ship.Get() : PlayerController::i.Get();
    if (!steered) return;
    const float now = float(engine::Time::Elapsed());
    if (now >= nextChange) {
        heading = Vec::Normalized(engine::Random::InsideUnitCircle());
        if (Vec::SqrMagnitude(heading) == 0) heading = Vector2(0, 1);
        nextChange = now + changeInterval;
    }
    if (now >= nextLandingScan) {
        RefreshLandingMarkers();
        nextLandingScan = now + LANDING_SCAN_SECONDS;
    }
    const Vector3 shipPos = steered->GetTransform().Position();
    const Vector3 up = Vec::Normalized(shipPos);

    hasAimTarget = false;
    Vector3 goal = TowardTurret(shipPos, up);
    if (Vec::SqrMagnitude(goal) == 0) goal = TowardBoss(shipPos, up);
    if (Vec::SqrMagnitude(goal) == 0) goal = TowardPickup(shipPos);
    if (Vec::SqrMagnitude(goal) == 0) goal = TowardPrey(shipPos, up, now);
    const Vector3 away = AwayFromThreats(shipPos) + AwayFromLandings(shipPos);
    // Threats win over goals: a goal counts half as much as a threat at the edge of reach.
    Vector3 want = Vec::ProjectOnPlane(away * 2.0f + goal, up);
    // The guns only aim within the ship's cone ahead of its heading, and the heading follows the stick.
    // Circling a chaser while backing off from it can settle on a course that keeps it just behind that
    // cone for good: nothing is fired, and the wave never ends. When the guns have had nothing to aim at
    // for a while with the prey in reach, the course keeps the prey in sight for a few seconds.
    if (steered->CurrentTarget().Get()) lastSighted = now;
    const bool inReach = hasAimTarget && steered->haveAutoRetarget &&
                         Vec::Distance(aimTarget, shipPos) <= steered->retargetEnemyRadius;
    if (inReach && now - lastSighted > SIGHT_PATIENCE && now >= keepSightUntil)
        keepSightUntil = now + SIGHT_HOLD;
    if (inReach && now < keepSightUntil) want = KeepInSight(*steered, want, aimTarget, shipPos, up);

    Vector2 steer = heading;
    if (Vec::SqrMagnitude(want) > 1e-6f) {
        const Vector2 stick = StickFor(*steered, want);
        if (Vec::SqrMagnitude(stick) > 0) steer = stick;
    }
    SetDirection(steer * deflection);
}

Vector3 ShipPilot::KeepInSight(const PlayerController& steered, const Vector3& want, const Vector3& target,
                               const Vector3& shipPos, const Vector3& up) {
    const float cone = std::min(steered.retargetMaxAngle, 180.0f) * SIGHT_SHARE;
    const Vector3 toTarget = Vec::Normalized(Vec::ProjectOnPlane(target - shipPos, up));
    const float length = Vec::Magnitude(want);
    if (length < 1e-6f || Vec::SqrMagnitude(toTarget) == 0 || Vec::Angle(want, toTarget) <= cone) return want;
    // To the edge of the cone on the side the course already leans to.
    const Vector3 a = engine::Quat::AngleAxis(cone, up) * toTarget;
    const Vector3 b = engine::Quat::AngleAxis(-cone, up) * toTarget;
    return (Vec::Dot(a, want) >= Vec::Dot(b, want) ? a : b) * length;
}

Vector3 ShipPilot::AwayFromThreats(const Vector3& shipPos) {
    engine::PhysicsWorld* physics = engine::Physics::World();
    if (!physics) return Vector3(0.0f);
    if (nearby.size() < QUERY_BUFFER) nearby.assign(QUERY_BUFFER, nullptr);
    const float reach = std::max(avoidDistance, mineAvoidDistance);
    const int count =
        physics->OverlapSphereNonAlloc(shipPos, reach, std::span<engine::Collider*>(nearby),
                                       enemyLayer | threatLayer, engine::QueryTriggerInteraction::Collide);
    Vector3 away(0.0f);
    for (int k = 0; k < count; ++k) {
        engine::Collider* c = nearby[size_t(k)];
        engine::SceneObject& o = c->GetGameObject();
        // Turrets and their guns stay put: circling them is the goal's job.
        if (o.GetComponentInParent<TurretEnemy>()) continue;
        const Vector3 from = shipPos - c->GetTransform().Position();
        const float d = Vec::Magnitude(from);
        if (d < 1e-4f) continue;
        // A mine's blast reaches further than a body's touch.
        const bool mine = o.GetComponentInParent<MineEnemy>() != nullptr;
        const float range = mine ? mineAvoidDistance : avoidDistance;
        if (d >= range) continue;
        away += from / d * (1.0f - d / range) * (mine ? MINE_WEIGHT : 1.0f);
    }
    return away;
}

void ShipPilot::RefreshLandingMarkers() {
    landingMarkers.clear();
    for (AsteroidEnemy* a : engine::FindObjectsOfType<AsteroidEnemy>())
        AddMarker(landingMarkers, a->landingSequence);
    for (MineEnemy* m : engine::FindObjectsOfType<MineEnemy>())
        AddMarker(landingMarkers, m->landingSequence);
    for (SnakeEnemyController* s : engine::FindObjectsOfType<SnakeEnemyController>())
        AddMarker(landingMarkers, s->landingSequence);
}

Vector3 ShipPilot::AwayFromLandings(const Vector3& shipPos) {
    Vector3 away(0.0f);
    for (const Vector3& marker : landingMarkers) {
        const Vector3 from = shipPos - marker;
        const float d = Vec::Magnitude(from);
        if (d >= landingAvoidDistance || d < 1e-4f) continue;
        away += from / d * (1.0f - d / landingAvoidDistance) * MINE_WEIGHT;
    }
    return away;
}

Vector3 ShipPilot::TowardTurret(const Vector3& shipPos, const Vector3& up) {
    TurretEnemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (TurretEnemy* t : engine::FindObjectsOfType<TurretEnemy>()) {
        if (!t->CanTakeDamage() || !t->IsAlive()) continue;
        const float d = Vec::SqrMagnitude(t->GetTransform().Position() - shipPos);
        if (d < best) {
            best = d;
            nearest = t;
        }
    }
    if (!nearest) return Vector3(0.0f);
    return Circle(nearest->GetTransform().Position(), shipPos, up, orbitDistance);
}

Vector3 ShipPilot::TowardBoss(const Vector3& shipPos, const Vector3& up) {
    for (BossEnemyController* boss : engine::FindObjectsOfType<BossEnemyController>()) {
        if (!boss->SpawnedBoss()) continue;
        BaseEnemy* enemy = boss->MainEnemy();
        if (!enemy || !enemy->IsAlive() || enemy->GetGameObject().IsDestroying()) continue;
        return Circle(enemy->Position(), shipPos, up, bossOrbitDistance);
    }
    return Vector3(0.0f);
}

Vector3 ShipPilot::Circle(const Vector3& target, const Vector3& shipPos, const Vector3& up, float distance) {
    const Vector3 toTarget = target - shipPos;
    const float d = Vec::Magnitude(toTarget);
    // Along the surface; right across the planet every way is as short, so any one will do.
    Vector3 dir = Vec::Normalized(Vec::ProjectOnPlane(toTarget, up));
    if (Vec::SqrMagnitude(dir) == 0) dir = Vec::Normalized(Vec::Cross(up, Vec::Right()));
    if (Vec::SqrMagnitude(dir) == 0) dir = Vec::Normalized(Vec::Cross(up, Vec::Forward()));
    if (d > distance * 1.5f) return dir;
    // Round it, drifting back to the orbit's distance.
    const Vector3 around = Vec::Normalized(Vec::Cross(up, dir));
    return around + dir * ((d - distance) / distance);
}

Vector3 ShipPilot::TowardPickup(const Vector3& shipPos) {
    engine::PhysicsWorld* physics = engine::Physics::World();
    if (!physics || pickupLayer == 0) return Vector3(0.0f);
    if (nearby.size() < QUERY_BUFFER) nearby.assign(QUERY_BUFFER, nullptr);
    const int count =
        physics->OverlapSphereNonAlloc(shipPos, pickupDistance, std::span<engine::Collider*>(nearby),
                                       pickupLayer, engine::QueryTriggerInteraction::Collide);
    // Nearest first.
    if (count <= 0) return Vector3(0.0f);
    return Vec::Normalized(nearby[0]->GetTransform().Position() - shipPos) * 0.5f;
}

bool ShipPilot::IsPrey(const engine::Collider& collider) {
    const IDamageable* enemy = FindDamageable(&collider);
    if (!enemy || !enemy->IsAlive() || !enemy->AffectedByAutoAim()) return false;
    const engine::SceneObject& o = collider.GetGameObject();
    if (o.IsDestroying() || !o.ActiveInHierarchy()) return false;
    // Mines are left alone (their blast), turrets are the turret goal's, a falling enemy cannot be hurt.
    if (o.GetComponentInParent<MineEnemy>() || o.GetComponentInParent<TurretEnemy>()) return false;
    const BaseEnemy* base = o.GetComponentInParent<BaseEnemy>();
    return !base || !base->CheckLanding();
}

engine::Collider* ShipPilot::FindPrey(const Vector3& shipPos) {
    engine::PhysicsWorld* physics = engine::Physics::World();
    if (!physics || enemyLayer == 0) return nullptr;
    if (nearby.size() < QUERY_BUFFER) nearby.assign(QUERY_BUFFER, nullptr);
    // Wide enough for the whole planet (and whatever stands on it); results come nearest first.
    const float reach = 2.0f * Vec::Magnitude(shipPos) + huntDistance + 1.0f;
    const int count = physics->OverlapSphereNonAlloc(shipPos, reach, std::span<engine::Collider*>(nearby),
                                                     enemyLayer, engine::QueryTriggerInteraction::Collide);
    for (int k = 0; k < count; ++k)
        if (IsPrey(*nearby[size_t(k)])) return nearby[size_t(k)];
    return nullptr;
}

Vector3 ShipPilot::TowardPrey(const Vector3& shipPos, const Vector3& up, float now) {
    engine::Collider* current = prey.Get();
    // Dead, hidden or no longer aimable: look for the next one at once.
    if (current && !IsPrey(*current)) {
        current = nullptr;
        nextPreyScan = now;
    }
    if (now >= nextPreyScan) {
        current = FindPrey(shipPos);
        prey = current;
        nextPreyScan = now + LANDING_SCAN_SECONDS;
    }
    if (!current) return Vector3(0.0f);
    SetAimTarget(current->GetTransform().Position());
    return Circle(current->GetTransform().Position(), shipPos, up, huntDistance);
}

engine::Vector2 ShipPilot::Direction() const {
    if (const engine::ui::IJoystick* thumb = player.Get())
        if (Vec::SqrMagnitude(thumb->Direction()) > 0) return thumb->Direction();
    return ScriptedJoystick::Direction();
}

bool ShipPilot::ReleasedThisFrame() const {
    const engine::ui::IJoystick* thumb = player.Get();
    return ScriptedJoystick::ReleasedThisFrame() || (thumb && thumb->ReleasedThisFrame());
}
