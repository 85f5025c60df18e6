#pragma once
// The HUD's hearts: one copy of the heart template per life under the holder, live hearts in one colour
// and lost ones in another. Setting up again (a restarted match) replaces the hearts it made before.
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

class UI_Health : public engine::Component {
    ENGINE_TYPE(UI_Health, engine::Component)
public:
    static engine::Ref<UI_Health> instance;

    engine::Color enableColor = engine::Color::White();
    engine::Color disableColor{1, 1, 1, 0.25f};
    engine::TemplateRef<engine::ui::Image> heartTemplate;
    // Where the hearts go; this object when unset.
    engine::Ref<engine::SceneObject> holder;

    // Run time.
    std::vector<engine::Ref<engine::ui::Image>> hearts;
    int lives = 0;

    // One heart per life, all live.
    void SetUpHealth(int livesLeft);
    // Heart k is live when k < livesLeft.
    void ShowLivesRemaining(int livesLeft);
    int LivesShown() const { return livesShown; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override { instance = this; }

private:
    int livesShown = 0;
};
