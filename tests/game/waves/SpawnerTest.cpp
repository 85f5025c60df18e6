/*
 * Runs the wave spawner frame by frame on a small test planet and checks which wave numbers it
 * raises, what it puts into the scene and when it moves on. Turrets are placed before the spawner,
 * since the highest turret wave decides how many waves there are. Recipes and limits go in through
 * the callback of AddSpawner, which runs while the spawner's object is still inactive, so they are
 * in place when it wakes. From then on the scene appends raised wave numbers to `raised`, and
 * tests step time, kill enemies or turrets, and compare that list with the spawner's own state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "src/game/enemies/BossEnemyController.h"
#include "src/game/progression/LevelProgression.h"
#include "tests/game/waves/WaveTestSupport.h"

using namespace engine;
using wavetest::WaveScene;

namespace {

// The upper end of a range is exclusive: {2, 3} gives two enemies and {1, 2} one, while {0, 0}
// gives none. Fixed counts are written this way so that the tests don't depend on chance.
Spawner::Wave Recipe(MinMaxInt basic, MinMaxInt mines, int32_t limit = 0, bool ghost = false) {
    Spawner::Wave w;
    w.basic = basic;
    w.mines = mines;
    w.limit = limit;
    w.ghostWave = ghost;
    return w;
}

// Two basic enemies per recipe wave.
const Spawner::Wave TWO_BASIC = Recipe({2, 3}, {0, 0});

TEST(SpawnerTest, TurretsAtWavesTwoAndFourMakeFiveWavesWithTurretWavesHoldingUntilTheirTurretFalls) {
    WaveScene s;
    TurretEnemy* second = s.AddTurret(2);
    TurretEnemy* fourth = s.AddTurret(4);
    // A single recipe serves waves 0, 1 and 3; waves 2 and 4 belong to the turrets and use none.
    Spawner* spawner = s.AddSpawner([](Spawner& sp) { sp.waves = {TWO_BASIC}; });
    s.h.Step();
    // The count is the highest turret wave plus one, as waves are numbered from 0: 4 + 1 = 5.
    EXPECT_EQ(spawner->TotalWaveCount(), 5);
    EXPECT_EQ(Spawner::aliveTurrets, 2);
    EXPECT_TRUE(Spawner::IsTurretWave(2));
    EXPECT_TRUE(Spawner::IsTurretWave(4));
    EXPECT_FALSE(Spawner::IsTurretWave(3));

    // Waves 0 and 1: two counted enemies each; the next wave comes only once both are dead.
    for (int w = 0; w < 2; ++w) {
        // Long enough for the 0.1 s start delay, the 0.05 s pauses between spawns and the fall, so
        // the enemies are counted after they have landed.
        s.Settle();
        EXPECT_EQ(s.raised.back(), w);
        EXPECT_EQ(int(s.Basics().size()), 2) << "wave " << w;
        EXPECT_EQ(spawner->AliveEnemies(), 2);
        s.KillBasics();
        // KillBasics has already stepped one frame; two more give the spawner time to see the
        // empty wave and raise the next number.
        s.h.Step(2);
    }
    // Wave 2 is the first turret's: nothing spawns and it waits for the turret.
    EXPECT_EQ(s.raised.back(), 2);
    // Waves 0 and 1 have ended and wave 2 is only running, hence two.
    EXPECT_EQ(s.indicator->Progressed(), 2);
    s.Settle();
    EXPECT_TRUE(spawner->TurretWaveRunning());
    EXPECT_TRUE(s.Basics().empty());
    EXPECT_TRUE(second->CanTakeDamage());
    second->KillSelf();
    s.h.Step(2);
    // The end sequence depends on the number of living turrets, which has gone from 2 to 1 here,
    // and not on a turret wave being cleared.
    EXPECT_FALSE(s.end->isRunning) << "a turret is still standing";
    EXPECT_EQ(s.raised.back(), 3);
    s.Settle();
    EXPECT_EQ(int(s.Basics().size()), 2);
    s.KillBasics();
    s.h.Step(2);
    EXPECT_EQ(s.raised.back(), 4);
    s.Settle();
    fourth->KillSelf();
    s.h.Step(2);
    EXPECT_EQ(s.raised, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // One past the last raised number, 4.
    EXPECT_EQ(spawner->waveReached, 5);
    // The planet's destruction stops the spawner before its last wave's end.
    EXPECT_EQ(s.indicator->Progressed(), 4);
    EXPECT_TRUE(spawner->IsStopped());
    EXPECT_TRUE(s.end->isRunning);
    EXPECT_EQ(Spawner::aliveTurrets, 0);
}

// Two turrets sharing a wave must not raise it twice. With 0 as the highest turret wave there is
// no recipe wave before it, so the recipe stays unused and waveReached stays at 0.
TEST(SpawnerTest, TurretsAllAtWaveZeroRaiseWaveZeroOnceAndSpawnNothing) {
    WaveScene s;
    s.AddTurret(0);
    s.AddTurret(0);
    Spawner* spawner = s.AddSpawner([](Spawner& sp) { sp.waves = {TWO_BASIC}; });
    s.Settle();
    EXPECT_EQ(s.raised, std::vector<int32_t>{0});
    EXPECT_EQ(spawner->waveReached, 0);
    EXPECT_TRUE(s.Basics().empty());
    EXPECT_TRUE(spawner->Finished());
}

TEST(SpawnerTest, ALevelWithoutTurretsSendsNothing) {
    WaveScene s;
    Spawner* spawner = s.AddSpawner([](Spawner& sp) { sp.waves = {TWO_BASIC}; });
    s.Settle();
    // The search for the highest turret wave starts from the smallest int32_t, and one is added
    // even when no turret was found. The result is negative, so no wave is ever due.
    EXPECT_EQ(spawner->TotalWaveCount(), std::numeric_limits<int32_t>::min() + 1);
    EXPECT_TRUE(s.raised.empty());
    EXPECT_TRUE(spawner->Finished());
}

TEST(SpawnerTest, SurvivorsChaseOnceNoMoreThanTheLimitAreAlive) {
    struct Case {
        int32_t limit;
        int killsBeforeChase;  // -1: never before the wave is clear
    };
    // Three enemies are alive at first. Limit 1 is met after two kills (3 - 2 = 1), limits 3 and 5
    // before any kill, and limit 0 never while an enemy lives.
    for (const Case c : {Case{0, -1}, Case{1, 2}, Case{3, 0}, Case{5, 0}}) {
        WaveScene s;
        s.AddTurret(1);
        s.AddSpawner([&](Spawner& sp) { sp.waves = {Recipe({3, 4}, {0, 0}, c.limit)}; });
        s.Settle();
        // Taken once before the kills, because Basics() leaves out the dead and its indices would
        // shift with each kill.
        std::vector<AsteroidEnemy*> alive = s.Basics();
        ASSERT_EQ(alive.size(), 3u);
        for (int killed = 0; killed < 3; ++killed) {
            // At most two of the three are dead at this point, so front() has a survivor to look
            // at.
            const bool chasing = s.Basics().front()->movementType == MovementType::Chasing;
            EXPECT_EQ(chasing, c.killsBeforeChase >= 0 && killed >= c.killsBeforeChase)
                << "limit " << c.limit << " after " << killed << " kills";
            alive[size_t(killed)]->KillSelf();
            s.h.Step(2);
        }
        EXPECT_EQ(s.raised.back(), 1) << "the cleared wave moves on";
    }
}

TEST(SpawnerTest, MinesAreNotCountedSoAMinesOnlyWaveEndsOnceSpawned) {
    WaveScene s;
    s.AddTurret(1);
    Spawner* spawner = s.AddSpawner([](Spawner& sp) { sp.waves = {Recipe({0, 0}, {2, 3})}; });
    // Spawning takes about 0.2 s (0.1 s delay and two pauses of 0.05 s), so half a second covers
    // it. Wave 1, raised next, is the turret's.
    s.h.StepSeconds(0.5f);
    EXPECT_EQ(s.CountMines(), 2);
    EXPECT_EQ(spawner->AliveEnemies(), 0);
    EXPECT_EQ(s.raised.back(), 1);
}

TEST(SpawnerTest, AGhostWaveWithNothingCountedWaitsForTheTutorial) {
    WaveScene s;
    s.AddTurret(1);
    Spawner* spawner = s.AddSpawner([](Spawner& sp) { sp.waves = {Recipe({0, 0}, {1, 2}, 0, true)}; });
    // Far longer than one mine needs to spawn, so a wave still at 0 shows that the spawner is
    // waiting and not merely busy.
    s.h.StepSeconds(2);
    EXPECT_EQ(s.raised.back(), 0);
    EXPECT_TRUE(spawner->WaitingForGhostWaveEnd());
    spawner->TriggerWaveEnd();
    s.h.Step(2);
    EXPECT_EQ(s.raised.back(), 1);
}

TEST(SpawnerTest, AnEarlyWaveEndFromTheTutorialIsKeptForTheGhostWave) {
    WaveScene s;
    s.AddTurret(1);
    Spawner* spawner = s.AddSpawner([](Spawner& sp) {
        sp.waves = {Recipe({0, 0}, {3, 4}, 0, true)};
        // Replaces the short pause set by AddSpawner. Three mines with 0.5 s between them can't
        // all be out after 0.3 s, so the end signal below arrives in mid-spawn.
        sp.delayBetweenSpawn = MinMaxFloat(0.5f, 0.5f);
    });
    s.h.StepSeconds(0.3f);  // spawning its mines
    ASSERT_EQ(s.raised.back(), 0);
    // The early signal must neither be lost nor cut the wave short: all three mines still appear,
    // and the wave then ends without a second call.
    spawner->TriggerWaveEnd();
    s.h.StepSeconds(2);
    EXPECT_EQ(s.CountMines(), 3);
    EXPECT_FALSE(spawner->WaitingForGhostWaveEnd());
    EXPECT_EQ(s.raised.back(), 1);
}

TEST(SpawnerTest, AGhostWaveWithCountedEnemiesAliveDoesNotWaitForTheTutorial) {
    WaveScene s;
    s.AddTurret(1);
    // One counted enemy is enough to end the ghost wave by its death, so TriggerWaveEnd is not
    // called here.
    Spawner* spawner = s.AddSpawner([](Spawner& sp) { sp.waves = {Recipe({1, 2}, {0, 0}, 0, true)}; });
    s.Settle();
    EXPECT_FALSE(spawner->WaitingForGhostWaveEnd());
    s.KillBasics();
    s.h.Step(2);
    EXPECT_EQ(s.raised.back(), 1);
}

TEST(SpawnerTest, FollowingTheListUsesTheRecipesInOrderThenGoesOnFromARandomOne) {
    WaveScene s;
    // Leaves nine recipe waves, 0 to 8, before the turret wave whose number is the last one
    // raised.
    s.AddTurret(9);
    // Recipe k spawns k + 1 mines and nothing counted, so each wave ends once spawned.
    std::vector<int> minesPerWave;
    Spawner* spawner = s.AddSpawner([](Spawner& sp) {
        sp.followWaveList = true;
        sp.waves = {Recipe({0, 0}, {1, 2}), Recipe({0, 0}, {2, 3}), Recipe({0, 0}, {3, 4})};
    });
    int before = 0;
    // The mines stay in the scene, so their count only grows. When wave w is raised, the growth
    // since the previous call is what wave w - 1 spawned, and entry k of minesPerWave belongs to
    // wave k. Wave 0 has no predecessor to record.
    spawner->onWaveChanged.Add([&](int32_t w) {
        if (w > 0) minesPerWave.push_back(s.CountMines() - before);
        before = s.CountMines();
    });
    s.h.StepSeconds(5);
    ASSERT_EQ(s.raised.back(), 9);
    ASSERT_EQ(minesPerWave.size(), 9u);
    EXPECT_EQ(minesPerWave[0], 1);
    EXPECT_EQ(minesPerWave[1], 2);
    EXPECT_EQ(minesPerWave[2], 3);
    // From the fourth on: each wave follows its predecessor in the list unless that one was the last.
    for (size_t k = 4; k < minesPerWave.size(); ++k) {
        // After the last recipe (3 mines) the next pick is random again and can't be predicted.
        // Otherwise the step is fixed: 1 mine is followed by 2, and 2 by 3. Index 3 is itself a
        // random pick, so the loop starts at 4.
        if (minesPerWave[k - 1] == 3) continue;
        EXPECT_EQ(minesPerWave[k], minesPerWave[k - 1] + 1) << "wave " << k;
    }
}

TEST(SpawnerTest, ARecipeWaveWithoutRecipesIsLoggedAndCountsAsEmpty) {
    engine::testing::LogCapture log;
    WaveScene s;
    s.AddTurret(1);
    Spawner* spawner = s.AddSpawner([](Spawner&) {});
    s.h.StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains(LogType::Error, "no waves are set"));
    // Wave 0 has nothing to spawn and ends at once, which leads straight to the turret's wave 1.
    EXPECT_EQ(s.raised, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(spawner->TurretWaveRunning());
}

TEST(SpawnerTest, StopSpawningEndsTheWavesAndTheRoundTimerCountsFrameTime) {
    WaveScene s;
    s.AddTurret(3);
    Spawner* spawner = s.AddSpawner([](Spawner& sp) { sp.waves = {TWO_BASIC}; });
    // Both enemies of wave 0 are out by now, so killing them after the stop would normally bring
    // wave 1.
    s.h.StepSeconds(0.5f);
    spawner->StopSpawning();
    s.KillBasics();
    s.Settle();
    s.KillBasics();
    s.h.Step(2);
    EXPECT_EQ(s.raised, std::vector<int32_t>{0});
    // The timer goes on after StopSpawning. Each KillBasics also steps a frame; those two frames,
    // about 0.033 s, are not in the sum but fit the tolerance.
    EXPECT_NEAR(spawner->roundTimer, 0.5f + 3.5f + 2.0f / 60.0f, 0.05f);
}

TEST(SpawnerTest, ABossLevelHandsOverToTheBossAndSendsNoWaves) {
    WaveScene s;
    s.AddTurret(1);
    auto* boss = s.h.Add<BossEnemyController>("Boss");
    s.AddSpawner([&](Spawner& sp) {
        sp.isBossLevel = true;
        sp.bossController = boss;
        sp.waves = {TWO_BASIC};
    });
    s.Settle();
    EXPECT_TRUE(boss->IsSetUp());
    EXPECT_TRUE(s.raised.empty());
}

TEST(SpawnerTest, EachStartCountsAnAttemptUnderTheLevelsKeyAndFlushesIt) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "spawner_attempts";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    std::string key;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // Both rounds open the same preference file with a fresh scene, as two starts of the same
        // level would. The scene is destroyed at the end of each round, before the file is
        // reopened below.
        WaveScene s(path);
        Spawner* spawner = s.AddSpawner([](Spawner&) {});
        s.h.Step();
        EXPECT_EQ(spawner->levelAttempts, attempt);
        key = Spawner::AttemptsKey(spawner->GetGameObject().GetScene()->BuildIndex());
    }
    // A result of 0 from rfind with start position 0 means that the key begins with this prefix.
    EXPECT_EQ(key.rfind("Planet_", 0), 0u);
    PlayerPreferences reopened(path);
    EXPECT_EQ(reopened.GetInt(key), 2) << "stored without a save by anyone else";
    std::filesystem::remove_all(dir);
}

TEST(SpawnerTest, MultipliersGrowWithCompletedLevels) {
    WaveScene s;
    // Set before the first step, in which the turret's health is scaled.
    s.AddTurret(0)->maxHealth = 200;
    auto* levels = static_cast<LevelProgression*>(
        s.h.GetEngine().Assets().Add("levels.json", std::make_unique<LevelProgression>()));
    levels->SetState(std::make_unique<LevelSaveData>(LevelSaveData{0, 0, 5}));
    Spawner* spawner = s.AddSpawner([levels](Spawner& sp) {
        sp.multiplier = 0.1f;
        sp.turretMultiplier = 0.25f;
        sp.progression = levels;
    });
    s.h.Step();
    // One plus the factor times the 5 from the save data: 1 + 0.1 * 5 = 1.5, and 1 + 0.25 * 5 =
    // 2.25 for turrets. The turret's 200 health thus becomes 200 * 2.25 = 450.
    EXPECT_FLOAT_EQ(spawner->GetMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(spawner->GetTurretMultiplier(), 2.25f);
    EXPECT_FLOAT_EQ(engine::FindObjectsOfType<TurretEnemy>().front()->Health(), 450.0f);
}

}  // namespace
