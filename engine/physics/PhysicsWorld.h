#pragma once
// The physics module: one Bullet world per Engine. Every frame (OnPhysics, with the frame's scaled delta):
//   1. sync: bodies built since the last step enter Bullet (the queries found them already), and layers
//      and transforms changed since then reach it (a transform moved by hand teleports its body or static
//      collider; only transforms whose version changed are touched);
//   2. pending MovePosition/MoveRotation, forces and impulses are applied;
//   3. one Bullet step of the whole delta (a delta above 1/30 s is split into equal sub-steps, kinematic
//      bodies travelling evenly through them, so a long frame stays stable);
//   4. dynamic bodies and moved kinematic bodies write their pose back to their transforms;
//   5. contact calls: the touching collider pairs (some contact point at distance <= 0) are compared with
//      those of the previous step and OnTriggerEnter/Stay/Exit or OnCollisionEnter/Stay/Exit go to both
//      sides (see ContactTracker).
// With a zero delta (time scale 0) nothing is stepped and no contact call is made.
//
// Pair rules: two static colliders (no body) never meet; a pair with a trigger meets when one side has a
// body (kinematic or not); two solid colliders meet when one side has a non-kinematic body. On top of that,
// the layer matrix and IgnoreCollision pairs. Bullet itself would drop kinematic and static pairs at the
// broadphase (its default filter groups) and in the dispatcher; here the broadphase groups are the layers,
// an overlap filter applies the rules above, and kinematic bodies never sleep.
//
// Removing a collider from the world (disabled, its object deactivated or destroyed) ends its contacts
// silently: no exit call, as the well-known engine does. A pair that stops touching while both colliders
// stay in the world gets its exit call, also when IgnoreCollision or a layer change separates it.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeGeometry.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btTransform;

namespace engine {

class Collider;
class RigidBody;
class ContactTracker;
class LayerTrees;

class PhysicsWorld final : public EngineModule {
public:
    // Reads the project's physics.json from the current engine's assets root when there is one (a broken
    // file is logged and the defaults stay).
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The world of that engine (the one made for it with its modules); nullptr for none. Cheaper than
    // GetModule, for callers that look it up many times a frame.
    static PhysicsWorld* Of(const Engine* engine);

    void OnPhysics(Engine&, float scaledDelta) override;
    void OnObjectDestroyed(SceneObject& obj) override;
    void OnComponentDestroyed(Component& c) override;
    void OnComponentEnabled(Component& c, bool enabled) override;

    // ---- settings ----
    // Layer matrix, gravity and query default; also puts the layer names into Layers.
    void ApplySettings(const PhysicsSettings& settings);
    Vector3 Gravity() const { return gravity; }
    void SetGravity(const Vector3& g);
    bool AutoSimulation() const { return autoSimulation; }
    void SetAutoSimulation(bool on) { autoSimulation = on; }
    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers = on; }

    // The whole frame's physics (sync, step, write-back, contact calls) for dt seconds; what OnPhysics
    // runs when AutoSimulation is on. Refused (logged) from inside a contact call.
    void Simulate(float dt);
    // Brings Bullet in line with transforms changed since the last step, without stepping.
    void SyncTransforms();

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // ---- queries (results nearest first, then in the order the colliders joined the world) ----
    void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggerInteraction q,
                       std::vector<Collider*>& out);
    int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                              uint32_t layerMask, QueryTriggerInteraction q);
    // A cast radius of 0 is a ray.
    bool Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
              float maxDistance, uint32_t layerMask, QueryTriggerInteraction q);
    void CastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction q, std::vector<RaycastHit>& out);
    int CastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                     std::span<RaycastHit> results, float maxDistance, uint32_t layerMask,
                     QueryTriggerInteraction q);

    // ---- diagnostics ----
    size_t BodyCount() const { return bodies.size(); }
    size_t ColliderCount() const { return colliders.size(); }
    // Collider pairs touching after the last step.
    size_t ContactPairCount() const;
    // Collision objects the last overlap query looked at before the exact test (its layers' only).
    size_t LastQueryCandidateCount() const { return candidates.size(); }

    // ---- used by the components ----
    void ColliderShapeChanged(Collider& c);
    void BodySettingsChanged(RigidBody& b);
    void TeleportBody(RigidBody& b, const Vector3* position, const Quaternion* rotation);
    void SetBodyVelocity(RigidBody& b, const Vector3* linear, const Vector3* angular);
    // Called before the body is put to sleep.
    void BodyFallingAsleep(RigidBody& b);
    // The collider's shape where Bullet has it now.
    ShapeGeometry SimulatedShape(const Collider& c) const;
    // Distance from p to that shape (0 inside).
    float SimulatedDistance(const Collider& c, const Vector3& p) const;

private:
    friend class ContactTracker;
    struct PairFilter;
    struct DynamicsWorld;
    struct Near {
        float distance;
        uint64_t serial;
        Collider* collider;
    };
    struct Found {
        float distance;
        uint64_t serial;
        Collider* collider;
        RaycastHit hit;
    };

    void RegisterCollider(Collider& c);
    void UnregisterCollider(Collider& c);
    void RegisterBody(RigidBody& b);
    // keep: the body is only switched off, so its Bullet body and shapes stay for when it is back.
    void UnregisterBody(RigidBody& b, bool keep);
    // Frees what a body that is out of every world still holds.
    static void ReleaseBuild(RigidBody& b);
    RigidBody* ResolveBody(const Collider& c) const;
    // The colliders in this world on the object and its active children, in GetComponentsInChildren order.
    void CollidersBelow(const SceneObject& o, std::vector<Collider*>& out) const;
    void Attach(Collider& c);
    void Detach(Collider& c);
    void RebuildBody(RigidBody& b);
    // Sets the shapes built for the body's colliders aside in the body (alive until the body has its new
    // shape); returns its compound when that cannot be kept with them.
    std::unique_ptr<btCompoundShape> KeepShapes(RigidBody& b);
    void ApplyBodySettings(RigidBody& b, bool anySolid);
    void AddBodyToWorld(RigidBody& b);
    // A body built while the world is between steps enters Bullet at the next sync: one shown and hidden
    // again before then (a piece killed by the blast that spawned it) never touches Bullet's broadphase.
    // The queries find it from the moment it is built.
    void AddBodyAtSync(RigidBody& b);
    void AddWaitingBodies();
    // The filter group the body has, or will have once it is in Bullet.
    int BodyGroup(const RigidBody& b) const;
    void RemoveBodyFromWorld(RigidBody& b);
    void CreateStaticObject(Collider& c);
    void CreateSatellite(Collider& c, RigidBody& b);
    void DestroyOwnObject(Collider& c);
    void PlaceSatellites(RigidBody& b, const btTransform& pose);
    void ColliderMoved(Collider& c);
    void TeleportToTransform(RigidBody& b);
    void RefreshFilter(btCollisionObject* o, int layer);
    void MarkLayers(RigidBody& b);
    void RecordWrittenPose(RigidBody& b);
    // The query trees after the object's pose now, and Bullet's bounds of it unless the next step renews
    // them (it is awake).
    void UpdateBounds(btCollisionObject* o);
    void StepWorld(float dt);
    void WriteBack();

    bool PairAllowed(const btCollisionObject& o0, const btCollisionObject& o1) const;
    // Bullet's filter for the parts of compound shapes, where the broadphase sees only whole bodies.
    static bool ShapePairAllowed(const btCollisionShape* s0, const btCollisionShape* s1);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    bool LayersMeet(int a, int b) const;
    static Collider* ColliderOf(const btCollisionObject& o, int childIndex);
    static RigidBody* OwnerBody(const btCollisionObject& o);
    static const Collider* SingleCollider(const btCollisionObject& o);
    int FilterGroup(int layer) const;
    int FilterMask(int layer) const;

    void GatherRay(const Vector3& from, const Vector3& to, float radius, uint32_t layerMask);
    bool Accepts(const Collider& c, uint32_t layerMask, QueryTriggerInteraction q) const;
    void CollectOverlaps(const Vector3& center, float radius, uint32_t layerMask, QueryTriggerInteraction q);
    void CollectCasts(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction q);

    static std::vector<std::pair<const Engine*, PhysicsWorld*>>& Worlds();
    const Engine* owner = nullptr;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<PairFilter> filter;
    std::unique_ptr<ContactTracker> contacts;
    std::unique_ptr<LayerTrees> queryTrees;

    std::vector<RigidBody*> bodies;
    std::vector<RigidBody*> waiting;  // built since the last sync, not in Bullet yet (see AddBodyAtSync)
    std::vector<Collider*> colliders;
    uint64_t nextSerial = 1;
    std::array<uint32_t, 32> layerMasks;
    std::set<std::pair<uint64_t, uint64_t>> ignored;  // collider instance ids, smaller first
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool autoSimulation = true;
    bool queriesHitTriggers = true;
    bool busy = false;  // inside Simulate

    // Scratch, kept to avoid allocating every step or query.
    std::vector<const btCollisionObject*> candidates;
    std::vector<Collider*> belowBody;  // colliders under a body being registered
    std::vector<Near> nearby;          // overlap results
    std::vector<Found> found;          // cast results
    struct Forced {
        RigidBody* body;
        Vector3 force;
        Vector3 torque;
    };
    std::vector<Forced> forced;
    struct Travel {
        RigidBody* body;
        Vector3 fromPos, toPos;
        Quaternion fromRot, toRot;
    };
    std::vector<Travel> travels;
};

}  // namespace engine
