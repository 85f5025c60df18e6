// The shipped scenes: every scene of the build loads and runs its first frames without a content error or
// a logged error, and every level of the catalogue is playable on its own planet: a spawner, turrets that
// rise to the planet's surface, and the ship settled on that surface.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/math/Vec.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/game/analytics/CheckForGDPR.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/enemies/TurretEnemy.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"
#include "src/game/progression/LevelProgression.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempDataFolder.h"

namespace {

// One scene in an app of its own: its own data folder and preference store, the time server offline and
// the consent question answered as a headless run answers it.
class SceneRun {
public:
    explicit SceneRun(const std::string& scene) {
        CheckForGDPR::SetScriptedAnswer(CheckForGDPR::ScriptedAnswer::Decline);
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        engine::PlayerPreferences::SetShared(&preferences);
        app = std::make_unique<engine::testing::FrameHarness>(PS_ASSETS_DIR);
        auto& scenes = app->GetEngine().Scenes();
        scenes.LoadBuildList();
        try {
            scenes.LoadScene(scene);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    ~SceneRun() {
        app->GetEngine().Quit();
        app.reset();
        engine::PlayerPreferences::SetShared(nullptr);
        UnbiasedTime::SetDefaultResolver(nullptr);
    }
    engine::testing::FrameHarness& App() { return *app; }
    // The content error that kept the scene from loading, empty when it loaded.
    std::string error;

private:
    engine::testing::TempDataFolder data;
    engine::PlayerPreferences preferences;
    engine::testing::LogCapture log;  // keeps the run's lines out of the test output

public:
    engine::testing::LogCapture& Log() { return log; }

private:
    std::unique_ptr<engine::testing::FrameHarness> app;
};

std::vector<std::string> BuildList() {
    engine::testing::FrameHarness h(PS_ASSETS_DIR);
    h.GetEngine().Scenes().LoadBuildList();
    return h.GetEngine().Scenes().BuildList();
}

// One scene of the build: loads and runs half a second without an error.
void CheckRunsCleanly(const std::string& name) {
    SCOPED_TRACE(name);
    SceneRun run(name);
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.App().GetEngine().ActiveScene().Name(), name);
    run.App().Step(30);
    for (const auto& line : run.Log().Lines())
        if (line.type == engine::LogType::Error || line.type == engine::LogType::Exception)
            ADD_FAILURE() << line.message;
}

// One level: its spawner, its turrets rising onto its planet's surface and the ship settled there.
void CheckPlayable(const std::string& name) {
    SCOPED_TRACE(name);
    SceneRun run(name);
    ASSERT_EQ(run.error, "");
    ASSERT_EQ(run.App().GetEngine().ActiveScene().Name(), name);
    run.App().Step(120);
    Spawner* spawner = Spawner::i.Get();
    ASSERT_NE(spawner, nullptr);
    const float radius = Planet::Radius();
    if (!spawner->isBossLevel) {
        auto turrets = run.App().GetEngine().FindObjectsOfType<TurretEnemy>();
        ASSERT_FALSE(turrets.empty()) << "a turret level ends with its last turret";
        for (TurretEnemy* turret : turrets) {
            EXPECT_FLOAT_EQ(turret->fightHeightFromWorldCenter, radius) << "rises onto the surface";
            EXPECT_LT(turret->hideHeightFromWorldCenter, radius) << "hides inside the planet";
        }
    }
    PlayerController* ship = PlayerController::i.Get();
    ASSERT_NE(ship, nullptr);
    EXPECT_NEAR(engine::Vec::Magnitude(ship->GetTransform().Position()), radius, 1.5f) << "on the surface";
}

TEST(WorldsContentTest, EverySceneOfTheBuildLoadsAndRunsWithoutErrors) {
    const std::vector<std::string> scenes = BuildList();
    ASSERT_GE(scenes.size(), 3u);
    for (const std::string& name : scenes)
        CheckRunsCleanly(name);
}

TEST(WorldsContentTest, EveryCataloguedLevelIsPlayableOnItsOwnPlanet) {
    std::vector<std::string> levelScenes;
    {
        engine::testing::FrameHarness h(PS_ASSETS_DIR);
        auto* levels = h.GetEngine().Assets().Load<LevelProgression>("data/levels.json");
        ASSERT_NE(levels, nullptr);
        ASSERT_GE(levels->worlds.size(), 2u) << "two authored worlds";
        for (const auto& world : levels->worlds) {
            EXPECT_EQ(world.levels.size(), 5u);
            for (const auto& level : world.levels)
                levelScenes.push_back(level.level);
        }
        EXPECT_GE(levels->randomLevels.size(), 6u);
        for (const auto& level : levels->randomLevels)
            levelScenes.push_back(level.level);
        for (const auto& level : levels->finalLevels)
            levelScenes.push_back(level.level);
    }
    for (const std::string& name : levelScenes)
        CheckPlayable(name);
}

}  // namespace
