#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/core/Core.h"
#include "src/core/CoreBehaviour.h"
#include "src/core/MinimalSaveGameManager.h"
#include "src/game/frame/GameController.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"

namespace {

// The app's own content: the boot scene brings Core up and moves on to the test match, which starts.
TEST(AppScenesTest, BootStartsCoreThenTheMatchSceneStartsItsMatch) {
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    engine::PlayerPreferences preferences;
    engine::PlayerPreferences::SetShared(&preferences);
    {
        engine::testing::FrameHarness app(PS_ASSETS_DIR);
        auto& scenes = app.GetEngine().Scenes();
        scenes.LoadBuildList();
        scenes.LoadScene(0);

        app.Step(3);

        EXPECT_EQ(app.GetEngine().ActiveScene().Name(), "match_test");
        Core* core = Core::Instance();
        ASSERT_NE(core, nullptr);
        EXPECT_TRUE(core->IsInitialized());
        ASSERT_NE(CoreBehaviour::Instance(), nullptr);
        GameController* controller = BaseGameController::gameController.Get();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->IsRunning());
        EXPECT_GT(controller->GameTime(), 0.0f);
        auto* manager = dynamic_cast<MinimalSaveGameManager*>(core->save.get());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->HandlerKeys(), std::vector<std::string>{"Game"});

        app.GetEngine().Quit();
        EXPECT_EQ(core->State(), InitializationState::ShutDown);
    }
    engine::PlayerPreferences::SetShared(nullptr);
    UnbiasedTime::SetDefaultResolver(nullptr);
}

}  // namespace
