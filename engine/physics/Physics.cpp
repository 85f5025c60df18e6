/*
 * Forwards every static call to the PhysicsWorld of the current engine, looked up anew each time,
 * so no pointer is kept that could outlive its world. The overloads narrow down to a few world
 * calls, where a ray is a sphere cast of radius 0. Without a world, queries and getters quietly
 * return a fallback, while the setters, the ignore rules and Simulate go through Need, which logs
 * an error.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Logs under the caller's name, as in "Physics::Simulate: no physics world is running", and still
// returns null, so each caller must test the result before using it.
PhysicsWorld* Need(const char* what) {
    PhysicsWorld* w = Physics::World();
    if (!w) Log::Error(std::string("Physics::") + what + ": no physics world is running");
    return w;
}

}  // namespace

PhysicsWorld* Physics::World() {
    return PhysicsWorld::Of(Engine::TryCurrent());
}

// The hit is written only when something was struck: on false it keeps what the caller had in it.
// The direction need not be of unit length, as the world normalizes it; a zero direction finds
// nothing.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = World();
    return w && w->Cast(origin, 0, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction q) {
    return SphereCastAll(ray, 0, maxDistance, layerMask, q);
}

// A negative or NaN radius finds nothing, and so does a maxDistance that is not above zero.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = World();
    return w && w->Cast(origin, radius, direction, hit, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction q) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               uint32_t layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    if (PhysicsWorld* w = World())
        w->CastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, q, out);
    return out;
}

// The count is capped by the buffer: with five hits and room for three it returns 3, so a full
// buffer does not tell whether more were found.
int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = World();
    return w ? w->CastNonAlloc(ray.origin, radius, ray.direction, results, maxDistance, layerMask, q) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    if (PhysicsWorld* w = World()) w->OverlapSphere(center, radius, layerMask, q, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   uint32_t layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = World();
    return w ? w->OverlapSphereNonAlloc(center, radius, results, layerMask, q) : 0;
}

bool Physics::CheckSphere(const Vector3& center, float radius, uint32_t layerMask,
                          QueryTriggerInteraction q) {
    // One slot is enough for a yes or no, but it can't be none: the count returned is the smaller
    // of the matches and the buffer's size, so an empty buffer would give 0 for any sphere. The
    // world still gathers and sorts every overlap first.
    Collider* one[1] = {nullptr};
    return OverlapSphereNonAlloc(center, radius, one, layerMask, q) > 0;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = Need("IgnoreCollision")) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* w = World();
    return w && w->GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = Need("IgnoreLayerCollision")) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = World();
    return w && w->GetIgnoreLayerCollision(a, b);
}

bool Physics::AutoSimulation() {
    PhysicsWorld* w = World();
    // Without a world this reads as on, although the setter has nothing to store a value in.
    return !w || w->AutoSimulation();
}

void Physics::SetAutoSimulation(bool on) {
    if (PhysicsWorld* w = Need("SetAutoSimulation")) w->SetAutoSimulation(on);
}

void Physics::Simulate(float dt) {
    if (PhysicsWorld* w = Need("Simulate")) w->Simulate(dt);
}

void Physics::SyncTransforms() {
    // Uses World rather than Need, so a call without a world passes without a log entry.
    if (PhysicsWorld* w = World()) w->SyncTransforms();
}

Vector3 Physics::Gravity() {
    PhysicsWorld* w = World();
    return w ? w->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = Need("SetGravity")) w->SetGravity(g);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* w = World();
    // This is the flag that queries passing UseGlobal follow; Ignore leaves triggers out whatever
    // it says.
    return !w || w->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool on) {
    if (PhysicsWorld* w = Need("SetQueriesHitTriggers")) w->SetQueriesHitTriggers(on);
}

}  // namespace engine
