/*
 * Keeps integers and strings as text in one map; saving only advances a counter.
 */
#include "src/core/MemorySaveController.h"

#include <charconv>

bool MemorySaveController::Save(bool /*useBackup*/) {
    ++saves;
    return true;
}

int32_t MemorySaveController::GetInt(const std::string& key, int32_t defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    int32_t value = 0;
    const char* end = it->second.data() + it->second.size();
    auto [p, ec] = std::from_chars(it->second.data(), end, value);
    // The whole text must be a number that fits: "12" gives 12, while "12a" and "99999999999" give
    // the default.
    return ec == std::errc() && p == end ? value : defaultValue;
}

std::string MemorySaveController::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}
