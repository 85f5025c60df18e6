#pragma once
// The unlocked items by internal name (in the order first saved) and the progress towards the next unlock
// (1 is one whole unlock), stored under "Unlockables": {"unlocks":["ship_2"],"unlockProgression":0.25}.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct UnlockablesSaveData {
    std::vector<std::string> unlocks;
    float unlockProgression = 0;
};

inline void to_json(nlohmann::ordered_json& j, const UnlockablesSaveData& d) {
    j = nlohmann::ordered_json{{"unlocks", d.unlocks}, {"unlockProgression", d.unlockProgression}};
}

// Missing members keep their defaults.
inline void from_json(const nlohmann::ordered_json& j, UnlockablesSaveData& d) {
    d.unlocks = j.value("unlocks", std::vector<std::string>{});
    d.unlockProgression = j.value("unlockProgression", 0.0f);
}
