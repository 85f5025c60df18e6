/*
 * Keeps the player's place in the level catalogue and turns it into a scene to load, a number to
 * show and a world colour. The place lives in the save state; reads without a state fall back to a
 * default record, while Progress refuses to write. GetLevel looks an authored world up in its list
 * and draws a generated one from a pool by seed. Loading clamps the stored place, since the
 * catalogue may have changed since it was saved.
 */
#include "src/game/progression/LevelProgression.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Random.h"
#include "src/core/DevLog.h"
#include "src/game/progression/ProgressSaving.h"
#include "src/game/progression/ProgressionLink.h"

ENGINE_REGISTER_TYPE(LevelProgression)

namespace {
// A weak spot for order of start-up is avoided by the function-local static: it is built on first
// use, whichever asset is enabled first.
engine::Ref<LevelProgression>& Loaded() {
    static engine::Ref<LevelProgression> loaded;
    return loaded;
}
const LevelSaveData& NoData() {
    static const LevelSaveData none;
    return none;
}
}  // namespace

LevelProgression* LevelProgression::Instance() {
    return Loaded().Get();
}

void LevelProgression::OnEnable() {
    Super::OnEnable();
    lastBeatLevel = -1;
    // The latest asset enabled replaces the earlier one, and the links below look it up at each
    // call instead of capturing it.
    Loaded() = this;
    // The match's win and loss reach the loaded progression through these.
    ProgressionLink::progress = [] {
        if (LevelProgression* levels = Instance()) levels->Progress();
    };
    ProgressionLink::clearLastBeatLevel = [] {
        if (LevelProgression* levels = Instance()) levels->ResetLastBeatLevel();
    };
}

const LevelSaveData& LevelProgression::Data() const {
    return State() ? *State() : NoData();
}

int32_t LevelProgression::WorldId() const {
    return Data().world;
}

int32_t LevelProgression::LevelId() const {
    return Data().level;
}

int32_t LevelProgression::LevelsCompleted() const {
    return Data().levelsCompleted;
}

bool LevelProgression::IsAuthoredWorld() const {
    const int32_t world = WorldId();
    return world >= 0 && size_t(world) < worlds.size();
}

engine::Color LevelProgression::WorldColor(int32_t world) const {
    if (world >= 0 && size_t(world) < worlds.size()) return worlds[size_t(world)].solarSystemColor;
    // A local generator seeded with the world number gives the same colour at every call.
    engine::RandomGenerator draw{uint32_t(world)};
    return randomColor.Evaluate(draw.Range(0.0f, 1.0f));
}

int32_t LevelProgression::WorldOfLevel(int32_t buildIndex) const {
    const auto lists = [buildIndex](const std::vector<Level>& levels) {
        return std::any_of(levels.begin(), levels.end(),
                           [buildIndex](const Level& l) { return l.buildIndex == buildIndex; });
    };
    // The current world is tried first because the same scene can be listed in several worlds.
    const int32_t current = WorldId();
    if (IsAuthoredWorld() ? lists(worlds[size_t(current)].levels) : lists(randomLevels) || lists(finalLevels))
        return current;
    for (size_t w = 0; w < worlds.size(); ++w)
        if (lists(worlds[w].levels)) return int32_t(w);
    return current;
}

int32_t LevelProgression::WorldSize() const {
    return IsAuthoredWorld() ? int32_t(worlds[size_t(WorldId())].levels.size()) : randomWorldsLenght;
}

// With authored worlds of 5 and 6 levels and generated worlds of 5, level index 2 of world 3
// counts 5 + 6 authored levels and one generated world of 5, giving 16 + 2 + 1 = 19. The sum is
// 64-bit and clamped at the end, so a huge world number cannot overflow it.
int32_t LevelProgression::LevelNumber(int32_t levelInWorld) const {
    const int64_t world = std::max(0, WorldId());
    const int64_t authored = std::min<int64_t>(world, int64_t(worlds.size()));
    int64_t before = 0;
    for (int64_t w = 0; w < authored; ++w)
        before += int64_t(worlds[size_t(w)].levels.size());
    before += (world - authored) * std::max(0, randomWorldsLenght);
    const int64_t number = before + int64_t(levelInWorld) + 1;
    return int32_t(std::clamp<int64_t>(number, 1, std::numeric_limits<int32_t>::max()));
}

void LevelProgression::Progress() {
    if (!State()) {
        // Made up here, the state would keep the asset from ever registering and loading the real one.
        DevLog::LogError(this, "LevelProgression", "The win is not counted: the progress is not loaded");
        return;
    }
    LevelSaveData& d = *State();
    // Taken before the place moves, because WorldSize depends on the current world. In a world of
    // 5 levels, winning level 4 makes the level 5, which wraps to level 0 of the next world;
    // lastBeatLevel stays 4, which is how BeatWorld recognises the finished world.
    const int32_t size = WorldSize();
    d.levelsCompleted += 1;
    lastBeatLevel = d.level;
    d.level += 1;
    // At or past the end: a catalogue that shrank under a saved place moves on instead of stalling.
    if (d.level >= size) {
        d.level = 0;
        d.world += 1;
    }
    ProgressSaving::PersistNow("The won level");
}

// Level 2 of world 6 gives 6 + 42 = 48; as a final level 4 it gives 12 - 42 = -30. Changing the
// formula would change the levels of every generated world.
int32_t LevelProgression::LevelSeed(int32_t world, int32_t level, bool isFinal) {
    // Wrapping arithmetic: done unsigned, so a huge world number cannot overflow into undefined behaviour.
    const uint32_t l = uint32_t(level) * 3u;
    const uint32_t w = uint32_t(world) * 7u;
    return int32_t(isFinal ? l - w : l + w);
}

int32_t LevelProgression::GetLevel() {
    const int32_t levelId = LevelId();
    if (IsAuthoredWorld()) {
        const std::vector<Level>& levels = worlds[size_t(WorldId())].levels;
        if (levelId < 0 || size_t(levelId) >= levels.size()) {
            DevLog::LogError(
                this, "LevelProgression",
                "World " + std::to_string(WorldId()) + " has no level " + std::to_string(levelId));
            return -1;
        }
        return levels[size_t(levelId)].buildIndex;
    }
    // Only the last index of a generated world draws from finalLevels.
    const bool isFinal = levelId == WorldSize() - 1;
    const std::vector<Level>& pool = isFinal ? finalLevels : randomLevels;
    if (pool.empty()) {
        DevLog::LogError(this, "LevelProgression",
                         std::string("No level to draw from: the pool of ") +
                             (isFinal ? "final levels" : "random levels") + " is empty");
        return -1;
    }
    // Seeding right before the draw makes the pick depend only on the place and the pool, so a
    // retry gets the same level. Resizing or reordering a pool can change what existing generated
    // worlds hold.
    engine::Random::InitState(uint32_t(LevelSeed(WorldId(), levelId, isFinal)));
    return pool[size_t(engine::Random::Range(0, int(pool.size())))].buildIndex;
}

void LevelProgression::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    Super::LoadSaveDataWrapper(loaded);
    // Runs after the base has set a state, whether read or newly created. A reload with data comes
    // through here too.
    ClampState();
}

void LevelProgression::ClampState() {
    LevelSaveData* d = State();
    if (!d) return;
    // The world is corrected first, since WorldSize below reads it.
    d->world = std::max(d->world, 0);
    d->levelsCompleted = std::max(d->levelsCompleted, 0);
    // A stored level 9 in a world of 5 becomes 4. The inner max keeps the upper bound at 0 for an
    // empty world, because std::clamp needs a range that is not inverted.
    d->level = std::clamp(d->level, 0, std::max(WorldSize() - 1, 0));
}
