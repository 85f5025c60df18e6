#include "src/game/player/ShipPilot.h"

#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "src/game/player/PlayerController.h"

ENGINE_REGISTER_TYPE_ORDER(ShipPilot, -100)

using engine::Vector2;
using engine::Vector3;
namespace Vec = engine::Vec;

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
    Vector2 steer = heading;
    // Away from the nearest enemy in reach. The ship moves along its body's axes with the stick negated,
    // so a world direction w is the stick -(local w.x, local w.z).
    if (engine::PhysicsWorld* physics = engine::Physics::World()) {
        if (nearby.size() < 32) nearby.assign(32, nullptr);
        const Vector3 shipPos = steered->GetTransform().Position();
        const int count =
            physics->OverlapSphereNonAlloc(shipPos, avoidDistance, std::span<engine::Collider*>(nearby),
                                           enemyLayer, engine::QueryTriggerInteraction::Collide);
        if (count > 0) {
            const Vector3 away = shipPos - nearby[0]->GetTransform().Position();
            const Vector3 local = steered->GetTransform().InverseTransformDirection(away);
            const Vector2 stick = Vec::Normalized(Vector2(-local.x, -local.z));
            if (Vec::SqrMagnitude(stick) > 0) steer = stick;
        }
    }
    SetDirection(steer * deflection);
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
