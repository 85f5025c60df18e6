#pragma once
// The main menu: the level screen, the upgrade and skins screens beside it, and the play button. Play
// checks the selected ship (a locked ship never flies; the message says why), reminds the player once per
// visit that the wallet buys an upgrade, and then loads the current level's scene behind a short
// transition. A level that cannot be found or loaded opens the message panel and gives the button back.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class IShipReadiness;
class LevelProgression;
class PlayerSkinsController;
class UI_ErrorPanel;
class UI_LevelScreen;

class MainMenuUI : public engine::Component {
    ENGINE_TYPE(MainMenuUI, engine::Component)
public:
    static engine::Ref<MainMenuUI> instance;

    engine::Ref<UI_ErrorPanel> errorPanel;
    // The loaded level progression when not set.
    engine::Ref<LevelProgression> progression;
    engine::Ref<engine::ui::Button> startButton;
    // A full-screen cover that fades in before the level loads.
    engine::Ref<engine::ui::Image> transition;
    engine::Ref<UI_LevelScreen> levelScreen;
    engine::Ref<engine::ui::Text> playText;
    engine::Ref<engine::ui::Image> playButtonImage;
    engine::Ref<engine::ui::Image> glowImage;
    std::string greenPlaySprite;
    std::string redPlaySprite;
    std::string canPlayText = "Play";
    std::string errorPlayText = "Error";
    engine::Color playGlowColor = engine::Color::White();
    engine::Color errorGlowColor = engine::Color::White();
    std::string errorMessageTitle = "ERROR";
    std::string errorMessageBody = "You need to destroy more planets to unlock this ship";
    std::string warningMessageTitle = "WARNING";
    std::string warningMessageBody =
        "You have enough resources to upgrade your ship. Consider upgrading your ship before your next "
        "mission.";
    // Shown when the current level has no scene to load.
    std::string levelErrorMessageBody = "This level could not be loaded. Please try again later.";
    float screenTransitionDelay = 0.15f;
    // The upgrade menu, which knows the ship in view; without it the selected skin is checked from the
    // progression assets.
    engine::Ref<IShipReadiness> upgradeMenu;
    // The loaded skins controller when not set.
    engine::Ref<PlayerSkinsController> playerSkins;

    // The upgrade reminder was shown in this visit.
    bool promptWarning = false;

    void UpdatePlayButton(bool canPlay);
    // The play button's click.
    void Play();
    bool IsLoading() const { return loading; }
    // Real seconds spent in the menu, the long frame after a resume left out (for the analytics play time).
    double PlayTime() const { return playTime; }

    LevelProgression* Progression() const;
    bool SelectedSkinCanBeUsed() const;
    bool HaveUpgradesToPurchase() const;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine LoadLevel();
    void LoadFailed(const std::string& why);

    bool _skipNextUnscaledDeltaTime = false;
    bool loading = false;
    double playTime = 0;
};
