// The world queries of PhysicsWorld: overlaps and casts take candidates from the query trees of the layers
// asked for, by bounding box; then each collider's exact shape (where Bullet has it) decides.
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTrees.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Longest cast the queries follow; an infinite maxDistance means this.
constexpr float MAX_CAST = 1e6f;

}  // namespace

void PhysicsWorld::GatherRay(const Vector3& from, const Vector3& to, float radius, uint32_t layerMask) {
    candidates.clear();
    queryTrees->QueryRay(ToBt(from), ToBt(to), radius, layerMask, candidates);
}

bool PhysicsWorld::Accepts(const Collider& c, uint32_t layerMask, QueryTriggerInteraction q) const {
    // The layer as of the last sync, like the rest of what queries see.
    const int layer = c.appliedLayer;
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) return false;
    if (c.isTrigger) {
        if (q == QueryTriggerInteraction::Ignore) return false;
        if (q == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers) return false;
    }
    // A collider in the world is active and enabled: it leaves the world the moment it is not.
    return true;
}

namespace {

// Calls f for every collider a Bullet object stands for: itself for a collider's own object, the colliders
// in the shape for a body.
template <class F>
void ForEachCollider(const btCollisionObject& o, F&& f) {
    if (o.getUserIndex() == TAG_COLLIDER) {
        f(*static_cast<Collider*>(o.getUserPointer()));
        return;
    }
    if (o.getUserIndex() != TAG_BODY) return;
    const btCollisionShape* s = o.getCollisionShape();
    if (!s) return;
    if (s->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(s);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (auto* c = static_cast<Collider*>(compound->getChildShape(i)->getUserPointer())) f(*c);
    } else if (auto* c = static_cast<Collider*>(s->getUserPointer())) {
        f(*c);
    }
}

// Nearest first, then in the order the colliders joined the world.
template <class V>
void Order(V& found) {
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.serial < y.serial;
    });
}

}  // namespace

float PhysicsWorld::SimulatedDistance(const Collider& c, const Vector3& p) const {
    if (c.simLocal.kind != ShapeKind::Sphere) return SimulatedShape(c).Distance(p);
    // Spheres, most of what the game queries, without building the whole shape.
    const btCollisionObject* o =
        c.inBodyShape ? static_cast<const btCollisionObject*>(c.body->body.get()) : c.object.get();
    const Vector3 centre =
        o ? FromBt(o->getWorldTransform() * ToBt(c.simLocal.center)) : c.WorldShape().center;
    return std::max(0.0f, glm::length(p - centre) - c.simLocal.radius);
}

void PhysicsWorld::CollectOverlaps(const Vector3& center, float radius, uint32_t layerMask,
                                   QueryTriggerInteraction q) {
    nearby.clear();
    if (!(radius >= 0) || !std::isfinite(radius)) return;
    candidates.clear();
    queryTrees->QuerySphere(ToBt(center), radius, layerMask, candidates);
    for (const btCollisionObject* o : candidates)
        ForEachCollider(*o, [&](Collider& c) {
            if (c.world != this || !Accepts(c, layerMask, q)) return;
            const float d = SimulatedDistance(c, center);
            if (d <= radius) nearby.push_back(Near{d, c.serial, &c});
        });
    Order(nearby);
}

void PhysicsWorld::CollectCasts(const Vector3& origin, float radius, const Vector3& direction,
                                float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    found.clear();
    const Vector3 dir = Vec::Normalized(direction);
    if (dir == Vector3(0.0f) || !(maxDistance > 0) || !(radius >= 0)) return;
    const float reach = std::min(maxDistance, MAX_CAST);
    GatherRay(origin, origin + dir * reach, radius, layerMask);
    for (const btCollisionObject* o : candidates)
        ForEachCollider(*o, [&](Collider& c) {
            if (c.world != this || !Accepts(c, layerMask, q)) return;
            float distance;
            Vector3 normal;
            if (!SimulatedShape(c).Cast(origin, dir, radius, reach, distance, normal)) return;
            RaycastHit hit;
            hit.distance = distance;
            hit.normal = normal;
            // The touching point on the collider: the swept sphere's surface towards it.
            hit.point = origin + dir * distance - normal * radius;
            hit.collider = &c;
            hit.rigidbody = c.body;
            hit.transform = c.body ? &c.body->GetTransform() : &c.GetTransform();
            found.push_back(Found{distance, c.serial, &c, hit});
        });
    Order(found);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                 QueryTriggerInteraction q, std::vector<Collider*>& out) {
    out.clear();
    CollectOverlaps(center, radius, layerMask, q);
    for (const Near& f : nearby)
        out.push_back(f.collider);
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                        uint32_t layerMask, QueryTriggerInteraction q) {
    CollectOverlaps(center, radius, layerMask, q);
    const size_t n = std::min(nearby.size(), results.size());
    for (size_t i = 0; i < n; ++i)
        results[i] = nearby[i].collider;
    return int(n);
}

bool PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                        float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    CollectCasts(origin, radius, direction, maxDistance, layerMask, q);
    if (found.empty()) return false;
    hit = found.front().hit;
    return true;
}

void PhysicsWorld::CastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
    out.clear();
    CollectCasts(origin, radius, direction, maxDistance, layerMask, q);
    for (const Found& f : found)
        out.push_back(f.hit);
}

int PhysicsWorld::CastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                               std::span<RaycastHit> results, float maxDistance, uint32_t layerMask,
                               QueryTriggerInteraction q) {
    CollectCasts(origin, radius, direction, maxDistance, layerMask, q);
    const size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i)
        results[i] = found[i].hit;
    return int(n);
}

}  // namespace engine
