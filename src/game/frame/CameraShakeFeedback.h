#pragma once
// A shake of the view as one step of a feedback player ("Play", wired from its onPlay): it shakes the
// CameraShake of the main camera (on the camera's object or one of its parents) with `amount` degrees for
// `duration` seconds. Templates cannot name the scene's camera, so the camera is looked up when played;
// a scene whose camera has no CameraShake (the menus) does not shake. A weaker request while a stronger
// shake runs keeps the stronger one's amplitude and remaining time, so a light hit does not cut short
// the shake of a big explosion.
#include "engine/core/Component.h"

class CameraShake;

class CameraShakeFeedback : public engine::Component {
    ENGINE_TYPE(CameraShakeFeedback, engine::Component)
public:
    float amount = 1;       // degrees
    float duration = 0.3f;  // seconds

    void Play();
    // The shake the main camera answers to, or null.
    static CameraShake* MainCameraShake();

    void Reflect(engine::Reflector& r) override;
};
