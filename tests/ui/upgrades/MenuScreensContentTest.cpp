// The menu screens as the content wires them: the scene's upgrade menu, slots, upgrade button, arrows and
// carousel answer real touches on a 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/UpgradeController.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "src/ui/UI_PlayerSkins.h"
#include "src/ui/UI_UniquePowerUp.h"
#include "src/ui/UpgradeMenu.h"
#include "src/ui/UpgradeUI.h"
#include "tests/support/FrameHarness.h"

namespace {

using namespace engine;

// Each test gets a fresh engine that loads the shipped menu scene from the assets directory. The
// resolver, the shared preferences, the screen size and the pointer state are static, so the
// constructor sets them before the scene loads and the destructor puts them back.
class MenuScreensContentTest : public ::testing::Test {
protected:
    MenuScreensContentTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        PlayerPreferences::SetShared(&preferences);
        preferences.SetInt("Currency", 130);
        ui::Screen::SetSize(1080, 1920);
        ui::UiInput::Reset();
        std::ifstream file(std::string(PS_ASSETS_DIR) + "/scenes/menu_screens.json");
        std::stringstream text;
        text << file.rdbuf();
        app->LoadSceneText(text.str(), "menu_screens");
        // Startup takes a varying number of frames, so this steps until the menu reports it is
        // done. The cap of 300 turns a menu that never finishes into a failed assertion in the
        // test instead of an endless loop.
        for (int k = 0; k < 300 && (!UpgradeMenu::instance || UpgradeMenu::instance->IsStarting()); ++k)
            app->Step();
    }
    ~MenuScreensContentTest() override {
        // The engine quits and is destroyed while the shared preferences still point at the live
        // member; only then is the pointer cleared.
        app->GetEngine().Quit();
        app.reset();
        ui::UiInput::Reset();
        ui::Screen::Reset();
        PlayerPreferences::SetShared(nullptr);
        UnbiasedTime::SetDefaultResolver(nullptr);
    }

    // Corners 0 and 2 lie diagonally opposite, so their average is the centre wherever the pivot
    // sits.
    static Vector2 Centre(const Component& c) {
        const auto corners = c.GetComponent<ui::RectTransform>()->GetWorldCorners();
        return Vector2((corners[0] + corners[2]) * 0.5f);
    }
    // Press and release fall in different frames, so the input code sees both states; two more
    // frames let the click take effect.
    void Tap(Vector2 at) {
        ui::UiInput::PointerDown(1, at);
        app->Step();
        ui::UiInput::PointerUp(1, at);
        app->Step(2);
    }

    PlayerPreferences preferences;
    std::unique_ptr<engine::testing::FrameHarness> app =
        std::make_unique<engine::testing::FrameHarness>(PS_ASSETS_DIR);
};

TEST_F(MenuScreensContentTest, TouchesSelectAndBuyAnUpgradeAndStepToALockedShip) {
    UpgradeMenu* menu = UpgradeMenu::instance.Get();
    UI_PlayerSkins* carousel = UI_PlayerSkins::instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(carousel, nullptr);
    ASSERT_FALSE(menu->IsStarting());
    ASSERT_EQ(menu->upgradeElements.size(), 3u);
    ASSERT_EQ(carousel->ships.size(), PlayerSkinsController::Instance()->playerSkins.size());
    EXPECT_EQ(menu->upgradeElements[0]->GetUpgrade()->nameInternal, "scout_bullet_damage");

    UpgradeUI* lives = menu->upgradeElements[2].Get();
    Tap(Centre(*lives));
    EXPECT_EQ(menu->SelectedUpgrade(), lives);
    EXPECT_EQ(menu->upgradeTitle->GetText(), "Extra Lives");
    Tap(Centre(*menu->upgradeButton));
    EXPECT_EQ(UpgradeController::Instance()->Find("scout_extra_lives")->Level(), 0);
    // The first level costs 100, so 130 - 100 = 30. The default of -1 makes a missing key fail
    // instead of passing for a balance.
    EXPECT_EQ(preferences.GetInt("Currency", -1), 30);
    EXPECT_EQ(lives->priceText->GetText(), "250");

    Tap(Centre(*carousel->right));
    EXPECT_EQ(carousel->currentSkinIndex, 1);
    EXPECT_EQ(PlayerSkinsController::Instance()->CurrentSkin(), 1);
    EXPECT_TRUE(carousel->playMoreToUnlockText->ActiveSelf()) << "the Viper is locked";
    EXPECT_FALSE(menu->SelectedSkinCanBeUsed());
    EXPECT_EQ(menu->upgradeElements[0]->GetUpgrade()->nameInternal, "viper_bullet_damage");
    ASSERT_NE(UI_UniquePowerUp::instance.Get(), nullptr);
    EXPECT_TRUE(UI_UniquePowerUp::instance->GetGameObject().ActiveInHierarchy()) << "the Viper's back fire";
    // The rail slides rather than jumps; after a second it rests one spacing to the left, which
    // puts ship 1 in view.
    app->StepSeconds(1);
    EXPECT_NEAR(carousel->Rail()->GetTransform().LocalPosition().x, -carousel->spacing, 0.05f);
}

}  // namespace
