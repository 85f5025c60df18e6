/*
 * Reveals a caption by tweening the number of visible characters from 0 to the full count, and
 * finishes that tween before destroying the object.
 */
#include "src/ui/UI_PowerUpTextFeedback.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UI_PowerUpTextFeedback)

void UI_PowerUpTextFeedback::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("duration", duration);
    r.Field("powerUpText", powerUpText);
    r.Field("myRect", myRect);
}

engine::ui::RectTransform* UI_PowerUpTextFeedback::Rect() {
    if (engine::ui::RectTransform* own = myRect.Get()) return own;
    return engine::ui::RectTransform::Of(GetGameObject());
}

void UI_PowerUpTextFeedback::ShowPowerUp(const std::string& name) {
    engine::ui::Text* text = powerUpText.Get();
    if (!text) return;
    text->SetText(name);
    // Read after SetText, since the count has to belong to the new name.
    maxVisible = text->CharacterCount();
    text->maxVisibleCharacters = 0;
    // The tween holds a Ref and tests it on each step, because the text may be destroyed while the
    // reveal runs.
    engine::Ref<engine::ui::Text> target = text;
    tweener = engine::Tweens::Value<int>(0, maxVisible, duration, [target](int shown) {
                  if (engine::ui::Text* t = target.Get()) t->maxVisibleCharacters = shown;
              }).SetLink(GetGameObject());
}

void UI_PowerUpTextFeedback::Remove() {
    // Completed first, so no reveal is pending when its object goes.
    tweener.Complete();
    engine::Destroy(&GetGameObject());
}
