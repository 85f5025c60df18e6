// The shipped match pieces: the coin, every power-up kind and the end sequence load from their templates,
// and in the test level a win runs from the last fall to the end screen.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/platform/Random.h"
#include "src/game/enemies/AsteroidPool.h"
#include "src/game/enemies/SmallAsteroidPool.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/frame/UIController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/Nuke.h"
#include "src/game/player/PowerUpController.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_Unlockables.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;

namespace {

class MatchContentTest : public ::testing::Test {
protected:
    MatchContentTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        PlayerPreferences::SetShared(&preferences);
        Random::InitState(3);
        auto& scenes = app->GetEngine().Scenes();
        scenes.LoadBuildList();
        scenes.LoadScene("test_level");
        app->Step(3);
    }
    ~MatchContentTest() override {
        app->GetEngine().Quit();
        app.reset();
        PlayerPreferences::SetShared(nullptr);
        UnbiasedTime::SetDefaultResolver(nullptr);
    }
    PlayerPreferences preferences;
    std::unique_ptr<engine::testing::FrameHarness> app =
        std::make_unique<engine::testing::FrameHarness>(PS_ASSETS_DIR);
};

TEST_F(MatchContentTest, EveryPowerUpKindAndTheCoinComeFromTheirTemplates) {
    PowerUpController* powerUps = PowerUpController::instance.Get();
    ASSERT_NE(powerUps, nullptr);
    ASSERT_EQ(powerUps->basePowerUpDatas.size(), 7u);
    // A new player: the kinds that wait for an unlock, and the back fire only the Viper brings, are out.
    EXPECT_EQ(
        powerUps->finalPowerUpTypes,
        (std::vector<PowerUpType>{PowerUpType::MultiShot, PowerUpType::Nuke, PowerUpType::ExtraMagnet}));
    powerUps->baseChance = 100;
    for (const PowerUpData& data : powerUps->basePowerUpDatas) {
        PowerUp* item = data.itemTemplate.Instantiate(Vector3(0, 25, 0), Quat::Identity());
        ASSERT_NE(item, nullptr) << data.powerUpDisplayName;
        EXPECT_NE(item->GetGameObject().GetComponent<SphereCollider>(), nullptr) << data.powerUpDisplayName;
    }
    CurrencyController::Spawn(Vector3(0, 25, 5), 3, 2);
    EXPECT_EQ(CurrencyController::i->ActiveCount(), 3);
}

// The pools no component names to the game controller (the level's asteroid pools, the coins) are warmed
// by the match start too: their copies wait hidden under them before anything spawns.
TEST_F(MatchContentTest, TheLevelsPoolsHoldTheirWarmCopiesWhenTheMatchStarts) {
    const auto expectWarm = [](auto* pool, const char* name) {
        ASSERT_NE(pool, nullptr) << name;
        EXPECT_GT(pool->preWarm, 0) << name;
        EXPECT_GE(pool->ActiveCount() + pool->InactiveCount(), pool->preWarm) << name;
        int hiddenHere = 0;
        for (Transform* child : pool->GetTransform().Children())
            hiddenHere += child->GetGameObject().ActiveSelf() ? 0 : 1;
        EXPECT_EQ(hiddenHere, pool->InactiveCount()) << name;
    };
    expectWarm(SmallAsteroidPool::i.Get(), "small asteroids");
    expectWarm(AsteroidPool::i.Get(), "asteroids");
    expectWarm(CurrencyController::i.Get(), "coins");
    expectWarm(BaseGameController::gameController->enemyProjectiles.Get(), "enemy shots");
    // A spawn takes a warm copy rather than making one.
    const int held = SmallAsteroidPool::i->ActiveCount() + SmallAsteroidPool::i->InactiveCount();
    ASSERT_NE(SmallAsteroidPool::Spawn(Vector3(0, 25, 0), Vector3(1, 0, 0)), nullptr);
    EXPECT_EQ(SmallAsteroidPool::i->ActiveCount() + SmallAsteroidPool::i->InactiveCount(), held);
}

TEST_F(MatchContentTest, AWinInTheLevelRunsToTheEndScreenAndThenToTheMainMenu) {
    EndSequence* end = EndSequence::i.Get();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->planetObject);
    GameController* controller = BaseGameController::gameController.Get();
    ASSERT_NE(controller, nullptr);
    engine::testing::LogCapture log;
    end->DestroyPlanet(Vector3(0, 0, 25));
    EXPECT_EQ(app->GetEngine().FindObjectsOfType<Nuke>().size(), 1u);
    EXPECT_EQ(CurrencyController::i->ActiveCount(), end->powerUpsToSpawn);
    app->StepSeconds(10 + 3.9f);
    EXPECT_TRUE(end->gameOver);
    EXPECT_FALSE(end->planetObject->ActiveSelf());
    EXPECT_EQ(CurrencyController::i->ActiveCount(), 0);
    app->StepSeconds(6.5f);
    ASSERT_TRUE(controller->gameplay->HasWon());
    UI_EndScreen* screen = controller->uiController->end.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsActive());
    screen->Continue();
    app->Step(2);
    // Items are left to unlock: the unlock step comes next and holds the flow until it is closed.
    UI_Unlockables* unlocks = controller->uiController->unlockables.Get();
    ASSERT_NE(unlocks, nullptr);
    EXPECT_TRUE(unlocks->IsActive());
    EXPECT_EQ(app->GetEngine().ActiveScene().Name(), "test_level");
    unlocks->Close();
    app->Step(2);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(app->GetEngine().ActiveScene().Name(), "main_menu");
}

}  // namespace
