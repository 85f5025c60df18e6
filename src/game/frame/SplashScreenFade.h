#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The splash overlay of the first scene: survives scene loads and is told to fade out when the game
// controller has finished a restart. For now fading only marks it faded; the overlay's images and the
// fade itself come with the splash screen work.
class SplashScreenFade : public engine::Component {
    ENGINE_TYPE(SplashScreenFade, engine::Component)

public:
    float fadeLength = 1;
    bool didFadeOut = false;
    bool destroyWhenDone = true;

    static SplashScreenFade* Instance();
    static bool HasInstance() { return Instance() != nullptr; }
    // The live instance's FadeOut(); nothing without one.
    static void FadeOutScreen();

    void FadeOut();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("fadeLength", fadeLength);
        r.Field("destroyWhenDone", destroyWhenDone);
    }
};
