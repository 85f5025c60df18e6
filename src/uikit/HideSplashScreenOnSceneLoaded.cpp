/*
 * If a splash exists on Awake, waits in real time, unaffected by time scale, and then deactivates
 * its object.
 */
#include "src/uikit/HideSplashScreenOnSceneLoaded.h"

#include "engine/core/SceneObject.h"
#include "src/uikit/SplashScreenFade.h"

ENGINE_REGISTER_TYPE(HideSplashScreenOnSceneLoaded)

void HideSplashScreenOnSceneLoaded::Awake() {
    if (SplashScreenFade::HasInstance()) StartRoutine(HideLater());
}

engine::Routine HideSplashScreenOnSceneLoaded::HideLater() {
    co_await engine::WaitForSecondsRealtime(HIDE_DELAY);
    // Looked up again because the splash may have gone during the wait.
    if (SplashScreenFade* splash = SplashScreenFade::Instance()) splash->GetGameObject().SetActive(false);
}
