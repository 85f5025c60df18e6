/*
 * Fades a single registered overlay out and then removes it. Awake registers the instance,
 * FadeOutScreen finds it through Instance, and FadeOut starts the Fade routine, which lowers the
 * alpha frame by frame. didFadeOut is set only at the end of that routine.
 */
#include "src/uikit/SplashScreenFade.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/uikit/RoutineState.h"

ENGINE_REGISTER_TYPE(SplashScreenFade)

namespace {
engine::Ref<SplashScreenFade>& CurrentInstance() {
    static engine::Ref<SplashScreenFade> instance;
    return instance;
}
}  // namespace

void SplashScreenFade::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("fadeLength", fadeLength);
    r.Field("logo", logo);
    r.Field("splashSegments", splashSegments);
    r.Field("destroyWhenDone", destroyWhenDone);
    r.Method("FadeOut", &SplashScreenFade::FadeOut);
}

SplashScreenFade* SplashScreenFade::Instance() {
    SplashScreenFade* live = CurrentInstance().Get();
    // An overlay already being destroyed is reported as none.
    return live && !live->IsDestroying() ? live : nullptr;
}

void SplashScreenFade::FadeOutScreen() {
    if (SplashScreenFade* live = Instance()) live->FadeOut();
}

void SplashScreenFade::FadeOut() {
    if (didFadeOut) return;
    fade = StartRoutine(Fade());
}

bool SplashScreenFade::IsFading() const {
    return uikit::IsRoutineRunning(fade);
}

void SplashScreenFade::Awake() {
    engine::DontDestroyOnLoad(&GetGameObject());
    CurrentInstance() = engine::Ref<SplashScreenFade>(this);
}

void SplashScreenFade::OnDestroy() {
    // Only the registered overlay clears the reference; an older one destroyed after a newer Awake
    // must not unregister its successor.
    if (CurrentInstance().GetHandle() == GetHandle()) CurrentInstance().Reset();
}

void SplashScreenFade::SetAlpha(float alpha) {
    if (engine::ui::Image* image = logo.Get()) image->color.a = alpha;
    for (const auto& segment : splashSegments)
        if (engine::ui::Image* image = segment.Get()) image->color.a = alpha;
}

engine::Routine SplashScreenFade::Fade() {
    float progress = 0;
    // Real frame time, so a paused game still fades; no length fades at the first step.
    const float speed = fadeLength > 0 ? 1.0f / fadeLength : 0.0f;
    while (true) {
        // With a fadeLength of 2 and frames of 0.1 seconds, speed is 0.5 and progress grows by
        // 0.05, so the first alpha is 0.95. The 2.0 used without a length clamps to alpha 0 and
        // also passes the exit test below.
        progress = speed > 0 ? progress + engine::Time::UnscaledDeltaTime() * speed : 2.0f;
        SetAlpha(1.0f - engine::Mathf::Clamp01(progress));
        co_await engine::NextFrame();
        // Tested after the wait, so the last alpha set in the loop stands for a frame before the
        // object goes.
        if (progress > 1) break;
    }
    SetAlpha(0);
    didFadeOut = true;
    if (destroyWhenDone) {
        CurrentInstance().Reset();
        engine::Destroy(&GetGameObject());
    } else {
        GetGameObject().SetActive(false);
    }
}
