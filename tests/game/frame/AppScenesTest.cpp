#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/core/Core.h"
#include "src/core/CoreBehaviour.h"
#include "src/game/analytics/CheckForGDPR.h"
#include "src/game/frame/GameController.h"
#include "src/persistence/SaveGameManager.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempDataFolder.h"

namespace {

// The app's own content: the boot scene brings Core up and, the consent question answered as a headless
// run answers it, moves on to the main menu; the test level's match starts when loaded.
TEST(AppScenesTest, BootStartsCoreThenTheMatchSceneStartsItsMatch) {
    engine::testing::TempDataFolder data;  // the analytics outbox and the outside clients' log go here
    CheckForGDPR::SetScriptedAnswer(CheckForGDPR::ScriptedAnswer::Decline);
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    engine::PlayerPreferences preferences;
    engine::PlayerPreferences::SetShared(&preferences);
    {
        engine::testing::FrameHarness app(PS_ASSETS_DIR);
        auto& scenes = app.GetEngine().Scenes();
        scenes.LoadBuildList();
        scenes.LoadScene(0);

        app.Step(3);
        EXPECT_EQ(app.GetEngine().ActiveScene().Name(), "main_menu");
        scenes.LoadScene("test_level");
        app.Step(3);
        Core* core = Core::Instance();
        ASSERT_NE(core, nullptr);
        EXPECT_TRUE(core->IsInitialized());
        ASSERT_NE(CoreBehaviour::Instance(), nullptr);
        GameController* controller = BaseGameController::gameController.Get();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->IsRunning());
        EXPECT_GT(controller->GameTime(), 0.0f);
        auto* manager = dynamic_cast<SaveGameManager*>(core->save.get());
        ASSERT_NE(manager, nullptr) << "the app saves through the encrypted store";
        // The framework's services register while it starts; the boot scene's progression assets follow, in
        // their order; the match adds its hook.
        EXPECT_EQ(manager->HandlerKeys(),
                  (std::vector<std::string>{"UserConsent", "AnalyticsProperties", "Upgrade", "LevelProgression",
                                            "Unlockables", "PlayerSkins", "Game"}));
        EXPECT_TRUE(manager->EnableSaveGame());
        // The first start records the store's format (the root asset lists the layout upgrade).
        EXPECT_EQ(manager->GetCoreVersion(), SaveGameManager::CurrentVersion);

        app.GetEngine().Quit();
        EXPECT_EQ(core->State(), InitializationState::ShutDown);
    }
    // What the run left is one encrypted blob that the root asset's keys open again.
    const std::string blob = preferences.GetString("_secured_", "");
    ASSERT_FALSE(blob.empty());
    EXPECT_EQ(blob.find("LastAppVersion"), std::string::npos) << "never stored in the clear";
    {
        engine::testing::FrameHarness app(PS_ASSETS_DIR);
        Core* root = app.GetEngine().Assets().Load<Core>("core.json");
        auto* manager = dynamic_cast<SaveGameManager*>(root->save.get());
        ASSERT_NE(manager, nullptr);
        manager->CreateOrLoadSaveData(false);
        EXPECT_EQ(manager->secure.GetString("LastAppVersion", ""), engine::Application::Version());
        EXPECT_EQ(manager->GetCoreVersion(), SaveGameManager::CurrentVersion);
    }
    engine::PlayerPreferences::SetShared(nullptr);
    UnbiasedTime::SetDefaultResolver(nullptr);
    CheckForGDPR::SetScriptedAnswer(CheckForGDPR::ScriptedAnswer::Ask);
}

}  // namespace
