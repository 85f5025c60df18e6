#pragma once
// A physics body. Colliders on its object and below it (down to the next body) form its shape. A dynamic
// body is moved by the simulation and its transform follows after every step; a kinematic body is moved
// only by MovePosition/MoveRotation or its transform, pushes dynamic bodies, and is not pushed.
//
// Position/Rotation read the body's pose as of the last step (or the last SetPosition/SetRotation, which
// teleport at once). MovePosition/MoveRotation and AddForce/AddTorque take effect at the next physics step.
// Setting the transform directly also moves the body (a teleport, read at the next step). The body starts
// at rest each time it is enabled.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;
class ContactTracker;
struct BodyMotionState;

class RigidBody : public Component {
    ENGINE_TYPE(RigidBody, Component)
public:
    RigidBody();
    ~RigidBody() override;

    // ---- designer settings ----
    float Mass() const { return mass; }
    void SetMass(float m);
    // Linear and angular drag: velocity shrinks by exp(-drag * dt) per step.
    float Drag() const { return drag; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool g);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool k);
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints c);
    bool FreezeRotation() const { return HasConstraint(constraints, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);
    RigidbodyInterpolation Interpolation() const { return interpolation; }
    void SetInterpolation(RigidbodyInterpolation i) { interpolation = i; }

    // ---- state ----
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);

    // Moves the body to the pose at the next step: a kinematic body travels there during the step (it
    // pushes what is in the way), a dynamic one is placed there and keeps its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to zero at `radius` (no falloff when radius is
    // 0), applied at the point of the body's colliders nearest to the explosion. upwardsModifier moves the
    // explosion's apparent centre down by that much, lifting what it pushes.
    void AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("mass", mass);
        r.Field("drag", drag);
        r.Field("angularDrag", angularDrag);
        r.Field("useGravity", useGravity);
        r.Field("isKinematic", isKinematic);
        r.Field("interpolation", interpolation);
        r.Field("constraints", constraints);
    }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    void ApplySettings();

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // ---- physics world state (PhysicsWorld) ----
    PhysicsWorld* world = nullptr;
    size_t worldIndex = 0;
    int dynamicsIndex = -1;  // place in Bullet's list of moving bodies, -1 when not in it
    int waitingIndex = -1;   // place in the world's list of bodies that enter Bullet at the next sync
    std::unique_ptr<BodyMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
    std::vector<Collider*> colliders;  // attached colliders, in the body's shape or on their own objects
    uint64_t transformSig = 0;
    int appliedLayer = 0;
    bool hasSatellites = false;    // some trigger colliders ride on their own objects
    bool settingsPending = false;  // switched on without colliders: not built yet (see RegisterBody)
    // The shapes last built for the colliders, set aside while the body is off (or being rebuilt): taken
    // back when the same colliders return with the same geometry, so showing a pooled object again does
    // not build its shapes anew. The Bullet body, motion state and empty shape are kept for reuse too.
    struct KeptShape {
        uint64_t collider = 0;  // instance id
        ShapeGeometry built;    // in the body's frame, with the placement it had
        bool trigger = false;
        std::unique_ptr<btCollisionShape> shape;
    };
    std::vector<KeptShape> keptShapes;
    std::unique_ptr<btCompoundShape> keptCompound;  // made of keptShapes, when they formed one
    bool compoundMoved = false;                     // a child of `compound` was moved since it was built

    // Until the next step.
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool moved = false;          // a move or teleport since the last write-back
    bool movedToTarget = false;  // a kinematic body given both a position and a rotation to move to
    Vector3 movePosition{0.0f};
    Quaternion moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 pendingForce{0.0f};
    Vector3 pendingTorque{0.0f};
    Vector3 pendingImpulse{0.0f};
    Vector3 pendingTorqueImpulse{0.0f};
    Vector3 pendingVelocityChange{0.0f};
    Vector3 pendingAngularVelocityChange{0.0f};
    Vector3 pendingAngularAcceleration{0.0f};
    // Held while the body is not in a world.
    Vector3 restVelocity{0.0f};
    Vector3 restAngularVelocity{0.0f};
    Vector3 velocityAtStep{0.0f};  // for Collision::relativeVelocity
    bool activeBeforeStep = false;
    // The pose last written back, while Bullet still has it (saves converting Bullet's matrix per read).
    bool poseCached = false;
    Vector3 cachedPosition{0.0f};
    Quaternion cachedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
