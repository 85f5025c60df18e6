/*
 * Merges the requested shake with one already running on the main camera and starts or updates it.
 */
#include "src/game/frame/CameraShakeFeedback.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "src/game/frame/CameraShake.h"

ENGINE_REGISTER_TYPE(CameraShakeFeedback)

void CameraShakeFeedback::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("amount", amount);
    r.Field("duration", duration);
    r.Method("Play", &CameraShakeFeedback::Play);
}

CameraShake* CameraShakeFeedback::MainCameraShake() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    CameraShake* shake = camera->GetGameObject().GetComponentInParent<CameraShake>();
    // A disabled or inactive shake counts as none.
    return shake && shake->IsActiveAndEnabled() ? shake : nullptr;
}

void CameraShakeFeedback::Play() {
    if (amount <= 0 || duration <= 0) return;
    CameraShake* shake = MainCameraShake();
    if (!shake) return;
    float a = amount;
    float d = duration;
    if (shake->isRunning) {
        // The two values are raised separately: 1 degree for 0.5 seconds over a running 3 degrees
        // with 0.2 left gives 3 degrees for 0.5.
        a = std::max(a, shake->severity);
        d = std::max(d, shake->runShakeDuration);
    }
    shake->Shake(a, d);
}
