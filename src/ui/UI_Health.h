#pragma once
// The HUD's hearts. For now it keeps the number of hearts and of live ones; drawing them comes with the HUD.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Health : public engine::Component {
    ENGINE_TYPE(UI_Health, engine::Component)
public:
    static engine::Ref<UI_Health> instance;

    int lives = 0;

    // One heart per life.
    void SetUpHealth(int livesLeft) {
        lives = livesLeft;
        livesShown = livesLeft;
    }
    // Hearts below `livesLeft` are live, the rest lost.
    void ShowLivesRemaining(int livesLeft) { livesShown = livesLeft; }
    int LivesShown() const { return livesShown; }

    void Awake() override { instance = this; }

private:
    int livesShown = 0;
};
