// The playable test level as shipped: it loads, the framework and the match start, the pilot drives the
// ship over the planet, the guns shoot an enemy in reach, and the waves come.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Layers.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/platform/Random.h"
#include "src/core/Core.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/frame/GameController.h"
#include "src/game/player/PlayerMatchStats.h"
#include "src/game/player/PlayerShip.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;

namespace {

// Runs the shipped scene with real assets under fixed conditions. The resolver, the shared
// preferences and the random seed are global state: the constructor sets them before a test loads
// the level, and the destructor puts the first two back for later tests.
class TestLevelTest : public ::testing::Test {
protected:
    TestLevelTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        PlayerPreferences::SetShared(&preferences);
        Random::InitState(7);
    }
    ~TestLevelTest() override {
        // The app is destroyed while the shared preferences and the resolver are still in place,
        // so the scene's teardown can use them. Left to the member's own destruction, it would go
        // only after this body had cleared both.
        app.reset();
        PlayerPreferences::SetShared(nullptr);
        UnbiasedTime::SetDefaultResolver(nullptr);
    }
    // Declared before the app, and therefore destroyed after it, since the shared pointer refers
    // to this object.
    PlayerPreferences preferences;
    std::unique_ptr<engine::testing::FrameHarness> app =
        std::make_unique<engine::testing::FrameHarness>(PS_ASSETS_DIR);
};

TEST_F(TestLevelTest, ThePilotDrivesTheShipAndItsGunsShootAnEnemyInReach) {
    auto& scenes = app->GetEngine().Scenes();
    scenes.LoadBuildList();
    scenes.LoadScene("test_level");
    // The singletons below are read only after the scene has been loaded and has run a few frames.
    app->Step(3);
    GameController* controller = BaseGameController::gameController.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsRunning());
    PlayerController* ship = PlayerController::i.Get();
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(ship->ship);
    EXPECT_EQ(ship->livesLeft, 3);
    EXPECT_EQ(ship->shootingPattern.LevelCount(), 3);
    EXPECT_EQ(ship->ship->Sockets().size(), 1u);

    const Vector3 start = ship->GetTransform().Position();
    app->StepSeconds(3);
    const Vector3 now = ship->GetTransform().Position();
    EXPECT_GT(Vec::Distance(start, now), 5.0f);
    EXPECT_NEAR(Vec::Magnitude(now), Planet::Radius(), 1e-2f);

    // An enemy a few units ahead of the model: it is aimed at and shot down.
    const int shotsBefore = PlayerMatchStats::Current().shots;
    const int killsBefore = PlayerMatchStats::Current().kills;
    const Transform& model = ship->shipTransform->GetTransform();
    SceneObject* enemyObject = app->Create("Target");
    enemyObject->SetLayer(Layers::NameToLayer("Enemy"));
    // Six units along the model's heading leave the curved surface, so the point is normalized and
    // scaled back to the planet's radius. Now the enemy sits on the ground, a little under 6 units
    // away.
    enemyObject->GetTransform().SetPosition(Vec::Normalized(now + model.Forward() * 6.0f) * Planet::Radius());
    // Kinematic, so that physics does not push the target away from its spot.
    enemyObject->AddComponent<RigidBody>()->SetKinematic(true);
    enemyObject->AddComponent<SphereCollider>()->SetRadius(1.0f);
    auto* enemy = enemyObject->AddComponent<playertest::TestEnemy>();
    enemy->health = 10;
    app->StepSeconds(2);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_GE(PlayerMatchStats::Current().kills - killsBefore, 1);
    EXPECT_GE(PlayerMatchStats::Current().shots - shotsBefore, 1);
    // The match statistics and the guns count shots separately, and the totals must agree over the
    // whole match, not just since the enemy appeared.
    EXPECT_EQ(PlayerMatchStats::Current().shots, ship->shootingPattern.ShotsFired());
    EXPECT_EQ(PlayerMatchStats::Current().livesLeft, ship->livesLeft);
    app->GetEngine().Quit();
}

TEST_F(TestLevelTest, AMinuteOfTheTurretLevelSendsItsWavesAndTheShipFightsThem) {
    auto& scenes = app->GetEngine().Scenes();
    scenes.LoadBuildList();
    scenes.LoadScene("test_level");
    app->Step();
    Spawner* spawner = Spawner::i.Get();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->TotalWaveCount(), 5);
    EXPECT_TRUE(Spawner::IsTurretWave(2));
    EXPECT_TRUE(Spawner::IsTurretWave(4));
    // This is a minute of game time run frame by frame. With the seed fixed in the fixture, the
    // pilot's random choices start from the same state in each run.
    app->StepSeconds(60);
    PlayerController* ship = PlayerController::i.Get();
    ASSERT_NE(ship, nullptr);
    const PlayerMatchStats& stats = PlayerMatchStats::Current();
    EXPECT_GE(spawner->waveReached, 2) << "the first wave was cleared";
    // At least a shot per volley (more while a multi-shot power-up runs).
    EXPECT_GT(ship->shootingPattern.VolleysFired(), 10);
    // One volley adds one or more shots, so the shot total may exceed the number of volleys but
    // not fall below it.
    EXPECT_GE(stats.shots, ship->shootingPattern.VolleysFired());
    EXPECT_GT(stats.kills, 0);
    EXPECT_LE(stats.kills, stats.shots);
    EXPECT_EQ(stats.livesLeft, ship->livesLeft);
    app->GetEngine().Quit();
}

}  // namespace
