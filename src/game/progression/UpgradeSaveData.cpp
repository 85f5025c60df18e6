/*
 * Keeps upgrade levels as a list of name and level pairs and converts it to and from a JSON
 * object. Lookups scan the list, which preserves the order of insertion, and adding through Add or
 * Set keeps each name unique.
 */
#include "src/game/progression/UpgradeSaveData.h"

#include <limits>

// The pointer leads into the vector, so a later Add or Set that appends can invalidate it.
const int32_t* UpgradeSaveData::Find(const std::string& name) const {
    for (const auto& [key, level] : levels)
        if (key == name) return &level;
    return nullptr;
}

bool UpgradeSaveData::Add(const std::string& name, int32_t level) {
    if (Contains(name)) return false;
    levels.emplace_back(name, level);
    return true;
}

void UpgradeSaveData::Set(const std::string& name, int32_t level) {
    for (auto& [key, stored] : levels)
        if (key == name) {
            stored = level;
            return;
        }
    levels.emplace_back(name, level);
}

void to_json(nlohmann::ordered_json& j, const UpgradeSaveData& d) {
    // Starting from an explicit object makes an empty list come out as {} and not as null.
    j = nlohmann::ordered_json::object();
    for (const auto& [key, level] : d.levels)
        j[key] = level;
}

void from_json(const nlohmann::ordered_json& j, UpgradeSaveData& d) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "the upgrade levels are not an object", &j);
    d.levels.clear();
    for (const auto& [key, value] : j.items()) {
        if (!value.is_number_integer()) continue;
        const auto n = value.get<int64_t>();
        // Checked in 64 bits before narrowing: 3000000000 is dropped instead of wrapping to a
        // negative level.
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) continue;
        d.Add(key, int32_t(n));
    }
}
