#pragma once
// The level catalogue and the player's place in it. The first worlds are authored lists of level scenes;
// after them every world is generated: `randomWorldsLenght` levels, each drawn from a pool by a seed made
// of the world and level numbers (the last level of a world from its own pool), so a generated world always
// holds the same levels. A win advances the place and is saved at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "src/game/progression/AssetSaveHandler.h"
#include "src/game/progression/LevelSaveData.h"

using LevelProgressionBase = game::AssetSaveHandler<LevelSaveData>;

class LevelProgression : public LevelProgressionBase {
    ENGINE_TYPE(LevelProgression, LevelProgressionBase)
public:
    struct Level {
        // The scene's name, for authoring and checks only; the game loads by build index.
        std::string level;
        int32_t buildIndex = -1;
        void Reflect(engine::Reflector& r) {
            r.Field("level", level);
            r.Field("buildIndex", buildIndex);
        }
    };
    struct World {
        engine::Color solarSystemColor = engine::Color::White();
        std::vector<Level> levels;
        void Reflect(engine::Reflector& r) {
            r.Field("solarSystemColor", solarSystemColor);
            r.Field("levels", levels);
        }
    };

    // ---- designer-set ----
    std::vector<World> worlds;
    engine::Gradient randomColor;
    int32_t randomWorldsLenght = 5;
    std::vector<Level> randomLevels;
    std::vector<Level> finalLevels;

    // The level progression loaded last (none before one is loaded, or once it is gone).
    static LevelProgression* Instance();

    std::string SaveDataKey() const override { return "LevelProgression"; }
    int32_t SaveDataVersion() const override { return 0; }

    int32_t WorldId() const;
    int32_t LevelId() const;
    int32_t LevelsCompleted() const;
    int32_t LastBeatLevel() const { return lastBeatLevel; }
    void SetLastBeatLevel(int32_t value) { lastBeatLevel = value; }
    void ResetLastBeatLevel() { lastBeatLevel = -1; }
    // Whether the current world is one of the authored ones.
    bool IsAuthoredWorld() const;
    // The number of levels of the current world: its list's length when authored, else randomWorldsLenght.
    int32_t WorldSize() const;
    // The one-based number the player knows level `levelInWorld` of the current world by: the levels of
    // every earlier world (authored or generated) come before it.
    int32_t LevelNumber(int32_t levelInWorld) const;
    // The last win completed a world.
    bool BeatWorld() const { return lastBeatLevel > 0 && LevelId() == 0; }

    // After a win: one more level completed, the next level (or the next world after the last level).
    // The new place is persisted at once when the framework runs. Refused (logged) before the progress is
    // loaded.
    void Progress();
    // The build index of the current level's scene, or -1 when there is none (logged). A generated level
    // re-seeds the shared random generator with its seed first.
    int32_t GetLevel();
    // The seed of a generated level.
    static int32_t LevelSeed(int32_t world, int32_t level, bool isFinal);
    // A world's colour: its `solarSystemColor` when authored, else `randomColor` at the point the level
    // screen draws for it (the first float of a generator seeded with the world), without touching the
    // shared generator.
    engine::Color WorldColor(int32_t world) const;
    // The world a level scene is played in: the current world when it holds the scene (an authored world's
    // list, or the pools of a generated one), else the first authored world that lists it (a level opened
    // directly), else the current world.
    int32_t WorldOfLevel(int32_t buildIndex) const;

    void OnEnable() override;
    // Stored places outside the catalogue are brought back into it (see ClampState).
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("worlds", worlds);
        r.Field("randomColor", randomColor);
        r.Field("randomWorldsLenght", randomWorldsLenght);
        r.Field("randomLevels", randomLevels);
        r.Field("finalLevels", finalLevels);
    }

private:
    const LevelSaveData& Data() const;
    // A negative world or count becomes 0; a level outside 0 .. WorldSize - 1 becomes the world's last
    // level (below 0: the first), so the player neither skips ahead nor sits beyond the catalogue.
    void ClampState();

    int32_t lastBeatLevel = -1;
};
