#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

// The splash overlay of the first scene. It survives scene loads and fades out (the logo and every
// segment, over fadeLength seconds of real frame time) when the game controller has finished a restart;
// then it is destroyed, or only deactivated. It fades once.
class SplashScreenFade : public engine::Component {
    ENGINE_TYPE(SplashScreenFade, engine::Component)

public:
    float fadeLength = 1;
    bool didFadeOut = false;
    engine::Ref<engine::ui::Image> logo;
    std::vector<engine::Ref<engine::ui::Image>> splashSegments;
    bool destroyWhenDone = true;

    // The live instance, or none.
    static SplashScreenFade* Instance();
    static bool HasInstance() { return Instance() != nullptr; }
    // The live instance's FadeOut(); nothing without one.
    static void FadeOutScreen();

    // Starts the fade unless it has run. A second call during a running fade starts another.
    void FadeOut();
    bool IsFading() const;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine Fade();
    void SetAlpha(float alpha);

    engine::RoutineHandle fade;
};
