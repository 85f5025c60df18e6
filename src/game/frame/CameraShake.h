#pragma once
// Designer-triggered wobble of a transform's local rotation (usually the camera or its rig). One shake runs
// at a time: a new request while it runs prolongs and re-amplifies it instead of restarting it, so the
// rotation it returns to is the one from before the first request.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/platform/Random.h"
#include "src/util/MutatingFloat.h"

struct ShakeData {
    std::string name;
    float shakeSpeed = 0;        // radians per second of the wobble phase
    float shakeAmount = 0;       // initial amplitude, degrees
    float shakeDuration = 0;     // seconds
    bool smooth = false;         // turn towards the wobble instead of jumping to it
    float smoothAngleDelta = 0;  // degrees per second when smooth
    MutatingFloat wobbleX;
    MutatingFloat wobbleY;

    // Whether `other` is the same preset (its settings, not the drift state of its wobble factors).
    bool SamePreset(const ShakeData& other) const;

    void Reflect(engine::Reflector& r) {
        r.Field("name", name);
        r.Field("shakeSpeed", shakeSpeed);
        r.Field("shakeAmount", shakeAmount);
        r.Field("shakeDuration", shakeDuration);
        r.Field("smooth", smooth);
        r.Field("smoothAngleDelta", smoothAngleDelta);
        r.Field("wobbleX", wobbleX);
        r.Field("wobbleY", wobbleY);
    }
};

class CameraShake : public engine::Component {
    ENGINE_TYPE(CameraShake, engine::Component)
public:
    ShakeData defaultShake;
    // The shaken object; its own object when not set.
    engine::Ref<engine::SceneObject> transform;

    // Run-time state.
    ShakeData data;
    float severity = 0;
    float runShakeDuration = 0;
    bool isRunning = false;
    engine::Quaternion orig{1, 0, 0, 0};

    void Shake();
    void Shake(float amount, float duration);
    void Shake(const ShakeData& shakeData);
    void StopShake();

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("defaultShake", defaultShake);
        r.Field("transform", transform);
        r.Method("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake));
        r.Method("StopShake", &CameraShake::StopShake);
    }
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine ShakeRoutine();
    engine::Transform* Target() const;

    engine::RoutineHandle routine;
    // The wobble's own draws: a shake is looks only and must not shift the game's seeded random draws.
    engine::RandomGenerator wobbleRandom;
};
