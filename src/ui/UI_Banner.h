#pragma once
// The HUD's warning banner for turrets and bosses: it opens vertically with an overshoot, stays for
// `closeDelay` seconds and closes. A new warning while one shows finishes the running one at once and
// opens again from closed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

    void ShowWarningBanner();
    int Shown() const { return shown; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;

private:
    engine::Transform& Banner();

    int shown = 0;
};
