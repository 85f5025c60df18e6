#pragma once
// The HUD's warning banner for turrets and bosses: it opens vertically with an overshoot, stays for
// `closeDelay` seconds and closes. A new warning while one shows finishes the running one at once and
// opens again from closed. While it shows, `pulse` (a looping PulseEffect on a child, the text) beats;
// when it closes, or the HUD is hidden, the pulse's object is hidden and its scale put back to rest, so a
// beat cut off half-way never sticks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PulseEffect;

namespace engine::ui {
class RectTransform;
}

class UI_Banner : public engine::Component {
    ENGINE_TYPE(UI_Banner, engine::Component)
public:
    static engine::Ref<UI_Banner> instance;

    float closeDelay = 1.5f;
    // The banner that grows; this object when unset.
    engine::Ref<engine::ui::RectTransform> bannerRect;
    // Beats while the banner shows; optional. It must sit below the banner, never on it or above it.
    engine::Ref<PulseEffect> pulse;

    void ShowWarningBanner();
    int Shown() const { return shown; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform& Banner();
    void StartPulse();
    void StopPulse();

    int shown = 0;
};
