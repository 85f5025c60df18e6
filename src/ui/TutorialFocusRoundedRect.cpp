/*
 * Sizes the overlay's rectangle to `size` and adds a Show that sizes, places and fades in with one
 * call.
 */
#include "src/ui/TutorialFocusRoundedRect.h"

#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(TutorialFocusRoundedRect)

void TutorialFocusRoundedRect::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("size", size);
    r.Method("SetWidth", &TutorialFocusRoundedRect::SetWidth);
    r.Method("SetHeight", &TutorialFocusRoundedRect::SetHeight);
}

void TutorialFocusRoundedRect::Show(engine::Transform* followed, engine::Vector2 windowSize) {
    // Checked first, so a call during the fade-in changes neither the size nor the target.
    if (currentState == FocusState::FadeIn) return;
    SetSize(windowSize);
    GetGameObject().SetActive(true);
    ApplyOpacity();
    SetBlocking(true);
    // Done before onShow fires, so its listeners find the window already sized and in place.
    SetPosition(followed);
    currentState = FocusState::FadeIn;
    onShow.Invoke();
}

void TutorialFocusRoundedRect::SetSize(engine::Vector2 value) {
    size = value;
    UpdateSize();
}

void TutorialFocusRoundedRect::UpdateSize() {
    if (engine::ui::RectTransform* rect = Rect()) rect->SetSizeDelta(size);
}
