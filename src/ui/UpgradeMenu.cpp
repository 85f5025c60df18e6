/*
 * Fills the upgrade slots for one ship, keeps one of them selected, and turns presses on the slots
 * and the buy button into purchases. StartMenu runs first over several frames: it waits for the
 * saved progress, subscribes to the buttons, fills the slots and, if due, begins the tutorial.
 * After that a slot's event leads to OnUpgradeSelected and the buy button to Purchase; both call
 * UpdateUpgradeButton, which derives the button's state from _selectedUpgrade. The slots hold the
 * upgrades, so the menu asks the selected slot for its upgrade each time.
 */
#include "src/ui/UpgradeMenu.h"

#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "src/core/DevLog.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/Upgrade.h"
#include "src/game/progression/UpgradeController.h"
#include "src/ui/MenuAutoplay.h"
#include "src/ui/UI_PlayerSkins.h"
#include "src/ui/UI_Tutorials.h"
#include "src/ui/UpgradeUI.h"

ENGINE_REGISTER_TYPE(UpgradeMenu)

engine::Ref<UpgradeMenu> UpgradeMenu::instance;

namespace {

engine::Vector2 SizeOf(engine::Component& c) {
    if (auto* rect = c.GetComponent<engine::ui::RectTransform>()) return rect->Size();
    return engine::Vector2(0.0f);
}

}  // namespace

void UpgradeMenu::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("upgradeController", upgradeController);
    r.Field("playerSkins", playerSkins);
    r.Field("levelProgression", levelProgression);
    r.Field("uiRaycaster", uiRaycaster);
    r.Field("upgradeElements", upgradeElements);
    r.Field("upgradeButton", upgradeButton);
    r.Field("disabledUpgradeButton", disabledUpgradeButton);
    r.Field("maxedUpgradeButton", maxedUpgradeButton);
    r.Field("upgradeButtonText", upgradeButtonText);
    r.Field("upgradeTitle", upgradeTitle);
    r.Field("upgradeDescription", upgradeDescription);
    r.Field("upgradeCost", upgradeCost);
    r.Field("disabledButtonUpgradeCost", disabledButtonUpgradeCost);
    r.Field("selectButton", selectButton);
    r.Field("chosenButton", chosenButton);
    r.Field("upgradePanelHolder", upgradePanelHolder);
    r.Field("getShipToUpgradePanel", getShipToUpgradePanel);
    r.Field("shadowEffect", shadowEffect);
    r.Field("blockedButton", blockedButton);
    r.Field("availableButton", availableButton);
    r.Field("tutorialUpgradeName", tutorialUpgradeName);
    r.Field("highlightColor", highlightColor);
    r.Field("hiddenHighlightColor", hiddenHighlightColor);
    r.Method("Purchase", &UpgradeMenu::Purchase);
    r.Method("SelectShipInView", &UpgradeMenu::SelectShipInView);
}

// This and the next two lookups run again on each call and can still give null, so callers test
// the result.
UpgradeController* UpgradeMenu::Upgrades() const {
    return upgradeController ? upgradeController.Get() : UpgradeController::Instance();
}
PlayerSkinsController* UpgradeMenu::Skins() const {
    return playerSkins ? playerSkins.Get() : PlayerSkinsController::Instance();
}
LevelProgression* UpgradeMenu::Levels() const {
    return levelProgression ? levelProgression.Get() : LevelProgression::Instance();
}

UpgradeUI* UpgradeMenu::SelectedUpgrade() const {
    return _selectedUpgrade.Get();
}

void UpgradeMenu::Awake() {
    instance = this;
    // Autoplay asks the menu on show (each visit has its own menu) what to buy.
    MenuAutoplay::SetUpgradeStep([]() -> std::optional<engine::Vector2> {
        // The step reads instance when it is called instead of capturing this menu, so it reaches
        // the menu of the current visit and does nothing when there is none. It returns no value
        // because the purchase is made directly.
        if (UpgradeMenu* menu = instance.Get()) menu->AutoplayUpgradeStep();
        return std::nullopt;
    });
}

void UpgradeMenu::AutoplayUpgradeStep() {
    if (starting || autoplayBuyDone) return;
    // Set before the attempt, so a visit in which nothing is affordable also uses up its one try;
    // a call while starting does not.
    autoplayBuyDone = true;
    BuyCheapestAffordableUpgrade();
}

void UpgradeMenu::Subscribe() {
    if (engine::ui::Button* b = upgradeButton.Get()) b->onClick.AddListener(this, [this] { Purchase(); });
    if (engine::ui::Button* b = selectButton.Get())
        b->onClick.AddListener(this, [this] { SelectShipInView(); });
    for (const auto& slot : upgradeElements)
        if (UpgradeUI* s = slot.Get())
            s->OnUpgradeSelected.Add(this, [this](UpgradeUI* ui) { OnUpgradeSelected(ui); });
}

void UpgradeMenu::OnDestroy() {
    // A newer menu may already have taken instance over in its Awake; clearing it then would cut
    // autoplay off from that menu.
    if (instance.Get() == this) instance = nullptr;
}

void UpgradeMenu::Start() {
    StartRoutine(StartMenu());
}

// Exactly one completed level counts, so the tutorial is not offered at 0 or from 2 on. The taught
// upgrade must be unbought (level below 0) and affordable, or the player could not follow the
// steps.
bool UpgradeMenu::TutorialApplies() const {
    LevelProgression* levels = Levels();
    UpgradeController* upgrades = Upgrades();
    if (!levels || !upgrades || levels->LevelsCompleted() != 1) return false;
    Upgrade* taught = upgrades->Find(tutorialUpgradeName);
    return taught && taught->Level() < 0 && taught->CanUpgrade();
}

void UpgradeMenu::SetRaycaster(bool on) {
    if (engine::ui::BaseRaycaster* r = uiRaycaster.Get()) r->SetEnabled(on);
}

bool UpgradeMenu::ProgressLoaded() const {
    // Assets that are missing are not waited for; loaded ones are once the save manager handed them data.
    const PlayerSkinsController* skins = Skins();
    const UpgradeController* upgrades = Upgrades();
    const LevelProgression* levels = Levels();
    return (!skins || skins->State()) && (!upgrades || upgrades->State()) && (!levels || levels->State());
}

engine::Routine UpgradeMenu::StartMenu() {
    starting = true;
    SetRaycaster(false);
    // The completed levels, the current skin and the upgrade levels are read below, so the routine
    // must not go on before their data has arrived.
    if (!ProgressLoaded()) co_await engine::WaitUntil([this] { return ProgressLoaded(); });
    const bool tutorial = TutorialApplies();
    if (tutorial)
        if (UI_PlayerSkins* skins = UI_PlayerSkins::instance.Get()) skins->PrepareForSkinShowcase();
    if (engine::ui::Button* b = selectButton.Get()) b->GetGameObject().SetActive(false);
    if (engine::ui::Button* b = chosenButton.Get()) b->GetGameObject().SetActive(false);
    if (engine::SceneObject* o = maxedUpgradeButton.Get()) o->SetActive(false);

    if (PlayerSkinsController* skins = Skins()) currentSkinIndex = skins->CurrentSkin();
    Subscribe();
    InitializeUpgrades(currentSkinIndex);
    UpdateSelectionButton(currentSkinIndex);

    co_await engine::NextFrame();
    co_await engine::NextFrame();

    // Checked again: two frames are enough for a purchase elsewhere to have taken the reason away.
    if (tutorial && TutorialApplies()) {
        if (UI_PlayerSkins* skins = UI_PlayerSkins::instance.Get()) {
            engine::RoutineHandle showcase = skins->StartRoutine(skins->ShowcaseSkinsRoutine());
            co_await engine::WaitForRoutine(showcase);
        }
        inTutorial = true;
        UpgradeController* upgrades = Upgrades();
        Upgrade* taught = upgrades ? upgrades->Find(tutorialUpgradeName) : nullptr;
        tutorialUiTarget = nullptr;
        // The taught upgrade may be in none of this ship's slots. Then the text still shows but
        // gets no focus, and selecting a slot does not bring up the second text.
        for (const auto& slot : upgradeElements)
            if (UpgradeUI* s = slot.Get(); s && taught && s->GetUpgrade() == taught) tutorialUiTarget = s;
        if (UI_Tutorials* tutorials = UI_Tutorials::instance.Get()) {
            tutorials->ShowText(0);
            if (UpgradeUI* target = tutorialUiTarget.Get())
                tutorials->ShowTutorialFocus(SizeOf(*target), &target->GetTransform());
        }
    }
    SetRaycaster(true);
    // Cleared last, so an autoplay purchase comes after inTutorial and its target are set and
    // moves the tutorial on as a press would.
    starting = false;
}

void UpgradeMenu::InitializeUpgrades(int32_t currentSkin) {
    currentSkinIndex = currentSkin;
    PlayerSkinsController* skins = Skins();
    std::vector<Upgrade*> upgrades = skins ? skins->GetUpgrades(currentSkin) : std::vector<Upgrade*>{};
    // Slot k takes upgrade k and the slots left over are locked: 3 upgrades in 5 slots fill slots
    // 0 to 2 and lock 3 and 4. With 7 upgrades the last 2 have no slot, hence the warning below.
    for (size_t k = 0; k < upgradeElements.size(); ++k) {
        UpgradeUI* slot = upgradeElements[k].Get();
        if (!slot) continue;
        if (k < upgrades.size())
            slot->SetUpgrade(upgrades[k]);
        else
            slot->LockUpgrade();
    }
    if (!upgrades.empty()) {
        if (upgradeElements.size() < upgrades.size())
            DevLog::LogWarning(this, CATEGORY, "More upgrades than UI slots available.");
        // Must follow the loop, since OnUpgradeSelected ignores a slot that holds no upgrade.
        if (!upgradeElements.empty()) OnUpgradeSelected(upgradeElements[0].Get());
    } else {
        DevLog::LogWarning(this, CATEGORY, "No upgrades could be found.");
        // Nothing to buy: the previous ship's selection must not stay behind the button.
        if (UpgradeUI* old = _selectedUpgrade.Get()) old->ShowOutline(false);
        _selectedUpgrade = nullptr;
        shownUpgrade = nullptr;
        if (engine::ui::Text* t = upgradeTitle.Get()) t->SetText("");
        if (engine::ui::Text* t = upgradeDescription.Get()) t->SetText("");
    }
    // Needed even after a selection: for an unchanged slot and upgrade OnUpgradeSelected returns
    // early and leaves the button as it was.
    UpdateUpgradeButton();
}

void UpgradeMenu::OnUpgradeSelected(UpgradeUI* slot) {
    if (!slot || !slot->GetUpgrade()) return;
    // The taught slot is usually the first one, selected already when the tutorial begins: pressing it
    // must still take the player to the next step.
    if (inTutorial && slot == tutorialUiTarget.Get())
        if (UI_Tutorials* tutorials = UI_Tutorials::instance.Get()) {
            tutorials->ShowText(1);
            if (engine::ui::Button* b = upgradeButton.Get())
                tutorials->ShowTutorialFocus(SizeOf(*b), &b->GetTransform());
        }

    UpgradeUI* previous = _selectedUpgrade.Get();
    // A slot is reused when another ship comes into view, so the slot alone does not tell whether
    // the details are current. Slot 0 with a new ship's upgrade goes on past this check and has
    // its title and description rewritten.
    if (previous == slot && shownUpgrade.Get() == slot->GetUpgrade()) return;
    if (previous && previous != slot) previous->ShowOutline(false);

    _selectedUpgrade = slot;
    Upgrade* u = slot->GetUpgrade();
    shownUpgrade = u;
    if (engine::ui::Text* t = upgradeTitle.Get()) t->SetText(u->title);
    if (engine::ui::Text* t = upgradeDescription.Get()) t->SetText(u->description);
    slot->ShowOutline(true);
    UpdateUpgradeButton();
}

void UpgradeMenu::UpdateUpgradeButton() {
    UpgradeUI* slot = _selectedUpgrade.Get();
    Upgrade* u = slot ? slot->GetUpgrade() : nullptr;
    const bool can = u && u->CanUpgrade();
    // If UPGRADE_LEVELS were 5, level 4 would be maxed and level 3 would not. With nothing
    // selected both flags are false, so the text takes the blocked colour and the price becomes
    // empty.
    const bool maxed = u && u->Level() > Upgrade::UPGRADE_LEVELS - 2;
    if (engine::ui::Button* b = upgradeButton.Get()) {
        b->SetInteractable(can);
        b->GetGameObject().SetActive(can);
    }
    if (engine::SceneObject* o = disabledUpgradeButton.Get()) o->SetActive(!can);
    if (engine::SceneObject* o = maxedUpgradeButton.Get()) o->SetActive(maxed);
    if (engine::ui::Text* t = upgradeButtonText.Get())
        t->color = !maxed && !can ? blockedButton : availableButton;
    // Update stops colouring the shadow while no highlight is shown, so the colour is reset here;
    // otherwise the last shade of the pulse could remain.
    if (glow.Refresh(can))
        if (engine::ui::Shadow* shadow = shadowEffect.Get()) shadow->effectColor = hiddenHighlightColor;
    if (!maxed) {
        const std::string price = u ? std::to_string(u->Price()) : std::string();
        if (engine::ui::Text* t = upgradeCost.Get()) t->SetText(price);
        if (engine::ui::Text* t = disabledButtonUpgradeCost.Get()) t->SetText(price);
    }
}

void UpgradeMenu::Purchase() {
    UpgradeUI* slot = _selectedUpgrade.Get();
    Upgrade* u = slot ? slot->GetUpgrade() : nullptr;
    // TryUpgrade makes the decision, whatever the button shows, and a failed purchase leaves the
    // slots and the tutorial as they were.
    if (!u || !u->TryUpgrade()) return;
    slot->UpgradeImproved();
    UpdateUpgradeButton();
    // A purchase can put other upgrades out of reach, so every slot's glow is checked again.
    for (const auto& s : upgradeElements)
        if (UpgradeUI* other = s.Get()) other->RefreshUpgradeHighlight();
    if (inTutorial)
        if (UI_Tutorials* tutorials = UI_Tutorials::instance.Get()) {
            tutorials->ShowText(2);
            tutorials->ShowFocusOnStartButton();
        }
}

bool UpgradeMenu::BuyCheapestAffordableUpgrade() {
    UpgradeUI* cheapest = nullptr;
    int32_t best = std::numeric_limits<int32_t>::max();
    for (const auto& s : upgradeElements) {
        UpgradeUI* slot = s.Get();
        Upgrade* u = slot ? slot->GetUpgrade() : nullptr;
        // The strict comparison keeps the earliest slot on equal prices: with 120, 80 and 80 all
        // affordable, the second slot wins.
        if (u && u->CanUpgrade() && u->Price() < best) {
            best = u->Price();
            cheapest = slot;
        }
    }
    if (!cheapest) return false;
    // Purchase returns nothing, so comparing the level before and after tells whether it went
    // through.
    const int32_t before = cheapest->GetUpgrade()->Level();
    // Purchase acts on the selection, so the slot is selected first; both calls also advance a
    // running tutorial.
    OnUpgradeSelected(cheapest);
    Purchase();
    return cheapest->GetUpgrade() && cheapest->GetUpgrade()->Level() > before;
}

void UpgradeMenu::SelectShipInView() {
    if (PlayerSkinsController* skins = Skins()) skins->SetCurrentSkin(currentSkinIndex);
    UpdateSelectionButton(currentSkinIndex);
}

void UpgradeMenu::UpdateSelectionButton(int32_t skinIndex) {
    // Stored first because SelectedSkinCanBeUsed reads this index. The two panels below are
    // switched in opposite ways, so they are not shown together.
    currentSkinIndex = skinIndex;
    const bool unlocked = SelectedSkinCanBeUsed();
    if (engine::SceneObject* o = upgradePanelHolder.Get()) o->SetActive(unlocked);
    if (engine::SceneObject* o = getShipToUpgradePanel.Get()) o->SetActive(!unlocked);
}

bool UpgradeMenu::SelectedSkinCanBeUsed() const {
    PlayerSkinsController* skins = Skins();
    // A missing controller or an index without a skin counts as locked, so the menu then shows the
    // hint panel instead of the upgrades.
    const PlayerSkin* skin = skins ? skins->GetSkin(currentSkinIndex) : nullptr;
    return skin && skin->IsUnlocked();
}

bool UpgradeMenu::HaveUpgradesToPurchase() const {
    if (inTutorial) return false;
    int affordable = 0;
    for (const auto& s : upgradeElements)
        if (UpgradeUI* slot = s.Get(); slot && slot->GetUpgrade() && slot->GetUpgrade()->CanUpgrade())
            ++affordable;
    return affordable >= 2;
}

void UpgradeMenu::Update() {
    if (!glow.showHighlight) return;
    glow.Tick(engine::Time::DeltaTime());
    if (engine::ui::Shadow* shadow = shadowEffect.Get())
        shadow->effectColor = glow.ColorOf(hiddenHighlightColor, highlightColor);
}
