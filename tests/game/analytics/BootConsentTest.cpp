/*
 * Boots the shipped assets from the first scene of the build list and drives the consent screen
 * with simulated pointer presses, so the path from touch to stored consent to scene change is
 * tested as a whole. The consent answer mode, time resolver, shared preferences and screen size
 * are process-wide, so they are set before the harness starts and the last three are put back once
 * it is gone.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "src/analytics/UserConsentService.h"
#include "src/core/Core.h"
#include "src/game/analytics/CheckForGDPR.h"
#include "src/game/analytics/UI_GDPRScreen.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::ui::UiInput;

// Averaging two diagonally opposite corners gives the middle wherever the pivot lies: (100, 200)
// and (300, 260) give (200, 230). The result is used directly as a pointer position.
engine::Vector2 CentreOf(engine::Component& c) {
    const auto corners = engine::ui::RectTransform::Ensure(c.GetGameObject()).GetWorldCorners();
    return engine::Vector2((corners[0] + corners[2]) * 0.5f);
}

// The app's boot scene with a new player: the consent screen waits; a tap on the agreement and then on
// accept records the consent and moves on to the next scene.
TEST(BootConsentTest, ANewPlayerAgreesOnTheScreenAndTheBootMovesOn) {
    engine::testing::TempDataFolder data;
    CheckForGDPR::SetScriptedAnswer(CheckForGDPR::ScriptedAnswer::Ask);
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    engine::PlayerPreferences preferences;
    engine::PlayerPreferences::SetShared(&preferences);
    engine::ui::Screen::SetSize(1080, 1920);
    {
        // The inner scope destroys the harness while the preferences and the resolver it runs on
        // are still in place.
        engine::testing::FrameHarness app(PS_ASSETS_DIR);
        auto& scenes = app.GetEngine().Scenes();
        scenes.LoadBuildList();
        scenes.LoadScene(0);
        app.Step(3);
        ASSERT_EQ(app.GetEngine().ActiveScene().Name(), "boot");
        const auto screens = app.GetEngine().FindObjectsOfType<UI_GDPRScreen>();
        ASSERT_EQ(screens.size(), 1u);
        UI_GDPRScreen& screen = *screens[0];
        ASSERT_TRUE(screen.accept && screen.toggle);
        EXPECT_FALSE(screen.accept->GetGameObject().ActiveInHierarchy());

        auto tap = [&](engine::Component& target) {
            const engine::Vector2 at = CentreOf(target);
            UiInput::PointerDown(1, at);
            // Press and release get a frame each, so the UI sees two separate pointer states.
            app.Step();
            UiInput::PointerUp(1, at);
            app.Step();
        };
        tap(*screen.accept);  // hidden: nothing happens
        EXPECT_EQ(app.GetEngine().ActiveScene().Name(), "boot");
        tap(*screen.toggle);
        ASSERT_TRUE(screen.toggle->IsOn());
        ASSERT_TRUE(screen.accept->GetGameObject().ActiveInHierarchy());
        tap(*screen.accept);
        app.Step(2);

        EXPECT_EQ(app.GetEngine().ActiveScene().Name(), "main_menu");
        UserConsentService* consent = Core::GetService<UserConsentService>();
        ASSERT_NE(consent, nullptr);
        EXPECT_EQ(consent->GdprAccepted(), ConsentStatus::Accepted);
        // The single agreement answers the age question as well.
        EXPECT_EQ(consent->AgeRestrictedAccepted(), ConsentStatus::Accepted);
        EXPECT_FALSE(data.RecordedCalls("GameAnalytics").empty());
        app.GetEngine().Quit();
    }
    UiInput::Reset();
    engine::ui::Screen::Reset();
    // The shared pointer refers to a local object, so it must be cleared before this function
    // returns.
    engine::PlayerPreferences::SetShared(nullptr);
    UnbiasedTime::SetDefaultResolver(nullptr);
}

}  // namespace
