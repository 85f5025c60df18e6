#pragma once
// One numbered bubble of the wave indicator. At the end of a wave it glides into its left neighbour's
// place (and size), then jumps back carrying the next number, so the row seems to move one step. Numbers
// of no wave (0 or less, or beyond the last) are hidden; a turret wave's number carries the boss token.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class SetTextCore;
namespace engine::ui {
class RectTransform;
}

class WaveIndicatorBubble : public engine::Component {
    ENGINE_TYPE(WaveIndicatorBubble, engine::Component)
public:
    static constexpr float MOVE_SECONDS = 0.25f;

    engine::Ref<SetTextCore> levelText;
    // The bubble's rectangle; this object's when unset.
    engine::Ref<engine::ui::RectTransform> myRect;
    float endTweenSize = 1;
    float xMovement = 0;
    engine::Ref<engine::SceneObject> normalToken;
    engine::Ref<engine::SceneObject> bossToken;

    void Init(int level, int max);
    void MoveLeft(int targetNumber, int max);
    int Number() const { return number; }

    void Reflect(engine::Reflector& r) override;

private:
    engine::ui::RectTransform& Rect();
    void SetNumber(int level);

    engine::Vector2 _originalPos{0.0f};
    engine::Vector3 _originalSize{1.0f};
    int number = 0;
};
