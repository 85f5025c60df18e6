#pragma once
// A short scale punch of its object, played by the HUD's counters and captions when their value changes.
// A new punch completes the running one first, so rapid changes never leave the object scaled. With a
// canvas group to fade, the object shows at each play and fades out `holdTime` seconds after the punch (a
// caption that comes and goes).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasGroup;
}

class UI_PunchAnimation : public engine::Component {
    ENGINE_TYPE(UI_PunchAnimation, engine::Component)
public:
    // The peak scale over 1.
    float punch = 0.2f;
    // The whole punch, out and back (s).
    float duration = 0.3f;
    engine::Ref<engine::ui::CanvasGroup> fadeGroup;
    float holdTime = 1.5f;
    float fadeDuration = 0.4f;

    void Play();
    int TimesPlayed() const { return timesPlayed; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;

private:
    int timesPlayed = 0;
};
