/*
 * Moves an object to a target pose over several frames and then reports the win. FlyPlayer finds
 * the player's ship and hands it to Fly, which switches off the follow rig, cancels a pending
 * flight and starts the Flight routine. The flight handle is the state they share: it stays set
 * through the flight and the wait after it, so IsFlying is true for both.
 */
#include "src/game/frame/CameraController.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "src/core/DevLog.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/player/PlayerController.h"

ENGINE_REGISTER_TYPE(CameraController)

namespace {
constexpr const char* CATEGORY = "Camera";
}

void CameraController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("cam", cam);
    r.Field("followRig", followRig);
    r.Field("flyTarget", flyTarget);
    r.Field("curve", curve);
    r.Field("flyingDuration", flyingDuration);
    r.Field("endScreenDelay", endScreenDelay);
    r.Method("FlyPlayer", &CameraController::FlyPlayer);
}

void CameraController::FlyPlayer() {
    PlayerController* player = PlayerController::i.Get();
    if (!player) {
        DevLog::LogError(this, CATEGORY, "CameraController: no ship to fly");
        return;
    }
    Fly(player->GetGameObject(), player->shipTransform.Get());
}

void CameraController::Fly(engine::SceneObject& target, engine::SceneObject* model) {
    if (!flyTarget) {
        DevLog::LogError(this, CATEGORY, "CameraController: no flyTarget to fly to");
        return;
    }
    // The rig stays off after the flight, as nothing in this class enables it again.
    if (engine::FollowCamera* rig = followRig.Get()) rig->SetEnabled(false);
    // Without the stop, an earlier flight would run on to its own end and call OnWin as well.
    if (!flight.IsNull()) StopRoutine(flight);
    flight = {};
    flight = StartRoutine(Flight(engine::Ref<engine::SceneObject>(&target),
                                 engine::Ref<engine::SceneObject>(model), flyTarget, flyingDuration));
}

// Takes its references by value because the routine outlives the call that started it, and the
// objects may be destroyed between frames.
engine::Routine CameraController::Flight(engine::Ref<engine::SceneObject> target,
                                         engine::Ref<engine::SceneObject> model,
                                         engine::Ref<engine::SceneObject> end, float duration) {
    // The starting pose is read once, since blending from the current pose would compound each
    // frame. The goal is read every frame, so a moving target is followed.
    const engine::Vector3 startPosition = target->GetTransform().Position();
    const engine::Quaternion startRotation = target->GetTransform().Rotation();
    const engine::Quaternion startModel =
        model ? model->GetTransform().LocalRotation() : engine::Quat::Identity();
    // In double so that 300 frames of 1/60 s over 5 s end on the 300th frame, not one later.
    double t = 0;
    do {
        if (duration > 0)
            t += double(engine::Time::DeltaTime()) / double(duration);
        else
            t = 1;  // no flight time: straight to the target
        if (!target || !end) {
            // The ship or the target went away mid-flight: nothing left to fly.
            flight = {};
            co_return;
        }
        // The clamp stops an overshooting curve from carrying the ship past the goal. Halfway
        // through, at 2.5 of 5 seconds, t is 0.5 and the default straight curve puts the ship
        // midway.
        const float a = engine::Mathf::Clamp01(curve.Evaluate(float(t)));
        engine::Transform& ship = target->GetTransform();
        const engine::Transform& goal = end->GetTransform();
        ship.SetPositionAndRotation(glm::mix(startPosition, goal.Position(), a),
                                    engine::Quat::Lerp(startRotation, goal.Rotation(), a));
        if (model)
            model->GetTransform().SetLocalRotation(
                engine::Quat::Lerp(startModel, engine::Quat::Identity(), a));
        co_await engine::NextFrame();
    } while (t < 1);
    co_await engine::WaitForSeconds(endScreenDelay);
    // Cleared before OnWin, so that a flight started from there would keep its own handle.
    flight = {};
    if (GameplayController* gameplay = Gameplay())
        gameplay->OnWin();
    else
        DevLog::LogError(this, CATEGORY, "CameraController: no gameplay controller to hand the win to");
}
