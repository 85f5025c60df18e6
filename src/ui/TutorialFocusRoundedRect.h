#pragma once
// The focus overlay with a rounded-rectangle window of `size`, shown around a followed control.
#include "src/ui/TutorialFocus.h"

class TutorialFocusRoundedRect : public TutorialFocus {
    ENGINE_TYPE(TutorialFocusRoundedRect, TutorialFocus)
public:
    engine::Vector2 size{0.0f};

    using TutorialFocus::Show;
    // Ignored while fading in; otherwise sizes the window, follows the target and fades in.
    void Show(engine::Transform* followed, engine::Vector2 windowSize);
    void SetSize(engine::Vector2 value);
    void SetSize(float width, float height) { SetSize(engine::Vector2(width, height)); }
    void SetSize(float side) { SetSize(engine::Vector2(side, side)); }
    void SetWidth(float width) { SetSize(engine::Vector2(width, size.y)); }
    void SetHeight(float height) { SetSize(engine::Vector2(size.x, height)); }
    void UpdateSize() override;
    void Reflect(engine::Reflector& r) override;
};
