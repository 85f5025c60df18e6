/*
 * Builds the world that the menu screen tests share: game data assets made in code, then a menu
 * wired by hand to slots, buttons and texts. A fixture derived from ScreensTest calls
 * MakeProgression first and BuildMenu after it, then steps the harness so that the menu can start.
 * The assets are handed to the engine's database and the scene objects to the harness, so the
 * fixture and MenuUi hold plain pointers into them. Those pointers are good only while the harness
 * lives.
 */
#pragma once
// The menu screens' test set-up: a wallet on an in-memory preference store, a small catalogue (three skins,
// the second and third locked, three upgrades each), and the upgrade menu built on a 400 x 400 UI scene
// with three slots, the upgrade button and the detail texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/UnlockableController.h"
#include "src/game/progression/UpgradeController.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/ui/UI_ProgressBall.h"
#include "src/ui/UpgradeMenu.h"
#include "src/ui/UpgradeUI.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/UiScene.h"

namespace screenstest {

using engine::SceneObject;
using engine::Vector2;

// The setup callback fills the asset before it is registered, so OnEnable already finds its fields
// set. Ownership moves to the asset database; the returned pointer is borrowed. The cast relies on
// Add handing back the same object that was passed in.
template <class T, class Setup>
T* MakeAsset(engine::testing::FrameHarness& h, const std::string& path, Setup setup) {
    auto asset = std::make_unique<T>();
    setup(*asset);
    auto* raw = static_cast<T*>(h.GetEngine().Assets().Add(path, std::move(asset)));
    raw->OnEnable();
    return raw;
}

// Handles to what BuildMenu made, for tests to tap and inspect. The vectors run in parallel by
// slot index: balls[1][4] is the last ball of the second slot, and prices[1] is that slot's price
// text.
struct MenuUi {
    UpgradeMenu* menu = nullptr;
    std::vector<UpgradeUI*> slots;
    std::vector<std::vector<UI_ProgressBall*>> balls;
    std::vector<engine::ui::Text*> prices;
    std::vector<SceneObject*> outlines;
    engine::ui::Button* upgradeButton = nullptr;
    SceneObject* disabledButton = nullptr;
    SceneObject* maxedButton = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* getShipPanel = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* description = nullptr;
    engine::ui::Text* cost = nullptr;
};

class ScreensTest : public ::testing::Test {
protected:
    static constexpr Vector2 UPGRADE_BUTTON{200, 100};
    // Slots 0, 1 and 2 are centred at x = 70, 200 and 330. They are 100 wide, which leaves gaps of
    // 30, so a tap on one centre cannot hit a neighbour.
    static Vector2 SlotCentre(int k) { return Vector2(70 + 130 * k, 300); }

    ScreensTest() {
        // The store is in place before the wallet is added, so the wallet starts on the test's own
        // preferences.
        engine::PlayerPreferences::SetShared(&preferences);
        wallet = h.Add<CurrencyController>("Currency");
        ui.AddEventSystem<engine::ui::StandaloneInputModule>();
    }
    ~ScreensTest() override { engine::PlayerPreferences::SetShared(nullptr); }

    // Registers the upgrade and also appends it to allUpgrades, from which MakeProgression later
    // fills the upgrade controller.
    Upgrade* MakeUpgrade(const std::string& name, int32_t firstCost) {
        Upgrade* u = MakeAsset<Upgrade>(h, "upgrades/" + name + ".json", [&](Upgrade& a) {
            a.nameInternal = name;
            a.title = name + " title";
            a.description = name + " description";
            a.icon = "heart";
            // Each level costs twice the one before: a first cost of 60 gives 60, 120, 240, 480
            // and 960.
            a.costs = {firstCost, firstCost * 2, firstCost * 4, firstCost * 8, firstCost * 16};
            a.values = {1, 2, 3, 4, 5};
        });
        allUpgrades.push_back(u);
        return u;
    }

    // Skin k's upgrades are "damage<k>" (60), "speed<k>" (50) and "lives<k>" (100), in the menu's order.
    // Unlock order: ship1, power-up, ship2, at two wins each.
    void MakeProgression(int32_t levelsCompleted = 0) {
        for (const char* name : {"ship1", "powerup", "ship2"})
            unlocks.push_back(
                MakeAsset<Unlockable>(h, std::string("unlockables/") + name + ".json", [&](Unlockable& u) {
                    u.nameInternal = name;
                    u.displayName = std::string(name) + " name";
                    u.visualSprite = std::string(name) == "powerup" ? "star" : "triangle";
                    u.isShipUnlock = std::string(name) != "powerup";
                }));
        unlockables = MakeAsset<UnlockableController>(h, "unlockables.json", [&](UnlockableController& c) {
            // Half an unlock per win is what makes each entry take two wins.
            c.unlockProgressionPerVictory = 0.5f;
            for (Unlockable* u : unlocks)
                c.unlockables.emplace_back(u);
        });
        // An empty optional stands for a player without a save. Loading comes after the list is
        // filled, because the progress refers to the entries in it.
        unlockables->LoadSaveDataWrapper(std::nullopt);
        // The callback creates the nine upgrades as it goes, so the skins have to be made before
        // the upgrade controller, which takes its list from allUpgrades.
        skins = MakeAsset<PlayerSkinsController>(h, "skins.json", [&](PlayerSkinsController& c) {
            for (int k = 0; k < 3; ++k) {
                PlayerSkin skin;
                const std::string n = std::to_string(k);
                skin.bulletDamage = MakeUpgrade("damage" + n, 60);
                skin.attackSpeed = MakeUpgrade("speed" + n, 50);
                skin.extraLives = MakeUpgrade("lives" + n, 100);
                skin.shipTemplate.SetPath("templates/ui/demo_ship.json");
                // Two fire levels: one direction per gun at the first, two at the second.
                skin.firePattern.resize(2);
                skin.firePattern[0].directions.resize(1);
                skin.firePattern[1].directions.resize(2);
                // Skin 0 has no unlock and is usable from the start. Skin 2 takes unlocks[2],
                // because index 1 is the power-up that stands between the two ships; it therefore
                // opens after six wins, not four.
                if (k == 1) skin.unlock = unlocks[0];
                if (k == 2) skin.unlock = unlocks[2];
                // Skin 1 is left without a unique power-up so that tests can see the badge go away
                // and come back.
                if (k != 1) {
                    PowerUpData own;
                    own.isUnique = true;
                    own.powerUpType = k == 0 ? PowerUpType::BackFire : PowerUpType::Piercing;
                    skin.powerUpThatCanDrop.push_back(own);
                }
                c.playerSkins.push_back(skin);
            }
        });
        skins->LoadSaveDataWrapper(std::nullopt);
        upgrades = MakeAsset<UpgradeController>(h, "upgrade_controller.json", [&](UpgradeController& c) {
            for (Upgrade* u : allUpgrades)
                c.upgrades.emplace_back(u);
        });
        upgrades->LoadSaveDataWrapper(std::nullopt);
        levels = MakeAsset<LevelProgression>(h, "levels.json", [](LevelProgression&) {});
        // The number of won levels goes in through the save format, since the tutorial depends on
        // it.
        levels->LoadSaveDataWrapper(
            SaveDataWrapper("{\"levelsCompleted\":" + std::to_string(levelsCompleted) + "}", 0));
    }

    engine::ui::Text* TextIn(const std::string& name, SceneObject* parent) {
        SceneObject* o = h.Create(name, &parent->GetTransform());
        engine::ui::RectTransform::Ensure(*o);
        return o->AddComponent<engine::ui::Text>();
    }

    // The menu over the catalogue, with `slotCount` slots. Its start runs in the next frames.
    MenuUi BuildMenu(int slotCount = 3, const std::string& tutorialUpgrade = "") {
        // Index k of every vector in the result belongs to slot k, in the order in which the menu
        // receives its elements.
        MenuUi m;
        for (int k = 0; k < slotCount; ++k) {
            SceneObject* slot = ui.Element("Slot" + std::to_string(k), SlotCentre(k), Vector2(100, 80));
            slot->AddComponent<engine::ui::Button>();
            SceneObject* outline = ui.Element("Outline", SlotCentre(k), Vector2(104, 84), slot);
            // The outline and the icon lie over the slot's button. Without this they would be hit
            // first by the raycast aimed at the slot.
            outline->GetComponent<engine::ui::Image>()->raycastTarget = false;
            SceneObject* icon = ui.Element("Icon", SlotCentre(k), Vector2(40, 40), slot);
            icon->GetComponent<engine::ui::Image>()->raycastTarget = false;
            // The price and the balls hang under one object, so the single entry in
            // thingsToDisableOnLock covers them all.
            SceneObject* details = h.Create("Details", &slot->GetTransform());
            engine::ui::Text* price = TextIn("Price", details);
            auto* s = slot->AddComponent<UpgradeUI>();
            s->selection = slot->GetComponent<engine::ui::Button>();
            s->selectionOutline = outline->GetComponent<engine::ui::Image>();
            s->icon = icon->GetComponent<engine::ui::Image>();
            s->priceText = price;
            s->thingsToDisableOnLock.emplace_back(details);
            std::vector<UI_ProgressBall*> balls;
            for (int b = 0; b < Upgrade::UPGRADE_LEVELS; ++b) {
                SceneObject* ball =
                    ui.Element("Ball", SlotCentre(k) + Vector2(-40 + 20 * b, -30), Vector2(8, 8), details);
                ball->GetComponent<engine::ui::Image>()->raycastTarget = false;
                balls.push_back(ball->AddComponent<UI_ProgressBall>());
                s->progressBalls.emplace_back(balls.back());
            }
            m.slots.push_back(s);
            m.balls.push_back(balls);
            m.prices.push_back(price);
            m.outlines.push_back(outline);
        }
        m.panel = h.Create("UpgradePanel");
        m.getShipPanel = h.Create("GetShipPanel");
        SceneObject* button = ui.Element("UpgradeButton", UPGRADE_BUTTON, Vector2(160, 60));
        m.upgradeButton = button->AddComponent<engine::ui::Button>();
        m.disabledButton = h.Create("DisabledButton");
        m.maxedButton = h.Create("MaxedButton");
        SceneObject* texts = h.Create("Texts");
        m.title = TextIn("Title", texts);
        m.description = TextIn("Description", texts);
        m.cost = TextIn("Cost", texts);

        SceneObject* holder = h.Create("UpgradeMenu");
        // The holder stays inactive while the references are wired and is switched on last, so the
        // menu never runs with half its fields empty.
        holder->SetActive(false);
        m.menu = holder->AddComponent<UpgradeMenu>();
        for (UpgradeUI* s : m.slots)
            m.menu->upgradeElements.emplace_back(s);
        m.menu->upgradeButton = m.upgradeButton;
        m.menu->disabledUpgradeButton = m.disabledButton;
        m.menu->maxedUpgradeButton = m.maxedButton;
        m.menu->upgradePanelHolder = m.panel;
        m.menu->getShipToUpgradePanel = m.getShipPanel;
        m.menu->upgradeTitle = m.title;
        m.menu->upgradeDescription = m.description;
        m.menu->upgradeCost = m.cost;
        m.menu->uiRaycaster = ui.canvasObject->GetComponent<engine::ui::GraphicRaycaster>();
        m.menu->tutorialUpgradeName = tutorialUpgrade;
        holder->SetActive(true);
        return m;
    }

    // Order matters here: members are destroyed in reverse, so the preferences outlive the
    // harness, and the UI scene, which is built on the harness, goes before it.
    engine::PlayerPreferences preferences;
    engine::testing::FrameHarness h;
    engine::testing::UiScene ui{h};
    engine::testing::LogCapture log;
    CurrencyController* wallet = nullptr;
    std::vector<Unlockable*> unlocks;
    std::vector<Upgrade*> allUpgrades;
    UnlockableController* unlockables = nullptr;
    PlayerSkinsController* skins = nullptr;
    UpgradeController* upgrades = nullptr;
    LevelProgression* levels = nullptr;
};

}  // namespace screenstest
