/*
 * Keeps one splash overlay reachable through a static reference. Awake makes its object outlive
 * scene loads and records it, replacing an earlier one, and Instance() hides an overlay that is
 * already being destroyed.
 */
#include "src/game/frame/SplashScreenFade.h"

#include "engine/core/Engine.h"

ENGINE_REGISTER_TYPE(SplashScreenFade)

namespace {
engine::Ref<SplashScreenFade>& CurrentInstance() {
    static engine::Ref<SplashScreenFade> instance;
    return instance;
}
}  // namespace

SplashScreenFade* SplashScreenFade::Instance() {
    SplashScreenFade* live = CurrentInstance().Get();
    return live && !live->IsDestroying() ? live : nullptr;
}

void SplashScreenFade::FadeOutScreen() {
    if (SplashScreenFade* live = Instance()) live->FadeOut();
}

void SplashScreenFade::FadeOut() {
    if (didFadeOut) return;
    didFadeOut = true;
}

void SplashScreenFade::Awake() {
    engine::DontDestroyOnLoad(&GetGameObject());
    CurrentInstance() = engine::Ref<SplashScreenFade>(this);
}

void SplashScreenFade::OnDestroy() {
    // An older overlay that dies late must not clear its successor.
    if (CurrentInstance().GetHandle() == GetHandle()) CurrentInstance().Reset();
}
