#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Placed in scenes that do not restart a match: hides a splash still showing (no fade) one second after
// the scene was loaded.
class HideSplashScreenOnSceneLoaded : public engine::Component {
    ENGINE_TYPE(HideSplashScreenOnSceneLoaded, engine::Component)

public:
    static constexpr float HIDE_DELAY = 1.0f;

    void Awake() override;

private:
    engine::Routine HideLater();
};
