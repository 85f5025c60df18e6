#pragma once
// The selected skin and a record per skin, stored under "PlayerSkins":
// {"currentSkin":1,"upgradeLevel":[{"attackSpeedLevel":0,"bulletDamageLevel":0,"healthUpgradeLevel":0}]}.
// The per-skin levels are written along but not used: the upgrade levels in use are the upgrade
// controller's.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

struct PlayerUpgradeData {
    int32_t attackSpeedLevel = 0;
    int32_t bulletDamageLevel = 0;
    int32_t healthUpgradeLevel = 0;
};

struct PlayerSkinsSaveData {
    int32_t currentSkin = 0;
    std::vector<PlayerUpgradeData> upgradeLevel;
};

inline void to_json(nlohmann::ordered_json& j, const PlayerUpgradeData& d) {
    j = nlohmann::ordered_json{{"attackSpeedLevel", d.attackSpeedLevel},
                               {"bulletDamageLevel", d.bulletDamageLevel},
                               {"healthUpgradeLevel", d.healthUpgradeLevel}};
}

inline void from_json(const nlohmann::ordered_json& j, PlayerUpgradeData& d) {
    d.attackSpeedLevel = j.value("attackSpeedLevel", 0);
    d.bulletDamageLevel = j.value("bulletDamageLevel", 0);
    d.healthUpgradeLevel = j.value("healthUpgradeLevel", 0);
}

inline void to_json(nlohmann::ordered_json& j, const PlayerSkinsSaveData& d) {
    j = nlohmann::ordered_json{{"currentSkin", d.currentSkin}, {"upgradeLevel", d.upgradeLevel}};
}

// Missing members keep their defaults.
inline void from_json(const nlohmann::ordered_json& j, PlayerSkinsSaveData& d) {
    d.currentSkin = j.value("currentSkin", 0);
    d.upgradeLevel = j.value("upgradeLevel", std::vector<PlayerUpgradeData>{});
}
