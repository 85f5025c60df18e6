/*
 * Checks that the end-of-level report gathers its values from several live objects in the scene.
 * Each input gets a different number, so a mix-up between fields would show.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/game/analytics/LevelEndStats.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/progression/LevelProgression.h"
#include "tests/support/FrameHarness.h"

namespace {

TEST(LevelEndStats, AreReadFromTheSpawnerAndTheWalletAtTheMomentOfTheReport) {
    engine::PlayerPreferences preferences;
    engine::PlayerPreferences::SetShared(&preferences);
    {
        engine::testing::FrameHarness h;
        auto* spawner = h.Add<Spawner>("Spawner");
        auto* wallet = h.Add<CurrencyController>("Coins");
        spawner->waveReached = 6;
        spawner->levelAttempts = 3;
        spawner->roundTimer = 92.25f;
        // The asset database takes ownership, and the raw pointer is kept to set the state and
        // link the spawner.
        auto* levels = static_cast<LevelProgression*>(
            h.GetEngine().Assets().Add("levels.json", std::make_unique<LevelProgression>()));
        // The third value is the completed-level total that the report must return.
        levels->SetState(std::make_unique<LevelSaveData>(LevelSaveData{0, 0, 8}));
        spawner->progression = levels;
        wallet->currencyThisRun = 140;
        const LevelEndStats s = LevelEndStats::Read();
        EXPECT_EQ(s.waveReached, 6);
        EXPECT_EQ(s.levelAttempts, 3);
        EXPECT_FLOAT_EQ(s.levelTimeTaken, 92.25f);
        EXPECT_EQ(s.levelCoinsCollected, 140);
        EXPECT_EQ(s.totalLevelsCompleted, 8);
        // The level id comes from the active scene, not from the spawner.
        EXPECT_EQ(s.levelId, h.GetEngine().ActiveScene().BuildIndex());
    }
    // Cleared after the harness is gone and before the local preferences are destroyed.
    engine::PlayerPreferences::SetShared(nullptr);
}

}  // namespace
