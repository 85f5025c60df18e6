#pragma once
// The match camera's controller. During play the follow rig tracks the ship; after a won match FlyPlayer
// takes the ship away from the rig and flies it to `flyTarget`, straightening the model's banking on the
// way, then waits `endScreenDelay` and hands over to the gameplay controller's win.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "src/game/frame/GameBehaviour.h"

class CameraController : public GameBehaviour {
    ENGINE_TYPE(CameraController, GameBehaviour)
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::FollowCamera> followRig;
    // The point and orientation the ship flies to.
    engine::Ref<engine::SceneObject> flyTarget;
    // Flight progress (0..1) to blend factor. A straight line unless the scene sets one.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float flyingDuration = 5;
    float endScreenDelay = 5;

    // The win flight of the scene's ship (logged and ignored without a ship or a target).
    void FlyPlayer();
    // The same flight for any object: `model` is its tilted child whose banking straightens out (optional).
    void Fly(engine::SceneObject& target, engine::SceneObject* model);
    bool IsFlying() const { return !flight.IsNull(); }

    void Reflect(engine::Reflector& r) override;
    void OnDisable() override { flight = {}; }

private:
    engine::Routine Flight(engine::Ref<engine::SceneObject> target, engine::Ref<engine::SceneObject> model,
                           engine::Ref<engine::SceneObject> end, float duration);

    engine::RoutineHandle flight;
};
