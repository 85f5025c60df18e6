/*
 * Moves an enemy over a planet centred on the world origin. MovingStart prepares the body and the
 * first move amount for the movement type, and Update then turns and moves accordingly unless a
 * recent hit still holds the enemy. A turn is not applied directly: TurnBeforeMove stores it,
 * Rotation reports it, and MoveForward uses it up in the same frame. Orbiting bypasses this and
 * writes transform and body itself.
 */
#include "src/game/enemies/BaseMovingEnemy.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"

using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(BaseMovingEnemy)

void BaseMovingEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("body", body);
    r.Field("noKnockback", noKnockback);
    r.Field("movementType", movementType);
    r.Field("randomChangeInterval", randomChangeInterval);
    r.Field("maxRandomRotationAmount", maxRandomRotationAmount);
    r.Field("movementSpeed", movementSpeed);
    r.Field("rotationSpeed", rotationSpeed);
    r.Field("knockBackDuration", knockBackDuration);
    r.Field("centerOrbit", centerOrbit);
}

engine::RigidBody* BaseMovingEnemy::Body() {
    // Looked up on first use and then kept, so the scene need not assign it.
    if (!body) body = GetComponent<engine::RigidBody>();
    return body.Get();
}

Vector3 BaseMovingEnemy::Position() {
    // The body is preferred because MovingStart turns interpolation on, and the transform may then
    // show a pose between two physics steps.
    engine::RigidBody* rb = Body();
    return rb ? rb->Position() : GetTransform().Position();
}

void BaseMovingEnemy::SetPosition(const Vector3& position) {
    if (engine::RigidBody* rb = Body())
        rb->MovePosition(position);
    else
        GetTransform().SetPosition(position);
}

Quaternion BaseMovingEnemy::Rotation() {
    // While a turn is pending, it is the rotation the coming move has to start from; the body does
    // not have it yet.
    if (hasTurn) return turn;
    engine::RigidBody* rb = Body();
    return rb ? rb->Rotation() : GetTransform().Rotation();
}

void BaseMovingEnemy::SetRotation(const Quaternion& rotation) {
    if (engine::RigidBody* rb = Body())
        rb->MoveRotation(rotation);
    else
        GetTransform().SetRotation(rotation);
}

void BaseMovingEnemy::ApplyRotation(const Quaternion& rotation) {
    // Written to both at once, unlike SetRotation, which leaves the turn to the body's next
    // physics step.
    GetTransform().SetRotation(rotation);
    if (engine::RigidBody* rb = Body()) rb->SetRotation(rotation);
}

void BaseMovingEnemy::TurnBeforeMove(const Quaternion& rotation) {
    // The move that follows in this frame carries the turn to the body; without a body it is set at once.
    if (!Body()) {
        GetTransform().SetRotation(rotation);
        return;
    }
    turn = rotation;
    hasTurn = true;
}

void BaseMovingEnemy::Init() {
    // Keeps the configured type from the first call, since movementType itself can change to
    // Fleeing later on.
    if (_alreadyInit) return;
    _alreadyInit = true;
    initialMovement = movementType;
}

void BaseMovingEnemy::SetLocalMoveAmount(const Vector3& localDir) {
    // The speed is drawn once per call and stays in moveAmount, in local units per second, until
    // the next call.
    moveAmount = localDir * movementSpeed.GetRandom();
}

void BaseMovingEnemy::SetWorldMoveDirection(const Vector3& worldDir) {
    Vector3 local = GetTransform().InverseTransformDirection(worldDir);
    // Dropping the height keeps the move along the ground, and the rest is not stretched back to
    // full length: a local direction of (0.6, 0.8, 0) becomes (0.6, 0, 0) and moves at 60 percent
    // of the drawn speed.
    local.y = 0;
    SetLocalMoveAmount(local);
}

Vector3 BaseMovingEnemy::GetRandomFlat() {
    // The point lies anywhere inside the circle, so the length varies between 0 and 1 and scales
    // the speed when used as a move direction.
    const engine::Vector2 c = engine::Random::InsideUnitCircle();
    return Vector3(c.x, 0.0f, c.y);
}

void BaseMovingEnemy::SetRandomMoveDirection() {
    SetLocalMoveAmount(GetRandomFlat());
}

void BaseMovingEnemy::Start() {
    MovingStart();
}

void BaseMovingEnemy::MovingStart() {
    if (engine::RigidBody* rb = Body()) {
        // Planet supplies the pull and this class sets the rotation, so the engine's own gravity
        // and spin would work against them.
        rb->SetUseGravity(false);
        rb->SetFreezeRotation(true);
        rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    }
    switch (movementType) {
        case MovementType::Idle:
            moveAmount = Vector3(0.0f);
            break;
        case MovementType::RandomKeep: {
            const Quaternion r = GetTransform().Rotation();
            // The random heading is turned into the enemy's facing once; after that, straight
            // ahead in local space keeps the course.
            ApplyRotation(Quat::FromToRotation(GetTransform().Forward(), GetRandomFlat()) * r);
            SetLocalMoveAmount(Vec::Forward());
            break;
        }
        case MovementType::Chasing:
        case MovementType::Fleeing:
        case MovementType::Random:
            SetLocalMoveAmount(Vec::Forward());
            break;
        // The move amount set beforehand by the caller is left alone.
        case MovementType::ManualDirection:
            break;
        case MovementType::Orbit:
            if (engine::SceneObject* center = centerOrbit.Get()) {
                // Despite its name, this holds the centre's last known position, which MoveOrbit
                // compares with the current one.
                oldForward = center->GetTransform().Position();
            } else {
                // Nothing to circle: run from the ship instead.
                movementType = MovementType::Fleeing;
                SetLocalMoveAmount(Vec::Forward());
            }
            break;
    }
    BaseEnemy::Start();
}

bool BaseMovingEnemy::IsKnockedBack() {
    // True means the hold is over and the enemy may move. A hit at 10.0 with a duration of 0.2
    // gives false up to and including 10.2, and the enemy is held on the surface meanwhile.
    if (Now() > knockBackTime) return true;
    StandStill();
    return false;
}

void BaseMovingEnemy::StandStill() {
    if (engine::RigidBody* rb = Body()) rb->SetVelocity(Vector3(0.0f));
    Planet::Attract(*this, true);
}

void BaseMovingEnemy::MoveForward() {
    // Velocity left over from contacts is dropped, so the step below is the only movement.
    if (engine::RigidBody* rb = Body()) rb->SetVelocity(Vector3(0.0f));
    Planet::MoveOnPlanetLocal(*this, moveAmount * engine::Time::DeltaTime(), true);
    // The move has used the turn. If it stayed set, Rotation would go on returning it instead of
    // the body's rotation.
    hasTurn = false;
}

void BaseMovingEnemy::StartKnockBackTimer() {
    knockBackTime = Now() + knockBackDuration;
}

void BaseMovingEnemy::TakeDamage(float damage, const Vector3& attackerPosition) {
    // Subclasses can refuse the push through TakesKnockBack; the damage below is dealt either way.
    if (TakesKnockBack()) {
        const Vector3 up = GetTransform().Up();
        // A hit straight from above (or from the enemy's own position) has no sideways direction: the
        // safe normalise gives zero there, so there is no push instead of a NaN one.
        const Vector3 away = Vec::Normalized(Position() - attackerPosition);
        const Vector3 push = Vec::Normalized(Vec::ProjectOnPlane(away, up));
        const PlayerController* player = PlayerController::i.Get();
        // Without a body or a ship there is no push, but the hold timer still starts.
        if (engine::RigidBody* rb = Body(); rb && player)
            rb->AddForce(push * player->knockBack, engine::ForceMode::Impulse);
        StartKnockBackTimer();
    }
    // Comes last because it can kill the enemy and remove it or return it to a pool.
    BaseEnemy::TakeDamage(damage, attackerPosition);
}

void BaseMovingEnemy::Update() {
    if (!IsKnockedBack()) return;
    const Vector3 toPlayer = PlayerController::Pos() - Position();
    switch (movementType) {
        case MovementType::Idle:
            StandStill();
            break;
        case MovementType::Chasing:
            TurnTowards(toPlayer);
            MoveForward();
            break;
        case MovementType::Fleeing:
            TurnTowards(-toPlayer);
            MoveForward();
            break;
        case MovementType::Random:
            MoveRandom();
            break;
        case MovementType::Orbit:
            MoveOrbit();
            break;
        case MovementType::RandomKeep:
        case MovementType::ManualDirection:
            MoveForward();
            break;
    }
}

void BaseMovingEnemy::TurnTowards(const Vector3& direction) {
    engine::Transform& t = GetTransform();
    // Flattened against the enemy's up, so it turns on the ground and does not tilt towards a
    // target beyond the planet's curve.
    const Vector3 flat = Vec::ProjectOnPlane(direction, t.Up());
    const Quaternion current = t.Rotation();
    targetRotation = Quat::FromToRotation(t.Forward(), flat) * current;
    // The turn per frame is capped: a rotationSpeed of 90 and a frame of 0.02 s allow at most 1.8.
    TurnBeforeMove(Quat::RotateTowards(current, targetRotation, rotationSpeed * engine::Time::DeltaTime()));
}

void BaseMovingEnemy::MoveRandom() {
    if (rotationLeft > 0) {
        const float a = rotationDirection * rotationSpeed * engine::Time::DeltaTime();
        rotationLeft -= a;
        const Quaternion r = GetTransform().Rotation();
        // Multiplied on the right, so the angle is applied around the enemy's own up axis and not
        // the world's.
        TurnBeforeMove(r * Quat::AngleAxis(a, Vec::Up()));
    }
    MoveForward();
    const float now = Now();
    if (now > randomChangeTimer) {
        const float draw = engine::Random::Range(-1.0f, 1.0f);
        // One draw sets both the angle and the rate. With a maximum of 90, a rotationSpeed of 60
        // and a draw of 0.5, the enemy turns about 45 at 30 per second, which takes 1.5 s.
        rotationLeft = draw * maxRandomRotationAmount;
        rotationDirection = draw;
        // The interval is drawn anew each time, so enemies do not change course in step.
        randomChangeTimer = now + randomChangeInterval.GetRandom();
    }
}

void BaseMovingEnemy::MoveOrbit() {
    engine::SceneObject* center = centerOrbit.Get();
    if (!center) {
        // The centre is gone (its boss died): run instead of failing, at the enemy's own speed.
        movementType = MovementType::Fleeing;
        SetLocalMoveAmount(Vec::Forward());
        return;
    }
    const Vector3 centerPos = center->GetTransform().Position();
    // The rotation about the world origin that took the centre from its last position to this one;
    // it carries the enemy along as the centre travels over the planet. A centre that has not
    // moved gives no rotation.
    const Quaternion follow = Quat::FromToRotation(oldForward, centerPos);
    Vector3 p = Planet::RotatePointAroundPivot(Position(), Vector3(0.0f), Quat::EulerAngles(follow));
    // The second step circles the moved centre around the enemy's up axis, by rotationSpeed per
    // second.
    p = Planet::RotatePointAroundPivot(p, centerPos,
                                       GetTransform().Up() * rotationSpeed * engine::Time::DeltaTime());
    engine::Transform& t = GetTransform();
    // The transform is placed first and corrected by Attract; only the finished pose is copied to
    // the body.
    t.SetPosition(p);
    Planet::Attract(t, true);
    if (engine::RigidBody* rb = Body()) {
        rb->SetPosition(t.Position());
        rb->SetRotation(t.Rotation());
    }
    // Updated after use; otherwise the next frame would apply this frame's travel again.
    oldForward = centerPos;
}
