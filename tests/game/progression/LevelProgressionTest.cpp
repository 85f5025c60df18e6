/*
 * Checks how wins move a player through authored worlds and on into generated ones, which scene
 * each place maps to, and how the place is stored and loaded. Make() builds a catalogue with
 * recognisable build indices, so a returned number tells its world and level or its pool. State
 * comes from CreateNewSaveData(), Place() or stored text, and must exist before Progress() has an
 * effect. Generated levels also use the engine's shared random generator, whose state some tests
 * compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Random.h"
#include "src/game/progression/LevelProgression.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using progressiontest::MakeAsset;
using progressiontest::Stored;
using Level = LevelProgression::Level;
using World = LevelProgression::World;

World MakeWorld(std::vector<int> buildIndices) {
    World w;
    for (int index : buildIndices)
        w.levels.push_back(Level{"scene_" + std::to_string(index), index});
    return w;
}

class LevelProgressionTest : public ::testing::Test {
protected:
    // Authored worlds of the given sizes (build indices 10, 11, ... per world 1, 2, ...), generated worlds
    // of `generatedSize` levels from pools of build indices 100.. and 200...
    LevelProgression* Make(std::vector<int> sizes, int generatedSize = 5, int randomPool = 4,
                           int finalPool = 3) {
        return MakeAsset<LevelProgression>(h, "levels.json", [&](LevelProgression& p) {
            for (size_t w = 0; w < sizes.size(); ++w) {
                std::vector<int> indices;
                for (int k = 0; k < sizes[w]; ++k)
                    indices.push_back(int(w + 1) * 10 + k);
                p.worlds.push_back(MakeWorld(indices));
            }
            p.randomWorldsLenght = generatedSize;
            for (int k = 0; k < randomPool; ++k)
                p.randomLevels.push_back(Level{"random", 100 + k});
            for (int k = 0; k < finalPool; ++k)
                p.finalLevels.push_back(Level{"final", 200 + k});
        });
    }
    // Sets the state directly instead of through stored text, so tests can start from places that
    // loading would correct.
    static void Place(LevelProgression& p, int world, int level, int completed = 0) {
        p.SetState(std::make_unique<LevelSaveData>(LevelSaveData{world, level, completed}));
    }

    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
};

// What is expected after a number of wins from a fresh start. lastBeat is the index, within its
// own world, of the level won last, and -1 when nothing has been won.
struct ProgressCase {
    std::vector<int> sizes;
    int wins;
    int world, level, completed, lastBeat;
    bool beatWorld;
};

class ProgressTable : public LevelProgressionTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTable, WinsAdvanceThroughTheWorlds) {
    const ProgressCase& c = GetParam();
    LevelProgression* p = Make(c.sizes);
    p->CreateNewSaveData();
    for (int k = 0; k < c.wins; ++k)
        p->Progress();
    EXPECT_EQ(p->WorldId(), c.world);
    EXPECT_EQ(p->LevelId(), c.level);
    EXPECT_EQ(p->LevelsCompleted(), c.completed);
    EXPECT_EQ(p->LastBeatLevel(), c.lastBeat);
    EXPECT_EQ(p->BeatWorld(), c.beatWorld);
}

// In these rows beatWorld is true only where the new level is 0 and lastBeat is above 0. For sizes
// {3, 2} and 12 wins: 3 + 2 finish the authored worlds, 5 more finish world 2, and the last 2
// reach level 2 of world 3.
INSTANTIATE_TEST_SUITE_P(
    Worlds, ProgressTable,
    ::testing::Values(
        // Sizes 3 and 2: three wins finish world 0, one more is an ordinary win in world 1.
        ProgressCase{{3, 2}, 0, 0, 0, 0, -1, false}, ProgressCase{{3, 2}, 1, 0, 1, 1, 0, false},
        ProgressCase{{3, 2}, 3, 1, 0, 3, 2, true}, ProgressCase{{3, 2}, 4, 1, 1, 4, 0, false},
        ProgressCase{{3, 2}, 5, 2, 0, 5, 1, true},
        // Past the authored worlds every world has the generated size (5).
        ProgressCase{{3, 2}, 10, 3, 0, 10, 4, true}, ProgressCase{{3, 2}, 12, 3, 2, 12, 1, false},
        // A world of one level: each win moves on a world, but never counts as beating it.
        ProgressCase{{1, 1}, 1, 1, 0, 1, 0, false}, ProgressCase{{1, 1}, 2, 2, 0, 2, 0, false},
        // No authored worlds at all.
        ProgressCase{{}, 5, 1, 0, 5, 4, true}));

TEST_F(LevelProgressionTest, ALevelBeyondAShrunkWorldMovesOnAtTheNextWin) {
    LevelProgression* p = Make({2, 2});
    Place(*p, 0, 4, 7);  // set while world 0 still had more levels
    // Level 4 lies past the end of a world of 2. The step must treat any level at or beyond the
    // size as finished; testing for equality alone would keep the player in world 0.
    p->Progress();
    EXPECT_EQ(p->WorldId(), 1);
    EXPECT_EQ(p->LevelId(), 0);
    EXPECT_EQ(p->LevelsCompleted(), 8);
}

TEST_F(LevelProgressionTest, ALossKeepsThePlaceAndClearsTheLastWin) {
    LevelProgression* p = Make({3});
    p->CreateNewSaveData();
    p->Progress();
    p->ResetLastBeatLevel();
    EXPECT_EQ(p->LevelId(), 1);
    EXPECT_EQ(p->LevelsCompleted(), 1);
    EXPECT_EQ(p->LastBeatLevel(), -1);
    // Loading the asset again forgets the last win as well: it is not saved.
    p->SetLastBeatLevel(0);
    p->OnEnable();
    EXPECT_EQ(p->LastBeatLevel(), -1);
    EXPECT_EQ(p->State(), nullptr);
}

TEST_F(LevelProgressionTest, AWinBeforeTheProgressIsLoadedIsRefused) {
    LevelProgression* p = Make({3});
    p->Progress();
    EXPECT_EQ(p->State(), nullptr) << "left for the save manager to load";
    EXPECT_EQ(p->LevelsCompleted(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the progress is not loaded"));
}

TEST_F(LevelProgressionTest, AuthoredWorldsNameTheirScenesInOrder) {
    LevelProgression* p = Make({3, 2});
    std::vector<int> scenes;
    p->CreateNewSaveData();
    for (int k = 0; k < 5; ++k) {
        // The scene is read before each win, since Progress() already moves on to the next place.
        scenes.push_back(p->GetLevel());
        p->Progress();
    }
    EXPECT_EQ(scenes, (std::vector<int>{10, 11, 12, 20, 21}));
}

TEST_F(LevelProgressionTest, AnAuthoredWorldWithoutLevelsHasNoScene) {
    LevelProgression* p = Make({0});
    p->CreateNewSaveData();
    EXPECT_EQ(p->GetLevel(), -1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "World 0 has no level 0"));
    p->Progress();  // an empty world is left behind at once
    EXPECT_EQ(p->WorldId(), 1);
}

TEST_F(LevelProgressionTest, LevelsAreNumberedOnAcrossAuthoredAndGeneratedWorlds) {
    LevelProgression* p = Make({3, 2}, 5);
    struct Case {
        int world, levelInWorld, number;
    };
    // Numbers start at 1 and count all levels in earlier worlds. World 3, level 4 gives 3 + 2 + 5
    // + 4 + 1 = 15, where the 5 is the generated world 2. The level comes from the argument, so
    // the state is always placed at level 0.
    for (const Case& c :
         {Case{0, 0, 1}, Case{0, 2, 3}, Case{1, 0, 4}, Case{1, 1, 5}, Case{2, 0, 6}, Case{3, 4, 15}}) {
        Place(*p, c.world, 0);
        EXPECT_EQ(p->LevelNumber(c.levelInWorld), c.number) << c.world << "/" << c.levelInWorld;
    }
    // Far out it stops at the largest number rather than wrapping round.
    Place(*p, 0x7fffffff, 0);
    EXPECT_EQ(p->LevelNumber(4), 0x7fffffff);
}

TEST_F(LevelProgressionTest, GeneratedLevelSeedsMixWorldAndLevel) {
    // The ordinary value fits 7 * world + 3 * level: 28 + 6 = 34. The final-level value fits 3 *
    // level - 7 * world: 12 - 28 = -16. Changing this mix would change which scenes players meet
    // at a given place.
    EXPECT_EQ(LevelProgression::LevelSeed(4, 2, false), 34);
    EXPECT_EQ(LevelProgression::LevelSeed(4, 4, true), -16);
    EXPECT_EQ(LevelProgression::LevelSeed(0, 0, false), 0);
    // Wraps like 32-bit arithmetic instead of overflowing.
    EXPECT_EQ(LevelProgression::LevelSeed(0x7fffffff, 0, false), int32_t(0x7fffffffu * 7u));
}

TEST_F(LevelProgressionTest, AGeneratedLevelIsTheSeedsDrawFromItsPool) {
    LevelProgression* p = Make({3, 2});
    struct Case {
        int world, level, seed, base, pool;
    };
    // Levels 0 to 3 from the random pool, the last (4) from the final pool.
    for (const Case& c : {Case{4, 2, 34, 100, 4}, Case{4, 4, -16, 200, 3}, Case{2, 0, 14, 100, 4},
                          Case{7, 3, 58, 100, 4}, Case{7, 4, -37, 200, 3}}) {
        Place(*p, c.world, c.level);
        EXPECT_FALSE(p->IsAuthoredWorld());
        // The expected scene is worked out with a separate generator: one draw from the seed,
        // added to the pool's first build index. A negative seed such as -16 is converted to
        // unsigned first.
        engine::RandomGenerator expected(uint32_t(c.seed));
        const int want = c.base + expected.Range(0, c.pool);
        // Puts the shared generator in an unrelated state, so the result can match only if
        // GetLevel() seeds it itself. The equal states afterwards also show that exactly the same
        // drawing was done.
        engine::Random::InitState(12345);
        EXPECT_EQ(p->GetLevel(), want) << "world " << c.world << " level " << c.level;
        // The shared generator goes on from the seed's state, and the same place gives the same scene.
        EXPECT_EQ(engine::Random::GetState(), expected.GetState());
        EXPECT_EQ(p->GetLevel(), want);
    }
}

TEST_F(LevelProgressionTest, AnEmptyPoolGivesNoLevelInsteadOfADraw) {
    for (bool finalEmpty : {false, true}) {
        LevelProgression* p = Make({}, 5, finalEmpty ? 4 : 0, finalEmpty ? 0 : 3);
        // With generated worlds of 5 levels, level 4 is the last and uses the final pool, while
        // level 1 uses the random pool. Each pass empties the pool its level needs and fills the
        // other.
        Place(*p, 0, finalEmpty ? 4 : 1);
        const auto before = engine::Random::GetState();
        EXPECT_EQ(p->GetLevel(), -1);
        EXPECT_EQ(engine::Random::GetState(), before) << "no draw, no re-seed";
        EXPECT_TRUE(log.Contains(engine::LogType::Error, finalEmpty ? "final levels" : "random levels"));
    }
}

TEST_F(LevelProgressionTest, SaveDataIsTheThreeNumbersInTheirOrder) {
    LevelProgression* p = Make({3, 2});
    EXPECT_EQ(p->SaveDataKey(), "LevelProgression");
    EXPECT_EQ(p->SaveDataVersion(), 0);
    p->CreateNewSaveData();
    EXPECT_EQ(p->GetSaveData(), R"({"world":0,"level":0,"levelsCompleted":0})");
    p->LoadSaveDataWrapper(Stored(R"({"world":1,"level":1,"levelsCompleted":9})"));
    EXPECT_EQ(p->WorldId(), 1);
    EXPECT_EQ(p->LevelId(), 1);
    EXPECT_EQ(p->LevelsCompleted(), 9);
    EXPECT_EQ(p->GetSaveData(), R"({"world":1,"level":1,"levelsCompleted":9})");
}

TEST_F(LevelProgressionTest, StoredPlacesOutsideTheCatalogueAreBroughtBack) {
    struct Case {
        const char* stored;
        int world, level, completed;
    };
    LevelProgression* p = Make({3, 2});
    // Each number is limited on its own. A negative world becomes 0 and keeps its level, and a
    // level past the end becomes the last one, so 3 in a world of 3 becomes 2. World 6 is kept,
    // because generated worlds follow the authored ones.
    for (const Case& c : {
             Case{R"({"world":-2,"level":1,"levelsCompleted":4})", 0, 1, 4},
             Case{R"({"world":0,"level":3,"levelsCompleted":4})", 0, 2, 4},  // at the world's size
             Case{R"({"world":1,"level":9,"levelsCompleted":4})", 1, 1, 4},  // beyond it
             Case{R"({"world":0,"level":-1,"levelsCompleted":-3})", 0, 0, 0},
             Case{R"({"world":6,"level":7,"levelsCompleted":30})", 6, 4, 30},  // generated: size 5
         }) {
        p->LoadSaveDataWrapper(Stored(c.stored));
        EXPECT_EQ(p->WorldId(), c.world) << c.stored;
        EXPECT_EQ(p->LevelId(), c.level) << c.stored;
        EXPECT_EQ(p->LevelsCompleted(), c.completed) << c.stored;
    }
}

TEST_F(LevelProgressionTest, UnreadableDataStartsFresh) {
    LevelProgression* p = Make({3});
    p->LoadSaveDataWrapper(Stored("{not json"));
    ASSERT_NE(p->State(), nullptr);
    // The fallback is a real default state, not a null one, so later wins are accepted.
    EXPECT_EQ(*p->State(), LevelSaveData{});
}

}  // namespace
