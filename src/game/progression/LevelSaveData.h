#pragma once
// The player's place in the level catalogue, as stored under "LevelProgression":
// {"world":1,"level":3,"levelsCompleted":9}.
#include <cstdint>

#include <nlohmann/json.hpp>

struct LevelSaveData {
    int32_t world = 0;
    int32_t level = 0;
    int32_t levelsCompleted = 0;

    bool operator==(const LevelSaveData&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const LevelSaveData& d) {
    j = nlohmann::ordered_json{
        {"world", d.world}, {"level", d.level}, {"levelsCompleted", d.levelsCompleted}};
}

// Missing members keep their defaults.
inline void from_json(const nlohmann::ordered_json& j, LevelSaveData& d) {
    d.world = j.value("world", 0);
    d.level = j.value("level", 0);
    d.levelsCompleted = j.value("levelsCompleted", 0);
}
