/*
 * Awake hides the object directly, while Hide starts a coroutine that resumes after NextFrame, so
 * code running right after the call still finds the object active.
 */
#include "src/effects/HideMe.h"

#include "engine/core/SceneObject.h"

ENGINE_REGISTER_TYPE(HideMe)

void HideMe::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onAwake", onAwake);
    r.Method("Hide", &HideMe::Hide);
}

void HideMe::Awake() {
    if (onAwake) GetGameObject().SetActive(false);
}

void HideMe::Hide() {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(HideAtEndOfFrame());
}

engine::Routine HideMe::HideAtEndOfFrame() {
    co_await engine::NextFrame();
    GetGameObject().SetActive(false);
}
