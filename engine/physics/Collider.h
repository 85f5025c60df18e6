#pragma once
// The base of the physics shapes (SphereCollider, BoxCollider, CapsuleCollider). A collider takes part in
// the physics world while it is active and enabled. It joins the nearest active RigidBody on its own object
// or above it; without one it is a static collider that follows its transform (position, rotation and
// scale are read at every physics step). A trigger collider reports OnTriggerEnter/Stay/Exit and never
// pushes; a solid one collides and reports OnCollisionEnter/Stay/Exit.
//
// Designer fields change through the setters and apply at once. ClosestPoint, Bounds and Raycast use the
// collider's current transform; the world queries (Physics::OverlapSphere, ...) see transforms as of the
// last physics step or Physics::SyncTransforms().
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeGeometry.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class RigidBody;
class ContactTracker;

class Collider : public Component {
    ENGINE_TYPE(Collider, Component)
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    // Offset of the shape in the object's local space (scaled with it).
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);

    // The body this collider belongs to while it is in the world; otherwise the nearest active, enabled
    // body on its object or a parent; nullptr for a static collider.
    RigidBody* AttachedRigidbody() const;
    engine::Bounds Bounds() const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // This collider alone against the ray; a ray that starts inside it does not hit.
    bool Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape in the object's local frame with the given lossy scale applied.
    virtual ShapeGeometry LocalShape(const Vector3& scale) const = 0;
    // The shape where the transform is now.
    ShapeGeometry WorldShape() const;

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("isTrigger", isTrigger);
        r.Field("center", center);
    }

protected:
    // Subclasses call this when a shape field changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool isTrigger = false;
    Vector3 center{0.0f};

    // ---- physics world state (PhysicsWorld) ----
    PhysicsWorld* world = nullptr;
    size_t worldIndex = 0;
    uint64_t serial = 0;           // changes every time the collider joins a world
    RigidBody* body = nullptr;     // attached body while in the world
    bool inBodyShape = false;      // part of the body's own shape (else it has its own object)
    int childIndex = -1;           // index in the body's compound shape; -1 when it is the whole shape
    ShapeGeometry simLocal;        // shape relative to the Bullet object that carries it
    Vector3 offsetPosition{0.0f};  // placement in the body's frame
    Quaternion offsetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: a static collider or a trigger on a body
    uint64_t transformSig = 0;                  // transform versions along the parent chain when last synced
    uint64_t chainSig = 0;                      // the parent chain itself
    int appliedLayer = 0;
};

}  // namespace engine
