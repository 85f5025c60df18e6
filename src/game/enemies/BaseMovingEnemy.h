#pragma once
// An enemy that moves over the planet's surface on a physics body: it stands still, chases or flees the
// ship, wanders, keeps a random heading, follows a direction set from outside, or circles a centre
// object (`MovementType`). A hit pushes it away from the attacker and keeps it standing still for
// `knockBackDuration`; a further hit restarts that period.
//
// Position and rotation are the body's; writes are physics moves that take effect at the next step.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "src/game/enemies/BaseEnemy.h"
#include "src/game/enemies/MovementType.h"
#include "src/util/MinMaxFloat.h"

class BaseMovingEnemy : public BaseEnemy {
    ENGINE_TYPE(BaseMovingEnemy, BaseEnemy)
public:
    // The body that carries the enemy; the one on its object when not set.
    engine::Ref<engine::RigidBody> body;
    bool noKnockback = false;
    MovementType movementType = MovementType::Idle;
    MinMaxFloat randomChangeInterval{2, 3};
    float maxRandomRotationAmount = 360;
    // World units per second; drawn anew each time a move direction is set.
    MinMaxFloat movementSpeed;
    // Degrees per second; for Orbit the angular step factor about the centre.
    float rotationSpeed = 180;
    float knockBackDuration = 0.2f;
    // The object an Orbit enemy circles.
    engine::Ref<engine::SceneObject> centerOrbit;

    engine::Vector3 Position() override;
    void SetPosition(const engine::Vector3& position) override;
    engine::Quaternion Rotation() override;
    void SetRotation(const engine::Quaternion& rotation) override;

    // Once in the object's life: records the template's movement type.
    void Init();
    // Velocity in the enemy's own axes (x sideways, z forward) times a fresh speed draw.
    void SetLocalMoveAmount(const engine::Vector3& localDir);

    // Push-back (unless noKnockback, and also when already dead), then the base hit.
    void TakeDamage(float damage, const engine::Vector3& attackerPosition) override;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    // The carrying body (the one on the enemy's object when `body` is not set); none without one.
    engine::RigidBody* Body();
    MovementType InitialMovement() const { return initialMovement; }
    const engine::Vector3& MoveAmount() const { return moveAmount; }
    float KnockBackTime() const { return knockBackTime; }
    // What is left of the current Random turn, in degrees (negative: the draw gave no turn).
    float RotationLeft() const { return rotationLeft; }

protected:
    // Body set-up, movement by type, then the base start step (health).
    void MovingStart();
    // `worldDir` in the enemy's local axes with the local y dropped.
    void SetWorldMoveDirection(const engine::Vector3& worldDir);
    void SetRandomMoveDirection();
    // True once the knock-back period is over; while it is not, the enemy is made to stand still first.
    bool IsKnockedBack();
    // Whether a hit pushes the enemy back (off with `noKnockback`; kinds that hold their place add theirs).
    virtual bool TakesKnockBack() const { return !noKnockback; }
    // Clears the body's velocity and puts the enemy back on the surface, upright.
    void StandStill();

    MovementType initialMovement = MovementType::Idle;

private:
    // A point drawn uniformly inside the unit circle, as (x, 0, y).
    static engine::Vector3 GetRandomFlat();
    void MoveForward();
    void StartKnockBackTimer();
    bool IsOrbitType() const { return movementType == MovementType::Orbit; }
    void TurnTowards(const engine::Vector3& direction);
    void MoveRandom();
    void MoveOrbit();
    // Sets the rotation on the transform and the body at once, so the moves of the same frame see it.
    void ApplyRotation(const engine::Quaternion& rotation);
    // A turn that the move right after it hands to the body with the step (no teleport of its own).
    void TurnBeforeMove(const engine::Quaternion& rotation);

    engine::Vector3 moveAmount{0.0f};
    engine::Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float rotationLeft = 0;
    float rotationDirection = 0;
    float randomChangeTimer = 0;
    float knockBackTime = 0;
    bool _alreadyInit = false;
    engine::Vector3 oldForward{0.0f};
    engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasTurn = false;
};
