/*
 * Plays a gradient for each text set while the object is active in the hierarchy. SetTextNoFormat
 * publishes the text first, then replaces any running Animate routine, so a new text starts the
 * colours from the beginning. Colours leave only through onColorChange.
 */
#include "src/uikit/TextColorAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/uikit/RoutineState.h"

ENGINE_REGISTER_TYPE(TextColorAnimation)

void TextColorAnimation::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("colorOverTime", colorOverTime);
    r.Field("fadeTime", fadeTime);
    r.Field("hideOnAwake", hideOnAwake);
    r.Field("hideWhenDone", hideWhenDone);
    r.Field("whenDone", whenDone);
    r.Method("HideNow", &TextColorAnimation::HideNow);
    r.Method("Restart", &TextColorAnimation::Restart);
}

void TextColorAnimation::Awake() {
    if (hideOnAwake) HideNow();
}

void TextColorAnimation::OnDisable() {
    // A parent was switched off while this object stays on: hide it, so it does not pop up with the
    // parent later.
    if (GetGameObject().ActiveSelf() && hideWhenDone) GetGameObject().SetActive(false);
    animation = {};
}

void TextColorAnimation::SetTextNoFormat(const std::string& text) {
    SetTextEvent::SetTextNoFormat(text);
    // Checked after the base call, because showOnSet may just have activated the object. Under an
    // inactive parent the text is still published but no gradient starts.
    if (!GetGameObject().ActiveInHierarchy()) return;
    StopAnimation();
    animation = StartRoutine(Animate());
}

void TextColorAnimation::HideNow() {
    StopAnimation();
    onColorChange.Invoke(engine::Color(0, 0, 0, 0));
}

void TextColorAnimation::Restart() {
    if (hideOnAwake) {
        HideNow();
        return;
    }
    StopAnimation();
    GetGameObject().SetActive(true);
}

bool TextColorAnimation::IsAnimating() const {
    return uikit::IsRoutineRunning(animation);
}

void TextColorAnimation::StopAnimation() {
    if (IsAnimating()) StopRoutine(animation);
    animation = {};
}

engine::Routine TextColorAnimation::Animate() {
    float t = 0;
    while (t < fadeTime) {
        t += engine::Time::DeltaTime();
        // Time is added before the first colour, so a fadeTime of 1 with frames of 0.25 seconds
        // shows the gradient at 0.25, 0.5, 0.75 and 1.
        onColorChange.Invoke(colorOverTime.Evaluate(engine::Mathf::InverseLerp(0, fadeTime, t)));
        co_await engine::NextFrame();
    }
    // Gives the end colour even when fadeTime is zero or negative and the loop never runs.
    onColorChange.Invoke(colorOverTime.Evaluate(1));
    whenDone.Invoke();
    // Comes last, so whenDone is raised before the object is switched off here.
    if (hideWhenDone) GetGameObject().SetActive(false);
}
