#pragma once
// The short caption of a collected power-up: its name typed out letter by letter over `duration`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class UI_PowerUpTextFeedback : public engine::Component {
    ENGINE_TYPE(UI_PowerUpTextFeedback, engine::Component)
public:
    float duration = 0.4f;
    engine::Ref<engine::ui::Text> powerUpText;
    // The caption's rectangle; this object's when unset.
    engine::Ref<engine::ui::RectTransform> myRect;

    // Run time.
    int maxVisible = 0;
    engine::TweenHandle tweener;

    void ShowPowerUp(const std::string& name);
    // The reveal ends at once and the caption goes.
    void Remove();
    engine::ui::RectTransform* Rect();

    void Reflect(engine::Reflector& r) override;
};
