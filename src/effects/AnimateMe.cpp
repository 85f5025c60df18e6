/*
 * Forwards play and rewind requests to a clip player, which Awake looks up on the same object when
 * none is set. Hiding goes through a routine that waits for a frame before it deactivates the
 * object.
 */
#include "src/effects/AnimateMe.h"

#include "engine/core/SceneObject.h"

ENGINE_REGISTER_TYPE(AnimateMe)

void AnimateMe::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("hideOnDisable", hideOnDisable);
    r.Field("animate", animate);
    r.Method("RestartAnimation", &AnimateMe::RestartAnimation);
    r.Method("Play", &AnimateMe::Play);
    r.Method("Hide", &AnimateMe::Hide);
}

void AnimateMe::Awake() {
    if (!animate) animate = GetComponent<engine::Animation>();
}

void AnimateMe::RestartAnimation() {
    // The object is shown even when there is no clip player; only the rewind needs one.
    GetGameObject().SetActive(true);
    if (engine::Animation* a = animate.Get()) a->Rewind();
}

void AnimateMe::Play(std::string animName) {
    if (engine::Animation* a = animate.Get()) a->Play(animName);
}

void AnimateMe::OnDisable() {
    if (hideOnDisable) Hide();
}

void AnimateMe::Hide() {
    // If the object or a parent is already inactive, no routine starts and the object's own active
    // flag stays as it was.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(HideAtEndOfFrame());
}

engine::Routine AnimateMe::HideAtEndOfFrame() {
    co_await engine::NextFrame();
    GetGameObject().SetActive(false);
}
