/*
 * Builds the row of hearts on set-up and afterwards only recolours it. SetUpHealth clears the old
 * hearts, makes the new ones and leaves their colours to ShowLivesRemaining.
 */
#include "src/ui/UI_Health.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_TYPE(UI_Health)

engine::Ref<UI_Health> UI_Health::instance;

void UI_Health::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("enableColor", enableColor);
    r.Field("disableColor", disableColor);
    r.Field("heartTemplate", heartTemplate);
    r.Field("holder", holder);
}

void UI_Health::SetUpHealth(int livesLeft) {
    for (engine::Ref<engine::ui::Image>& heart : hearts)
        if (engine::ui::Image* image = heart.Get()) engine::Destroy(&image->GetGameObject());
    hearts.clear();
    lives = livesLeft;
    engine::SceneObject* parent = holder.Get() ? holder.Get() : &GetGameObject();
    if (heartTemplate.IsSet()) {
        for (int k = 0; k < livesLeft; ++k) {
            engine::ui::Image* heart = heartTemplate.Instantiate(&parent->GetTransform());
            // When a copy cannot be made the row stays short, and the hearts made so far are still
            // coloured.
            if (!heart) break;
            heart->GetGameObject().SetActive(true);  // a template kept in the scene is inactive
            hearts.emplace_back(heart);
        }
    }
    ShowLivesRemaining(livesLeft);
}

void UI_Health::ShowLivesRemaining(int livesLeft) {
    livesShown = livesLeft;
    // With three hearts and livesLeft 1, heart 0 gets enableColor and hearts 1 and 2 get
    // disableColor. A count above the row lights them all, and 0 or less lights none.
    for (size_t k = 0; k < hearts.size(); ++k)
        if (engine::ui::Image* heart = hearts[k].Get())
            heart->color = int(k) < livesLeft ? enableColor : disableColor;
}
