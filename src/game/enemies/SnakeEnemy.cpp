#include "src/game/enemies/SnakeEnemy.h"

#include "engine/physics/Collider.h"
#include "src/game/enemies/SnakeEnemyController.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/player/Planet.h"

using engine::Vector3;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(SnakeEnemy)

void SnakeEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("coll", coll);
}

bool SnakeEnemy::CheckLanding() const {
    const SnakeEnemyController* c = controller.Get();
    return c && c->landingSequence.IsLanding;
}

void SnakeEnemy::TakeDamage(float damage, const Vector3& attackerPosition) {
    if (CheckLanding() && !EndSequence::IsRunning()) return;
    BaseMovingEnemy::TakeDamage(damage, attackerPosition);
}

void SnakeEnemy::HandleDeath() {
    if (SnakeEnemyController* c = controller.Get()) c->RemovePiece(this);
    BaseMovingEnemy::HandleDeath();
}

void SnakeEnemy::Update() {
    SnakeEnemy* front = frontPiece.Get();
    if (isHead || !front) {
        if (!CheckLanding()) BaseMovingEnemy::Update();
        return;
    }
    Follow(*front);
}

void SnakeEnemy::Follow(SnakeEnemy& front) {
    const SnakeEnemyController* c = controller.Get();
    const float spaceBetween = c ? c->spaceBetween : 2.0f;
    const float interpolation = c ? c->positionInterpolation : 0.1f;
    engine::RigidBody* rb = Body();
    if (rb) rb->SetVelocity(Vector3(0.0f));
    const Vector3 frontPos = front.Position();
    const Vector3 pos = Position();
    const Vector3 toFront = frontPos - pos;
    Vector3 place = frontPos - Vec::ClampMagnitude(toFront, spaceBetween);
    // Once landed the chain lies on the ground. Its fall leaves it standing in a line through the landing
    // point, and a segment within its distance of the one in front would otherwise stay there for good,
    // up in the sky or down inside the planet, where no shot reaches it.
    if (!CheckLanding() && Vec::SqrMagnitude(place) > 0)
        place = Planet::GetSnappedPosition(Vec::Normalized(place));
    // A fraction of the way per frame, as the chain was tuned.
    SetPosition(Vec::LerpUnclamped(pos, place, interpolation));
    if (Vec::SqrMagnitude(toFront) > 0.01f && Vec::SqrMagnitude(place) > 0)
        SetRotation(engine::Quat::LookRotation(toFront, Vec::Normalized(place)));
}
