/*
 * Shows one wave number and plays the step to the next one. Init must come before MoveLeft,
 * because it records the resting position and scale that MoveLeft returns to. The new number is
 * set at the end of the move, so the old one stays visible while the bubble glides.
 */
#include "src/ui/WaveIndicatorBubble.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "src/game/enemies/Spawner.h"
#include "src/uikit/SetTextCore.h"

ENGINE_REGISTER_TYPE(WaveIndicatorBubble)

void WaveIndicatorBubble::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("levelText", levelText);
    r.Field("myRect", myRect);
    r.Field("endTweenSize", endTweenSize);
    r.Field("xMovement", xMovement);
    r.Field("normalToken", normalToken);
    r.Field("bossToken", bossToken);
}

engine::ui::RectTransform& WaveIndicatorBubble::Rect() {
    if (engine::ui::RectTransform* own = myRect.Get()) return *own;
    return engine::ui::RectTransform::Ensure(GetGameObject());
}

void WaveIndicatorBubble::SetNumber(int level) {
    number = level;
    if (SetTextCore* text = levelText.Get()) text->SetTextNoFormat(std::to_string(level));
    // Bubble numbers start at 1 but IsTurretWave is given a zero-based wave, so number 5 asks
    // about index 4.
    const bool boss = Spawner::IsTurretWave(level - 1);
    if (engine::SceneObject* token = bossToken.Get()) token->SetActive(boss);
    if (engine::SceneObject* token = normalToken.Get()) token->SetActive(!boss);
}

void WaveIndicatorBubble::Init(int level, int max) {
    engine::ui::RectTransform& rect = Rect();
    _originalPos = rect.AnchoredPosition();
    _originalSize = rect.GetTransform().LocalScale();
    SetNumber(level);
    if (level <= 0 || level > max) GetGameObject().SetActive(false);
}

void WaveIndicatorBubble::MoveLeft(int targetNumber, int max) {
    engine::ui::RectTransform& rect = Rect();
    engine::Transform& t = rect.GetTransform();
    // The tween holds a Ref and checks it on each use, since the rectangle may be gone before the
    // move ends.
    engine::Ref<engine::ui::RectTransform> target = &rect;
    engine::Tweens::AnchorPosX(
        [target] { return target ? target->AnchoredPosition() : engine::Vector2(0.0f); },
        [target](engine::Vector2 v) {
            if (engine::ui::RectTransform* r = target.Get()) r->SetAnchoredPosition(v);
        },
        _originalPos.x + xMovement, MOVE_SECONDS)
        .SetLink(GetGameObject());
    engine::Tweens::Scale(t, endTweenSize, MOVE_SECONDS).OnComplete([this, targetNumber, max] {
        // Activation comes first so that the next check can undo it: with max 10, number 10 is
        // shown and 11 is hidden. A number of 0 or less activates nothing, so a bubble hidden by
        // Init stays hidden.
        if (targetNumber > 0) GetGameObject().SetActive(true);
        if (targetNumber > max) GetGameObject().SetActive(false);
        engine::ui::RectTransform& r = Rect();
        r.SetAnchoredPosition(_originalPos);
        r.GetTransform().SetLocalScale(_originalSize);
        SetNumber(targetNumber);
    });
}
