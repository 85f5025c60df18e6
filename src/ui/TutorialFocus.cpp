/*
 * Drives the overlay as a small state machine: the show and hide calls set the state, and Update
 * moves fadeCurrent between 0 and 1 until it settles in Visible or Hidden. One fade value serves
 * both directions, so a fade turned round half-way goes on from where it is, without a jump.
 * onShow and onHide fire when a fade is asked for, onShown and onHidden when it ends.
 */
#include "src/ui/TutorialFocus.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(TutorialFocus)

void TutorialFocus::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("listImages", listImages);
    r.Field("listBlocks", listBlocks);
    r.Field("rectTransform", rectTransform);
    r.Field("maxOpacity", maxOpacity);
    r.Field("fadeInDuration", fadeInDuration);
    r.Field("fadeOutDuration", fadeOutDuration);
    r.Field("onShow", onShow);
    r.Field("onShown", onShown);
    r.Field("onHide", onHide);
    r.Field("onHidden", onHidden);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    r.Method("Show", static_cast<void (TutorialFocus::*)()>(&TutorialFocus::Show));
    r.Method("Hide", &TutorialFocus::Hide);
}

engine::ui::RectTransform* TutorialFocus::Rect() const {
    if (engine::ui::RectTransform* rect = rectTransform.Get()) return rect;
    return GetComponent<engine::ui::RectTransform>();
}

void TutorialFocus::Awake() {
    ApplyOpacity();
}

void TutorialFocus::BeginFadeIn() {
    // A finished fade-out switches the object off, and the fade needs it on again for Update to
    // run.
    GetGameObject().SetActive(true);
    ApplyOpacity();
    SetBlocking(true);
    currentState = FocusState::FadeIn;
    onShow.Invoke();
}

void TutorialFocus::Show() {
    // From Visible this starts over: onShow fires again, and the next Update completes the fade at
    // once and fires onShown.
    if (currentState == FocusState::FadeIn) return;
    BeginFadeIn();
}

void TutorialFocus::Show(engine::Vector3 position) {
    // Checked before the move, so a call during the fade-in leaves the window where it is.
    if (currentState == FocusState::FadeIn) return;
    SetPosition(position);
    BeginFadeIn();
}

void TutorialFocus::SetPosition(engine::Transform* followed) {
    // A null transform ends the following and leaves the window in place.
    target = followed ? &followed->GetGameObject() : nullptr;
    FollowTarget();
}

void TutorialFocus::SetPosition(engine::Vector3 position) {
    target = nullptr;
    GetTransform().SetPosition(position);
}

void TutorialFocus::SetTarget(engine::Transform* followed) {
    target = followed ? &followed->GetGameObject() : nullptr;
}

void TutorialFocus::Hide() {
    if (currentState == FocusState::FadeOut) return;
    // Input stays blocked during the fade-out; Update lifts the block when it ends.
    currentState = FocusState::FadeOut;
    onHide.Invoke();
}

void TutorialFocus::ShowImmediately(FocusEvents fireOnShown) {
    GetGameObject().SetActive(true);
    SetBlocking(true);
    currentState = FocusState::Visible;
    fadeCurrent = 1;
    ApplyOpacity();
    if (fireOnShown == FocusEvents::Fire) onShown.Invoke();
}

void TutorialFocus::HideImmediately(FocusEvents fireOnHidden) {
    currentState = FocusState::Hidden;
    fadeCurrent = 0;
    ApplyOpacity();
    GetGameObject().SetActive(false);
    SetBlocking(false);
    if (fireOnHidden == FocusEvents::Fire) onHidden.Invoke();
}

void TutorialFocus::Update() {
    const float dt = engine::Time::DeltaTime();
    if (currentState == FocusState::FadeIn) {
        // Each step is a share of the whole fade: a frame of 0.05 s out of 0.25 s adds 0.2, so
        // about five such frames fill it. A duration of 0 or less finishes in one frame and avoids
        // the division.
        fadeCurrent += fadeInDuration > 0 ? dt / fadeInDuration : 1.0f;
        if (fadeCurrent >= 1) {
            currentState = FocusState::Visible;
            fadeCurrent = 1;
            onShown.Invoke();
        }
    } else if (currentState == FocusState::FadeOut) {
        fadeCurrent -= fadeOutDuration > 0 ? dt / fadeOutDuration : 1.0f;
        if (fadeCurrent <= 0) {
            SetBlocking(false);
            currentState = FocusState::Hidden;
            fadeCurrent = 0;
            onHidden.Invoke();
            // The last chance to write the zero opacity, since the early return skips the call at
            // the end.
            ApplyOpacity();
            GetGameObject().SetActive(false);
            return;
        }
    }
    if (IsFollowing()) FollowTarget();
    ApplyOpacity();
}

void TutorialFocus::FollowTarget() {
    if (engine::SceneObject* t = target.Get()) GetTransform().SetPosition(t->GetTransform().Position());
}

void TutorialFocus::ApplyOpacity() {
    // With maxOpacity at 0.2, a fade half done gives an alpha of 0.1.
    const float alpha = maxOpacity * std::clamp(fadeCurrent, 0.0f, 1.0f);
    for (const auto& image : listImages)
        if (engine::ui::Image* img = image.Get()) img->color.a = alpha;
}

void TutorialFocus::SetBlocking(bool on) {
    for (const auto& image : listBlocks)
        if (engine::ui::Image* img = image.Get()) img->raycastTarget = on;
}
