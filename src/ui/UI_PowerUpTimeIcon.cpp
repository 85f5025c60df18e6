/*
 * Draws the remaining time as a fill amount and a gradient colour, both from the same fraction,
 * and plays a scale bounce on request.
 */
#include "src/ui/UI_PowerUpTimeIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UI_PowerUpTimeIcon)

void UI_PowerUpTimeIcon::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("color", color);
    r.Field("fill", fill);
    r.Field("icon", icon);
    r.Field("rect", rect);
}

engine::ui::RectTransform* UI_PowerUpTimeIcon::Rect() {
    if (engine::ui::RectTransform* own = rect.Get()) return own;
    return engine::ui::RectTransform::Of(GetGameObject());
}

void UI_PowerUpTimeIcon::UpdateProgress(float p) {
    engine::ui::Image* image = fill.Get();
    if (!image) return;
    image->SetFillAmount(p);
    image->color = color.Evaluate(p);
}

// Earlier scale tweens are completed before a new bounce starts, so two bounces never pull on one
// transform; the pass limit keeps that loop finite.
void UI_PowerUpTimeIcon::DoBounce(float returnDelay) {
    engine::ui::RectTransform* r = Rect();
    engine::Transform& t = r ? r->GetTransform() : GetTransform();
    // Completing a growth starts its return; that one is completed as well.
    for (int pass = 0; pass < 4 && engine::Tweens::Complete(&t) > 0; ++pass) {
    }
    // The return is chained to the end of the growth: with a returnDelay of 0.5 the bounce takes
    // 0.25 + 0.5 + 0.25 = 1 second.
    engine::Tweens::Scale(t, BOUNCE_SCALE, BOUNCE_SECONDS)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(
            [&t, returnDelay] { engine::Tweens::Scale(t, 1.0f, BOUNCE_SECONDS).SetDelay(returnDelay); });
}
