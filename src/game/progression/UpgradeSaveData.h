#pragma once
// The bought level of every upgrade by its internal name, stored under "Upgrade" as one JSON object in the
// order the names were first added: {"default_attack_speed":2,"default_bullet_damage":-1}.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct UpgradeSaveData {
    std::vector<std::pair<std::string, int32_t>> levels;

    // The stored level of name, or none.
    const int32_t* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    // Adds name at the end; false (nothing changes) when it is already there.
    bool Add(const std::string& name, int32_t level);
    // Replaces the level of name, or adds it at the end.
    void Set(const std::string& name, int32_t level);
};

void to_json(nlohmann::ordered_json& j, const UpgradeSaveData& d);
// Members that are not integers are left out.
void from_json(const nlohmann::ordered_json& j, UpgradeSaveData& d);
