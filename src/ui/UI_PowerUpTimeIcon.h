#pragma once
// One timer icon of the power-up panel: the power-up's picture and a radial fill that shrinks as the
// power-up runs out, coloured along a gradient; it bounces when the power-up is collected.
#include "engine/anim/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class UI_PowerUpTimeIcon : public engine::Component {
    ENGINE_TYPE(UI_PowerUpTimeIcon, engine::Component)
public:
    static constexpr float BOUNCE_SCALE = 1.2f;
    static constexpr float BOUNCE_SECONDS = 0.25f;

    engine::Gradient color;
    engine::Ref<engine::ui::Image> fill;
    engine::Ref<engine::ui::Image> icon;
    // The icon's rectangle; this object's when unset.
    engine::Ref<engine::ui::RectTransform> rect;

    // p: 1 when collected, 0 at expiry.
    void UpdateProgress(float p);
    // Grows to 1.2 and back to 1 after `returnDelay` seconds; a running bounce is finished first.
    void DoBounce(float returnDelay);
    engine::ui::RectTransform* Rect();

    void Reflect(engine::Reflector& r) override;
};
