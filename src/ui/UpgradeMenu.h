#pragma once
// The main menu's upgrade panel for the ship in view: its upgrades in slots, the selected one's title,
// description and price, and one button that buys it. For a locked ship the panel gives way to a hint to
// get the ship first. On the first visit after the first won level it runs the skins showcase and leads
// the player through the first purchase with the tutorial overlay.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "src/ui/GlowPulse.h"
#include "src/ui/IShipReadiness.h"

namespace engine::ui {
class BaseRaycaster;
class Button;
class Shadow;
class Text;
}  // namespace engine::ui
class LevelProgression;
class PlayerSkinsController;
class Upgrade;
class UpgradeController;
class UpgradeUI;

class UpgradeMenu : public engine::Component, public IShipReadiness {
    ENGINE_TYPE(UpgradeMenu, engine::Component)
public:
    static constexpr const char* CATEGORY = "Game";
    static engine::Ref<UpgradeMenu> instance;

    // The loaded assets are used where these are unset.
    engine::Ref<UpgradeController> upgradeController;
    engine::Ref<PlayerSkinsController> playerSkins;
    // Switched off while the menu starts.
    engine::Ref<engine::ui::BaseRaycaster> uiRaycaster;
    std::vector<engine::Ref<UpgradeUI>> upgradeElements;
    engine::Ref<engine::ui::Button> upgradeButton;
    engine::Ref<engine::SceneObject> disabledUpgradeButton;
    engine::Ref<engine::SceneObject> maxedUpgradeButton;
    engine::Ref<engine::ui::Text> upgradeButtonText;
    engine::Ref<engine::ui::Text> upgradeTitle;
    engine::Ref<engine::ui::Text> upgradeDescription;
    engine::Ref<engine::ui::Text> upgradeCost;
    engine::Ref<engine::ui::Text> disabledButtonUpgradeCost;
    engine::Ref<engine::ui::Button> selectButton;
    engine::Ref<engine::ui::Button> chosenButton;
    engine::Ref<engine::SceneObject> upgradePanelHolder;
    engine::Ref<engine::SceneObject> getShipToUpgradePanel;
    // The button text's look when the upgrade cannot be bought / otherwise.
    engine::Color blockedButton{0.55f, 0.55f, 0.6f, 1.0f};
    engine::Color availableButton = engine::Color::White();

    int32_t currentSkinIndex = 0;
    bool inTutorial = false;
    engine::Ref<UpgradeUI> tutorialUiTarget;
    // nameInternal of the upgrade the purchase tutorial teaches.
    std::string tutorialUpgradeName;

    void InitializeUpgrades(int32_t currentSkin);
    void UpdateSelectionButton(int32_t skinIndex);
    bool SelectedSkinCanBeUsed() const override;
    // False during the tutorial; otherwise whether two or more slots can be bought now.
    bool HaveUpgradesToPurchase() const override;
    // The upgrade button: buys the selected upgrade when it can be paid.
    void Purchase();
    // Selects the cheapest upgrade of the ship in view that can be bought now and buys it; false (nothing
    // changes) when none can be. For scripted players.
    bool BuyCheapestAffordableUpgrade();
    // Autoplay's step: once the menu has started, buys the cheapest affordable upgrade the first time it is
    // asked, and nothing more in this visit.
    void AutoplayUpgradeStep();
    // The select button: the ship in view becomes the selected skin.
    void SelectShipInView();
    void OnUpgradeSelected(UpgradeUI* slot);

    UpgradeUI* SelectedUpgrade() const;
    bool IsStarting() const { return starting; }
    const GlowPulse& Glow() const { return glow; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine StartMenu();
    void Subscribe();
    void UpdateUpgradeButton();
    bool TutorialApplies() const;
    bool ProgressLoaded() const;
    UpgradeController* Upgrades() const;
    PlayerSkinsController* Skins() const;
    LevelProgression* Levels() const;
    void SetRaycaster(bool on);

    engine::Ref<engine::ui::Shadow> shadowEffect;
    engine::Ref<LevelProgression> levelProgression;
    engine::Color highlightColor{1.0f, 0.85f, 0.3f, 0.9f};
    engine::Color hiddenHighlightColor{1.0f, 0.85f, 0.3f, 0.0f};

    engine::Ref<UpgradeUI> _selectedUpgrade;
    // The upgrade whose details are shown, so a repeated selection changes nothing.
    engine::Ref<Upgrade> shownUpgrade;
    GlowPulse glow;
    bool starting = true;
    bool autoplayBuyDone = false;
};
