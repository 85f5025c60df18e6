#pragma once
// The end screen of a match: the win or loss banner, the score, the best score (kept in the preference
// store under "Score"), the coins gained and, after a loss, the wave reached. The banner shows after
// `openDelay` and the continue button `delayBeforeEndButton` later; the match flow waits on IsActive until
// the button is pressed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/uikit/SetTextCore.h"

class UI_EndScreen : public engine::Component {
    ENGINE_TYPE(UI_EndScreen, engine::Component)
public:
    static constexpr const char* ScoreSaveKey = "Score";

    // What is shown while open (hidden until Open; nothing when unset).
    engine::Ref<engine::SceneObject> screen;
    engine::Ref<engine::SceneObject> winObject;
    engine::Ref<engine::SceneObject> loseObject;
    engine::Ref<SetTextCore> scoreText;
    engine::Ref<SetTextCore> highScoreText;
    engine::Ref<SetTextCore> coinsGainedText;
    engine::Ref<SetTextCore> waveReachedText;
    engine::Ref<engine::ui::Button> continueButton;
    float openDelay = 0.2f;
    float delayBeforeEndButton = 1;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<engine::ui::RectTransform> scoreBox;
    float margins = 20;
    float textHeight = 100;
    std::string winText = "To Base";
    std::string loseText = "Back To Main Menu";

    void Open(bool isWin);
    // The continue button: the screen closes and the flow goes on.
    void Continue();

    bool IsActive() const { return active; }
    bool WasWin() const { return wasWin; }
    int TimesOpened() const { return timesOpened; }
    // The continue button can be pressed (shown on an open screen).
    bool CanContinue() const;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;

private:
    engine::Routine Reveal(bool isWin);
    static void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on);

    bool active = false;
    bool wasWin = false;
    int timesOpened = 0;
};
