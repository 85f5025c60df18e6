#pragma once
// Static access to the running engine's physics world, for gameplay code: queries, ignore rules, the
// automatic-simulation switch. Without a running engine (or one made without modules) the queries find
// nothing and the setters are logged no-ops.
//
// Queries see the world as of the last physics step or SyncTransforms(); results are nearest first, then
// in the order the colliders joined the world. A sphere cast or ray that starts inside a collider does not
// report it. The NonAlloc forms fill the caller's buffer and return how many entries they wrote (never more
// than it holds; the nearest ones are kept).
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = 0xffffffffu;
    // Everything but layer 2 ("Ignore Raycast").
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);
    static constexpr float INFINITY_DISTANCE = std::numeric_limits<float>::infinity();

    // The running engine's world; nullptr when there is none.
    static PhysicsWorld* World();

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY_DISTANCE, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY_DISTANCE,
                        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY_DISTANCE,
                                              uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = INFINITY_DISTANCE, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = INFINITY_DISTANCE, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = INFINITY_DISTANCE,
        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                  float maxDistance = INFINITY_DISTANCE,
                                  uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, uint32_t layerMask = ALL_LAYERS,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                     uint32_t layerMask = ALL_LAYERS,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // When off, the frame makes no physics step; Simulate steps by hand.
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    static void Simulate(float dt);
    static void SyncTransforms();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
};

}  // namespace engine
